# Makes the Windows ZIP with cpack and checks that it holds exactly the files
# EXPECTED, at its top, and that the program in it is stripped.
#   cmake -DCPACK=cpack -DCONFIG=CPackConfig.cmake -DWORK_DIR=dir
#         -DEXPECTED="a;b" -DOBJDUMP=objdump -P CheckZip.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CPACK} --config ${CONFIG} -B ${WORK_DIR}
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB zips ${WORK_DIR}/*.zip)
list(LENGTH zips count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "cpack made ${count} ZIP files, not one: ${zips}")
endif()

# The names in the ZIP, as unzip would list them.
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${zips}
                RESULT_VARIABLE failed OUTPUT_VARIABLE listing ERROR_VARIABLE error)
if(failed)
  message(FATAL_ERROR "cannot list ${zips}: ${error}")
endif()
string(STRIP "${listing}" listing)
string(REPLACE "\n" ";" names "${listing}")
list(SORT names)
set(expected ${EXPECTED})
list(SORT expected)
if(NOT names STREQUAL expected)
  message(FATAL_ERROR "${zips} holds\n  ${names}\nnot\n  ${expected}")
endif()

# Stripped: the program in the ZIP has no debugging sections left.
set(unpacked ${WORK_DIR}/unpacked)
file(ARCHIVE_EXTRACT INPUT ${zips} DESTINATION ${unpacked})
execute_process(COMMAND ${OBJDUMP} -h ${unpacked}/Kalvosh.exe
                RESULT_VARIABLE failed OUTPUT_VARIABLE sections ERROR_VARIABLE error)
if(failed)
  message(FATAL_ERROR "cannot read ${unpacked}/Kalvosh.exe: ${error}")
endif()
if(sections MATCHES "\\.debug_")
  message(FATAL_ERROR "Kalvosh.exe in the ZIP still has its debug information:\n${sections}")
endif()
message(STATUS "${zips} holds ${names}")
