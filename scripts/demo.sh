#!/usr/bin/env bash
# Installs what is missing, builds the library, its window front end and the demo (all that
# `cmake --install build/release` installs) and runs the demo: in a window when a display is
# there, otherwise headless, playing a short session and writing a screenshot (its path is
# printed). Arguments go to the demo when it opens a window. DADARIDOZA_DEMO_PNG sets the
# screenshot path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release
cmake --build --preset release -j "$(nproc)"
demo=build/release/host/dadaridoza-demo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "Opening the demo window (close it to quit)."
  rc=0
  "$demo" "$@" || rc=$?
  [ "$rc" -ne 3 ] && exit "$rc"
  echo "No window could be opened; falling back to the headless demo."
fi
png=${DADARIDOZA_DEMO_PNG:-build/release/demo.png}
"$demo" --script host/demo_session.txt --png "$png" > /dev/null
echo "No display: the headless demo played host/demo_session.txt."
echo "Screenshot: $(realpath "$png")"
