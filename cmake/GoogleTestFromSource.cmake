# GoogleTest built with the project from Debian's sources (package
# googletest), for a target such as Windows that Debian ships no compiled
# GoogleTest for. It gives the same targets as find_package(GTest).
set(KALVOSH_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${KALVOSH_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
