#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset: clang, the library instrumented) and runs
# each fuzz/fuzz_<reader> on its seeds in fuzz/corpus/<reader>/ for a bounded time.
#   bash scripts/fuzz.sh [seconds per target, default 30]
# DADARIDOZA_FUZZ_BUILD names another build folder (default build/fuzz, the preset's);
# DADARIDOZA_JOBS caps the parallel build (default: all cores).
# New inputs go to a scratch folder, so the seed corpus in the tree stays as it is. A crash
# leaves its input in <build>/findings/ and makes the script fail.
set -euo pipefail
seconds="${1:-30}"
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

build="${DADARIDOZA_FUZZ_BUILD:-$root/build/fuzz}"
cmake --preset fuzz -B "$build" >/dev/null
# Only the fuzzers: the shared library is of no use here, and linked with the sanitizers but
# without their run time it cannot be built with no undefined symbols.
targets=()
for src in "$root"/fuzz/fuzz_*.cpp; do
  name="$(basename "$src" .cpp)"
  targets+=("$name")
done
cmake --build "$build" -j "${DADARIDOZA_JOBS:-$(nproc)}" --target "${targets[@]}"

findings="$build/findings"
mkdir -p "$findings"
status=0
for target in "$build"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  reader="${name#fuzz_}"
  corpus="$root/fuzz/corpus/$reader"
  scratch="$(mktemp -d)"
  seeds=()
  [ -d "$corpus" ] && seeds=("$corpus")
  echo "== $name for ${seconds}s"
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$findings/$name-" -print_final_stats=1 "$scratch" "${seeds[@]}"; then
    echo "!! $name found a failure; its input is in $findings"
    status=1
  fi
  rm -rf "$scratch"
done
exit "$status"
