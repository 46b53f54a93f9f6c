#!/usr/bin/env bash
# Installs what Kalvosh needs on Debian 12 (only what is missing), then
# configures and builds it in ./build (or $BUILD_DIR).
# Extra CMake arguments may be passed on the command line.
set -euo pipefail
cd "$(dirname "$0")"

# The program, the renderer of its icons (rsvg-convert) and the fonts its forms
# are drawn in; Qt's Wayland platform plugin
packages=(cmake g++ make qt6-base-dev librsvg2-bin fonts-wqy-microhei fonts-liberation2 qt6-wayland)
# the tests, the benchmarks, and the sanitizer and fuzz build
packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev llvm)
# saving keeps a file's ACL through libacl; the tests set ACLs and attributes
# with it too
packages+=(libacl1-dev)
# kalvosh_felt_probe reads the X display through xcb
packages+=(libxcb1-dev)
# the desktop tests: a virtual X display, a window manager and the X tools that read it
packages+=(xvfb openbox x11-utils xdotool)
# making the Debian package (dpkg-shlibdeps) and checking it
packages+=(dpkg-dev desktop-file-utils appstream lintian)
# the Windows build: the cross compiler, GoogleTest's sources to build for
# Windows, and Wine to run the tests
packages+=(mingw-w64 googletest wine64)
# the 32-bit Windows build's tests: 32-bit Wine, a package of Debian's i386
# architecture, which dpkg is told of first
packages+=(wine32:i386)
# the web edition: the compiler for the browser, node to run its tests, and
# Chromium with its WebDriver and Selenium to drive the page
packages+=(emscripten nodejs chromium chromium-driver python3-selenium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  if [[ " ${missing[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

build_dir=${BUILD_DIR:-build}
werror=OFF
[ "${CI:-}" = "true" ] && werror=ON
cmake -S . -B "$build_dir" -DKALVOSH_WERROR=$werror "$@"
cmake --build "$build_dir" -j "$(nproc)"
