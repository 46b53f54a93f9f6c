#!/usr/bin/env bash
# Makes the Debian package in a configured and built folder (./build unless
# one is named) and checks it: the files it holds, a stripped binary that
# finds its libraries without the build folder, a valid desktop entry and
# AppStream description, the copyright and changelog, the Depends line,
# lintian, and that the program from the package starts and keeps running.
# Exits non-zero when any check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")

version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
deb=$build_dir/kalvosh_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
(cd "$build_dir" && cpack -G DEB)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
unpacked=$scratch/unpacked
dpkg-deb -x "$deb" "$unpacked"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

expected_files="./usr/bin/Kalvosh
./usr/share/applications/kalvosh.desktop
./usr/share/doc/kalvosh/changelog.gz
./usr/share/doc/kalvosh/copyright
./usr/share/icons/hicolor/scalable/apps/kalvosh.svg
./usr/share/man/man1/Kalvosh.1.gz
./usr/share/metainfo/org.example.Kalvosh.metainfo.xml"
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
[ "$files" = "$expected_files" ] || fail "the package holds other files:
$(diff <(echo "$expected_files") <(echo "$files") || true)"

program=$unpacked/usr/bin/Kalvosh
grep -qE '\.symtab|\.debug' <<<"$(readelf -S "$program")" && fail "the binary is not stripped"
grep -qE 'RPATH|RUNPATH' <<<"$(readelf -d "$program")" && fail "the binary looks for libraries in a fixed path"

desktop-file-validate "$unpacked/usr/share/applications/kalvosh.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.example.Kalvosh.metainfo.xml" >"$scratch/appstream" ||
  fail "appstreamcli validate: $(cat "$scratch/appstream")"

head -1 "$unpacked/usr/share/doc/kalvosh/copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
  fail "the copyright file is not in Debian's machine-readable format"
zcat "$unpacked/usr/share/doc/kalvosh/changelog.gz" >"$scratch/changelog" &&
  [ "$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)" = "$version" ] ||
  fail "the changelog's latest entry is not version $version"

depends=$(dpkg-deb -f "$deb" Depends)
depended_on=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for package in libqt6widgets6 fonts-liberation2 fonts-wqy-microhei; do
  grep -qx "$package" <<<"$depended_on" || fail "Depends lacks $package: $depends"
done

lintian --fail-on error,warning "$deb" || fail "lintian"

# The program runs its message loop until its main window closes, so a run
# that timeout has to end after 5 s is one that started and kept going.
mkdir -m 700 "$scratch/runtime"
set +e
XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=offscreen timeout 5 "$program" 2>"$scratch/stderr"
status=$?
set -e
[ $status -eq 124 ] || fail "the packaged program ended with status $status before it was stopped"
if grep -E 'error while loading shared libraries|cannot open shared object|Could not (find|load) the Qt platform plugin' "$scratch/stderr"; then
  fail "the packaged program cannot find what it needs"
fi

if [ $failures -gt 0 ]; then
  echo "$deb: $failures check(s) failed"
  exit 1
fi
echo "$deb: every check passed"
