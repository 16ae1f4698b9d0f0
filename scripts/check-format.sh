#!/usr/bin/env bash
# Fails when a C++ source is not formatted with the root .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
find fade settings widgets colorbutton about mainwin cli tests bench docs \
    \( -name '*.h' -o -name '*.cpp' \) -print0 |
    xargs -0 clang-format --dry-run --Werror
echo "Formatting: every source follows .clang-format"
