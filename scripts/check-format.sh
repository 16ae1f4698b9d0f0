#!/usr/bin/env bash
# Fails when a C++ source is not formatted with the root .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
find fade settings widgets colorbutton about mainwin cli tests bench docs \
    \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
# A project header is included with its folder ("fade/blend.h"), so every include shows which
# layer it reaches into; only the forms' generated headers stand alone.
bare=$(grep -rnE '^#include "[A-Za-z0-9_]+\.h"' fade settings widgets colorbutton about mainwin cli \
    tests bench docs --include='*.h' --include='*.cpp' | grep -vE '"(ui_[a-z]+|version)\.h"' || true)
if [ -n "$bare" ]; then
    echo "Includes without their folder (write \"fade/blend.h\"):" >&2
    echo "$bare" >&2
    exit 1
fi
echo "Formatting: every source follows .clang-format, every include names its folder"
