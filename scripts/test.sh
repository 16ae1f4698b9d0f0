#!/usr/bin/env bash
# Sets up, checks the formatting, builds and runs every test: once in a normal build, once under the address and
# undefined-behaviour sanitizers. Between the two it builds the Debian package, checks it, and
# installs it to run the installed programs (scripts/test-package.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/check-format.sh
export QT_QPA_PLATFORM=offscreen

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j2
ctest --test-dir build --output-on-failure -j2
scripts/test-package.sh build

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFADEWRIGHT_SANITIZE=ON \
    -DFADEWRIGHT_BUILD_BENCH=OFF
cmake --build build-asan -j2
ctest --test-dir build-asan --output-on-failure -j2
