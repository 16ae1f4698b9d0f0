#!/usr/bin/env bash
# Builds the Debian package from an existing build folder, checks it with lintian, checks its
# desktop entry and AppStream metadata, then installs it and runs what it installed.
# Usage: scripts/test-package.sh [BUILD_DIR]   (default: build, already built)
# Installing needs root or passwordless sudo; without either, that part is skipped with a note.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

step() { printf '\n== %s\n' "$*"; }
fail() { printf 'test-package: %s\n' "$*" >&2; exit 1; }

step "Building the package"
rm -f "$build"/fadewright_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/fadewright_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single fadewright_*.deb"
fi
deb=$(realpath "${debs[0]}")
version=$(dpkg-deb --field "$deb" Version)
appId=$(sed -n 's/^#define FADEWRIGHT_DESKTOP_ID "\(.*\)"$/\1/p' "$build/generated/version.h")
echo "$deb"
dpkg-deb --field "$deb" Package Version Architecture Depends

step "lintian"
# Errors fail the test; warnings and notes are printed for the record.
lintian --fail-on error --display-info "$deb"

step "Desktop entry and AppStream metadata, as packaged"
contents=$(mktemp -d)
trap 'rm -rf "$contents"' EXIT
dpkg-deb --extract "$deb" "$contents"
for path in usr/bin/fadewright usr/bin/fadewright-cli \
    "usr/share/applications/$appId.desktop" "usr/share/metainfo/$appId.metainfo.xml" \
    usr/share/icons/hicolor/scalable/apps/fadewright.svg \
    usr/share/man/man1/fadewright.1.gz usr/share/man/man1/fadewright-cli.1.gz \
    usr/share/bash-completion/completions/fadewright-cli \
    usr/share/doc/fadewright/copyright usr/share/doc/fadewright/changelog.gz \
    usr/share/fadewright/translations/fadewright_de.qm; do
    [ -e "$contents/$path" ] || fail "the package lacks /$path"
done
for size in 16 24 32 48 64 128 256; do
    icon="$contents/usr/share/icons/hicolor/${size}x${size}/apps/fadewright.png"
    [ -e "$icon" ] || fail "the package lacks the ${size} x ${size} icon"
    file "$icon" | grep -q "PNG image data, $size x $size," ||
        fail "the ${size} x ${size} icon is not that size: $(file "$icon")"
done
desktop-file-validate "$contents/usr/share/applications/$appId.desktop"
appstreamcli validate --no-net "$contents/usr/share/metainfo/$appId.metainfo.xml"

step "Installing"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if sudo -n true 2>/dev/null; then
        sudo=(sudo)
    else
        echo "SKIPPED: installing the package needs root or passwordless sudo;" \
            "the package was built and checked, but not installed."
        exit 0
    fi
fi
# A package that was here before the test stays (updated to this build); one the test brought
# is removed again, so repeated runs start clean.
installedBefore=false
dpkg-query -W -f='${Status}' fadewright 2>/dev/null | grep -q 'ok installed' && installedBefore=true
remove()
{
    rm -rf "$contents"
    $installedBefore || "${sudo[@]}" apt-get remove -y -qq fadewright >/dev/null
}
trap remove EXIT
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get install -y -qq --reinstall "$deb" >/dev/null

step "Running what was installed"
got=$(/usr/bin/fadewright-cli --version)
[ "$got" = "fadewright-cli $version" ] || fail "--version printed \"$got\", not \"fadewright-cli $version\""
echo "$got"
got=$(/usr/bin/fadewright-cli --start navy --end white ok)
expected='<FONT COLOR="#000080">o</FONT><FONT COLOR="#FFFFFF">k</FONT>'
[ "$got" = "$expected" ] || fail "a fade printed \"$got\", not \"$expected\""
echo "$got"
missing=$(ldd /usr/bin/fadewright /usr/bin/fadewright-cli | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries the package's dependencies do not bring: $missing"
if grep -rqs '^path-exclude=/usr/share/man' /etc/dpkg/dpkg.cfg.d/; then
    echo "NOTE: dpkg on this machine leaves out manual pages (path-exclude in" \
        "/etc/dpkg/dpkg.cfg.d); man -w is not checked."
else
    man -w fadewright-cli
    man -w fadewright
fi
echo "package test passed"
