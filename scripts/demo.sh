#!/usr/bin/env bash
# Installs what is missing, builds and runs the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset dev
cmake --build --preset dev -j "$(nproc)"
echo "The demo host does not exist yet."
