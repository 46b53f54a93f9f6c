# Cross-building for 64-bit Windows on Debian with mingw-w64 (package
# mingw-w64), in its posix thread model: std::thread and std::mutex come from
# winpthreads. Everything is linked statically (the C++ and GCC run-time
# libraries and winpthreads), so that a program is one .exe that needs no DLL
# beside it. Programs built here run under Wine (package wine64), which is how
# ctest runs the tests:
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#   cmake --build build-win -j && ctest --test-dir build-win
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(KALVOSH_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KALVOSH_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KALVOSH_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${KALVOSH_MINGW}-windres)

# Headers and libraries come from the Windows sysroot only, never from Linux;
# programs run while building (none so far) come from Linux.
set(CMAKE_FIND_ROOT_PATH /usr/${KALVOSH_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# -static takes the static winpthreads as well as libstdc++ and libgcc.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# Debian's wine64 package puts its loader here, outside PATH. Wine keeps its
# Windows (the prefix) in the build folder, so that a build never touches the
# user's own, and its debugging messages are off.
find_program(KALVOSH_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KALVOSH_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all ${KALVOSH_WINE})
endif()
