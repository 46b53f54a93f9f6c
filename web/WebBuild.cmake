# The web edition's build, included by the top-level CMakeLists.txt under
# emcmake: the libraries and the program for the browser, and their tests.
#
# The site is built twice over the same sources: with threads (the page runs
# them when the browser has isolated it from other origins, which shared
# memory needs) and without (every other page). index.html loads the one the
# browser can run. This build makes the one-thread program and the tests; the
# threaded program is built by the same tree configured again with
# KALVOSH_WEB_THREADS=ON, as a step of this build (web/CMakeLists.txt).
option(KALVOSH_WEB_THREADS "Build the threaded program for a cross-origin isolated page, and no tests" OFF)

# Emscripten's own tools run under node and need Debian's node modules.
set(CMAKE_CXX_COMPILER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)

# Exceptions are how every failure reaches its message box. Emscripten 3.1.6
# unwinds through JavaScript here: its WebAssembly exceptions do not mix with
# Asyncify, which the message boxes wait with.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# Pictures up to 2^28 pixels: the heap grows on demand up to the 4 GB that
# 32-bit addresses reach.
add_link_options(-sALLOW_MEMORY_GROWTH=1 -sMAXIMUM_MEMORY=4GB)
if(KALVOSH_WEB_THREADS)
  add_compile_options(-pthread)
  # The workers are started with the page, one for each core the browser
  # reports: a thread asked for later would wait for the page to go idle.
  add_link_options(-pthread "-sPTHREAD_POOL_SIZE=navigator.hardwareConcurrency")
  # Growing shared memory makes JavaScript's views of it slower to reach; the
  # page touches the heap from JavaScript only to hand pictures over.
  add_link_options(-Wno-pthreads-mem-growth)
endif()

add_subdirectory(platform)
add_subdirectory(imaging)
add_subdirectory(forms)
add_subdirectory(web ${CMAKE_BINARY_DIR}/web-build)  # its own build files apart from the site

# The operations' speed under node, beside the native build's
# kalvosh_row_speed (bench/RowSpeed.cpp); run by hand:
#   node build-web/kalvosh_row_speed.js, node build-web/threads/kalvosh_row_speed.js
add_executable(kalvosh_row_speed bench/RowSpeed.cpp)
target_link_libraries(kalvosh_row_speed PRIVATE kalvosh_imaging)
set_target_properties(kalvosh_row_speed PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR} SUFFIX .js)
target_link_options(kalvosh_row_speed PRIVATE -sENVIRONMENT=node$<$<BOOL:${KALVOSH_WEB_THREADS}>:,worker> -sEXIT_RUNTIME=1
                    $<$<BOOL:${KALVOSH_WEB_THREADS}>:-sPTHREAD_POOL_SIZE=16>)
if(KALVOSH_BUILD_TESTS AND NOT KALVOSH_WEB_THREADS)
  enable_testing()
  # The tests run under node, with the machine's files (NODERAWFS) and their
  # exit status. Node 20 starts emscripten 3.1.6's programs only without its
  # own fetch, and with Debian's node modules on the path.
  find_program(KALVOSH_NODE NAMES node nodejs REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR env NODE_PATH=/usr/share/nodejs ${KALVOSH_NODE})
  execute_process(COMMAND ${KALVOSH_NODE} --no-experimental-fetch -e 0 RESULT_VARIABLE no_fetch_flag OUTPUT_QUIET ERROR_QUIET)
  if(no_fetch_flag EQUAL 0)
    list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --no-experimental-fetch)
  endif()
  include(${PROJECT_SOURCE_DIR}/cmake/GoogleTestFromSource.cmake)
  include(GoogleTest)
  # The shared GUI scenarios, run in the browser beside the forms (before the
  # options of the tests under node, which they do not take).
  add_subdirectory(tests/scenarios)
  add_subdirectory(tests/web)
  add_link_options(-sNODERAWFS=1 -sEXIT_RUNTIME=1)
  add_subdirectory(tests/graphics)
  add_subdirectory(tests/imaging)
endif()

# The forms in headless Chromium, driven through chromium-driver as a user
# drives them, against the site as built.
if(KALVOSH_BUILD_TESTS AND NOT KALVOSH_WEB_THREADS)
  add_test(NAME web_page_tests
           COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tests/web/page_tests.py ${KALVOSH_WEB_SITE})
  set_tests_properties(web_page_tests PROPERTIES TIMEOUT 600)
endif()
