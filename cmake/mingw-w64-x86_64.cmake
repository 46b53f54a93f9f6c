# Cross-building for 64-bit Windows on Debian with mingw-w64 (package
# mingw-w64), in its posix thread model: std::thread and std::mutex come from
# winpthreads. Everything is linked statically (the C++ and GCC run-time
# libraries and winpthreads), so that a program is one .exe that needs no DLL
# beside it. Programs built here run under Wine (package wine64), which is how
# ctest runs the tests:
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#   cmake --build build-win -j && ctest --test-dir build-win
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KALVOSH_MINGW x86_64-w64-mingw32)
set(KALVOSH_WINE_NAMES wine64 wine)
set(KALVOSH_WINE_ARCH win64)
include(${CMAKE_CURRENT_LIST_DIR}/MingwW64Common.cmake)
