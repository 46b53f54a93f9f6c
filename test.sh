#!/usr/bin/env bash
# Builds and runs every test. First the sanitizer build in ./build-asan (clang,
# AddressSanitizer and UndefinedBehaviorSanitizer): the unit and GUI tests with
# leaks reported as failures, and a one-minute fuzz run of the BMP reader. Then
# the thread-sanitizer build in ./build-tsan: the tests of the work that runs
# in bands on several threads (the pixel operations, opening, the preview and
# the worker pool), with any data race a failure. Then the imaging tests in
# ./build-plain, built with the plain rows (-DKALVOSH_PLAIN_ROWS=ON), so that
# the plain loops over the rules meet the same tests. Then the ordinary build in
# ./build: the Debian package made from it and checked
# (packaging/check-package.sh), and its tests. Last the Windows build in
# ./build-win (mingw-w64): the graphics, imaging and forms tests, run under
# Wine, the forms' on a private Xvfb; and the 32-bit Windows build in
# ./build-win32, its tests under 32-bit Wine. Last the web edition in
# ./build-web (emscripten): the graphics and imaging tests under node, and the
# forms in headless Chromium.
# Exits non-zero when any build or test fails.
set -uo pipefail
cd "$(dirname "$0")"

status=0
if BUILD_DIR=build-asan ./setup.sh -DCMAKE_CXX_COMPILER=clang++ -DKALVOSH_SANITIZE=address,undefined \
     -DKALVOSH_FUZZ=ON; then
  ctest --test-dir build-asan --output-on-failure -j "$(nproc)" || status=1
else
  status=1
fi
# The packages are in place by now; only the three test programs are built.
tsan_tests='^((GreyToneTest|BinariseTest|OpenImageTest|BandCounts/BandTest|EveryCompiledVersion/RowKernelTest|WorkerPoolTest|ThresholdTest|ThresholdScenario|TypicalRunScenario|RefusalScenario|OpenScenario|GreyToneScenario)\.|MainWindowTest\..*Open)'
if cmake -S . -B build-tsan -DCMAKE_CXX_COMPILER=clang++ -DKALVOSH_SANITIZE=thread \
     -DKALVOSH_WERROR="$([ "${CI:-}" = "true" ] && echo ON || echo OFF)" &&
   cmake --build build-tsan -j "$(nproc)" --target imaging_tests graphics_tests forms_tests; then
  ctest --test-dir build-tsan --output-on-failure -j "$(nproc)" -R "$tsan_tests" || status=1
else
  status=1
fi
# Only the imaging tests are built with the plain rows.
if cmake -S . -B build-plain -DKALVOSH_PLAIN_ROWS=ON \
     -DKALVOSH_WERROR="$([ "${CI:-}" = "true" ] && echo ON || echo OFF)" &&
   cmake --build build-plain -j "$(nproc)" --target imaging_tests; then
  ctest --test-dir build-plain/tests/imaging --output-on-failure -j "$(nproc)" || status=1
else
  status=1
fi
if ./setup.sh; then
  packaging/check-package.sh build || status=1
  ctest --test-dir build --output-on-failure || status=1
else
  status=1
fi
# The Windows build: the graphics and imaging libraries and their tests, the
# forms' GUI tests and Kalvosh.exe, cross-built with mingw-w64 and run under
# Wine, whose prefix the build makes in build-win/wine. The GUI tests drive
# windows on one Xvfb of their own, on a display number it picks free itself
# (-displayfd), and run one at a time. The ctest run's Wine session (tests/
# windows/wine-session.sh) starts the Wine server and its services and gives
# every test program the display, as the 32-bit run below does with an Xvfb of
# its own. This one is started here and named by KALVOSH_WINE_DISPLAY, so that
# the image control's tests at other scales, each in a prefix of its own, draw
# on it too, and so that the way a developer runs the tests on a display of
# their own is run as well. Xvfb is stopped at the end.
if cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
     -DKALVOSH_WERROR="$([ "${CI:-}" = "true" ] && echo ON || echo OFF)" &&
   cmake --build build-win -j "$(nproc)"; then
  display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" </dev/null >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.05; done
  if [ -s "$display_file" ]; then
    KALVOSH_WINE_DISPLAY=":$(cat "$display_file")" \
      ctest --test-dir build-win --output-on-failure -j "$(nproc)" --timeout 120 || status=1
  else
    echo "test.sh: Xvfb did not start for the Windows GUI tests" >&2
    status=1
  fi
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -f "$display_file"
else
  status=1
fi
# The 32-bit Windows build in ./build-win32 (cmake/mingw-w64-i686.cmake): the
# same tests under 32-bit Wine, in a prefix of 32-bit Windows, but for the
# image control's at 150 % and 200 %, whose whole-pixel sums do not depend on
# the pointer's size. The ctest run's Wine session (tests/windows/
# wine-session.sh) starts its own Xvfb.
if cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
     -DKALVOSH_WERROR="$([ "${CI:-}" = "true" ] && echo ON || echo OFF)" &&
   cmake --build build-win32 -j "$(nproc)"; then
  env -u KALVOSH_WINE_DISPLAY -u DISPLAY -u WINEPREFIX \
    ctest --test-dir build-win32 --output-on-failure -j "$(nproc)" --timeout 120 -E '^windows_image_control_at_' || status=1
else
  status=1
fi
# The web edition: the site in build-web/web, both its builds (one thread, and
# threads for an isolated page), the graphics and imaging tests under node,
# and the page driven in headless Chromium.
if emcmake cmake -S . -B build-web \
     -DKALVOSH_WERROR="$([ "${CI:-}" = "true" ] && echo ON || echo OFF)" &&
   cmake --build build-web -j "$(nproc)"; then
  ctest --test-dir build-web --output-on-failure -j "$(nproc)" || status=1
else
  status=1
fi
exit $status
