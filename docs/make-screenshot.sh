#!/usr/bin/env bash
# Makes docs/screenshot.png: the main window after colorizing a sample text, rendered headless
# with a fresh configuration, so the user's own settings never show up in it.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target fadewright-screenshot
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$config" build/mainwin/fadewright-screenshot \
    docs/screenshot.png
echo "wrote docs/screenshot.png"
