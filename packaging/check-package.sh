#!/usr/bin/env bash
# Makes the Debian package in a configured and built folder (./build unless
# one is named) and checks it: the files it holds, a stripped binary that
# finds its libraries without the build folder and is hardened, the icon at
# every size, a valid desktop entry and AppStream description, the copyright
# and changelog, the Depends line, lintian, that the program from the package
# starts and keeps running, and that it ends its start-up notice.
# Exits non-zero when any check fails.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$(realpath "${1:-build}")

version=$(dpkg-parsechangelog -l packaging/changelog -S Version)
deb=$build_dir/kalvosh_${version}_$(dpkg --print-architecture).deb
rm -f "$deb"
(cd "$build_dir" && cpack -G DEB)

scratch=$(mktemp -d)
background=()  # the X server and the event watcher that the last check starts
trap 'kill "${background[@]}" 2>/dev/null; rm -rf "$scratch"' EXIT
unpacked=$scratch/unpacked
dpkg-deb -x "$deb" "$unpacked"

failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }

expected_files="./usr/bin/Kalvosh
./usr/share/applications/kalvosh.desktop
./usr/share/doc/kalvosh/changelog.gz
./usr/share/doc/kalvosh/copyright
./usr/share/icons/hicolor/scalable/apps/kalvosh.svg
./usr/share/lintian/overrides/kalvosh
./usr/share/man/man1/Kalvosh.1.gz
./usr/share/metainfo/org.example.Kalvosh.metainfo.xml"
# the icon drawn at every size that panels and menus ask for
icon_sizes="16 22 24 32 48 64 128 256"
for size in $icon_sizes; do
  expected_files+="
./usr/share/icons/hicolor/${size}x${size}/apps/kalvosh.png"
done
expected_files=$(sort <<<"$expected_files")
files=$(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sort)
[ "$files" = "$expected_files" ] || fail "the package holds other files:
$(diff <(echo "$expected_files") <(echo "$files") || true)"
# A PNG gives its width and height as 4-byte numbers from byte 16.
for size in $icon_sizes; do
  icon=$unpacked/usr/share/icons/hicolor/${size}x${size}/apps/kalvosh.png
  [ -f "$icon" ] || continue
  read -r width height < <(od -An -tx1 -j16 -N8 -v "$icon" | tr -d ' ' | sed -E 's/(.{8})(.{8})/0x\1 0x\2/')
  [ $((width)) = "$size" ] && [ $((height)) = "$size" ] ||
    fail "the ${size}x${size} icon is $((width)) x $((height)) pixels"
done

program=$unpacked/usr/bin/Kalvosh
grep -qE '\.symtab|\.debug' <<<"$(readelf -S "$program")" && fail "the binary is not stripped"
dynamic=$(readelf -dW "$program")
grep -qE 'RPATH|RUNPATH' <<<"$dynamic" && fail "the binary looks for libraries in a fixed path"

# The hardening the build gives (CMakeLists.txt), as it shows in the binary:
# loaded at a random address, the relocation table read-only once every
# library is bound at start, stack canaries, and fortified libc calls.
grep -q 'Type: *DYN' <<<"$(readelf -hW "$program")" && grep -q 'Flags:.*PIE' <<<"$dynamic" ||
  fail "the binary is not a position-independent executable"
grep -q 'GNU_RELRO' <<<"$(readelf -lW "$program")" || fail "the binary has no read-only relocations (RELRO)"
grep -qE '\(BIND_NOW\)|Flags:.* NOW' <<<"$dynamic" || fail "the binary binds its libraries lazily (no BIND_NOW)"
imported=$(readelf --dyn-syms -W "$program" | awk '$7 == "UND" { sub(/@.*/, "", $8); print $8 }' | sort -u)
grep -qx '__stack_chk_fail' <<<"$imported" || fail "the binary has no stack protector"
# A call that the fortified libc covers becomes its checked __<name>_chk twin
# unless the compiler proves it safe. Only calls proven so may stay unchecked:
# getcwd and readlinkat, each given a buffer with that buffer's own size.
fortifiable=$(grep -v '^#' /usr/share/lintian/data/binaries/hardened-functions | grep .)
unchecked=$(grep -Fxf <(echo "$fortifiable") <<<"$imported" | grep -vxE 'getcwd|readlinkat' || true)
[ -z "$unchecked" ] || grep -q '^__.*_chk$' <<<"$imported" ||
  fail "the binary calls libc functions unchecked that fortifying would check: ${unchecked//$'\n'/ }"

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

# Every tag shown, the pedantic and the informational ones included; errors
# and warnings fail, and so does a note that the binary lacks some hardening.
lintian -I -E --pedantic --fail-on error,warning "$deb" | tee "$scratch/lintian" || fail "lintian"
grep -q 'hardening-' "$scratch/lintian" && fail "lintian finds hardening missing"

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

# The desktop entry asks for start-up notification (StartupNotify=true): a
# launcher gives the program a DESKTOP_STARTUP_ID and shows that it is starting
# until the program ends the notice, which Qt does when the main window is
# shown, by a _NET_STARTUP_INFO_BEGIN message to the root window. On an X
# display of its own, the program from the package must send it.
Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$scratch/display" 2>/dev/null &
background+=($!)
for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.1; done
if [ -s "$scratch/display" ]; then
  display=:$(cat "$scratch/display")
  DISPLAY=$display xev -root >"$scratch/xev" &
  background+=($!)
  # xev is listening once it reports a property set on the root window.
  for _ in $(seq 100); do
    DISPLAY=$display xprop -root -f KALVOSH_CHECK 8s -set KALVOSH_CHECK ready
    grep -q KALVOSH_CHECK "$scratch/xev" && break
    sleep 0.1
  done
  set +e
  DISPLAY=$display XDG_RUNTIME_DIR=$scratch/runtime QT_QPA_PLATFORM=xcb DESKTOP_STARTUP_ID=kalvosh-check_TIME0 \
    timeout 5 "$program" 2>"$scratch/stderr"
  set -e
  grep -q _NET_STARTUP_INFO_BEGIN "$scratch/xev" || fail "the packaged program did not end its start-up notice"
else
  fail "Xvfb did not start, so the start-up notice could not be checked"
fi

if [ $failures -gt 0 ]; then
  echo "$deb: $failures check(s) failed"
  exit 1
fi
echo "$deb: every check passed"
