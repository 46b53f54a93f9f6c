# Runs the figure tool into a fresh folder and compares every file it makes
# with the committed one: a PNG file by its decoded pixels (same_pixels), any
# other file byte for byte. When they differ, docs/make-pictures.sh brings the
# committed figures up to date.
file(REMOVE_RECURSE ${FRESH})
file(MAKE_DIRECTORY ${FRESH})
execute_process(COMMAND ${TOOL} ${FRESH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "guide_pictures failed: ${result}")
endif()
file(GLOB made RELATIVE ${FRESH} ${FRESH}/*)
file(GLOB committed RELATIVE ${COMMITTED} ${COMMITTED}/*)
if(NOT made STREQUAL committed)
  message(FATAL_ERROR "the tool makes [${made}] but docs/pictures holds [${committed}]")
endif()
foreach(name IN LISTS made)
  if(name MATCHES "\\.png$")
    execute_process(COMMAND ${SAME_PIXELS} ${FRESH}/${name} ${COMMITTED}/${name} RESULT_VARIABLE differs)
  else()
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH}/${name} ${COMMITTED}/${name}
                    RESULT_VARIABLE differs)
  endif()
  if(differs)
    message(FATAL_ERROR "docs/pictures/${name} is not what the code makes now: run docs/make-pictures.sh")
  endif()
endforeach()
