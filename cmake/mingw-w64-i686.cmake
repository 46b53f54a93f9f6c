# Cross-building for 32-bit Windows (x86) on Debian with mingw-w64, with the
# same compilers' i686 versions and the same settings as the 64-bit build
# (MingwW64Common.cmake). The tests run under 32-bit Wine (package
# wine32:i386) in a prefix of 32-bit Windows, with no 64-bit part:
#
#   cmake -S . -B build-win32 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
#   cmake --build build-win32 -j && ctest --test-dir build-win32
set(CMAKE_SYSTEM_PROCESSOR x86)
set(KALVOSH_MINGW i686-w64-mingw32)
set(KALVOSH_WINE_NAMES wine)
set(KALVOSH_WINE_ARCH win32)
include(${CMAKE_CURRENT_LIST_DIR}/MingwW64Common.cmake)

# Every processor that runs 32-bit Windows 10 has SSE2, which Windows 10
# itself needs: floating point is done in its registers, as on 64-bit, not in
# the x87 unit's longer ones, so that every result is rounded the same way.
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# Large-address-aware: 4 GB of address space on 64-bit Windows, instead of
# 2 GB (3 GB on a 32-bit Windows started with /3GB).
string(APPEND CMAKE_EXE_LINKER_FLAGS_INIT " -Wl,--large-address-aware")
