#!/usr/bin/env bash
# Makes docs/blends.png: the same text faded with each blend, rendered headless.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target fadewright-blends-picture
QT_QPA_PLATFORM=offscreen build/mainwin/fadewright-blends-picture docs/blends.png
echo "wrote docs/blends.png"
