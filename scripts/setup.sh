#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Fadewright need,
# only those that are missing.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libgl-dev libxcb1-dev
    # Translations: lupdate and lrelease with their CMake functions, and Qt's own German texts.
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools qt6-translations-l10n
    # Unicode's text segmentation rules, and Unicode's own test files for them.
    libicu-dev unicode-data
    libbenchmark-dev time
    fonts-dejavu-core fonts-liberation2
    # SVG: the icon and the glyphs at run time, the icon's PNG sizes at build time.
    qt6-svg-dev librsvg2-bin
    # Native Wayland, tried under Weston's headless back-end.
    qt6-wayland weston
    # Real desktops for the placement tests: an X server and several window managers.
    xvfb xauth x11-apps imagemagick openbox icewm metacity xdotool
    # What a screen reader reads: a private D-Bus session, the AT-SPI bus and its Python client.
    dbus-bin dbus-daemon dbus-session-bus-common at-spi2-core python3-pyatspi
    clang clang-format libclang-rt-14-dev
    # The Debian package and its checks: manual pages, shared-library dependencies, lintian,
    # the desktop entry and AppStream validators, man -w.
    help2man scdoc dpkg-dev file lintian desktop-file-utils appstream man-db
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
