# Fails unless the program is a Windows GUI program of the expected kind:
# PE32+ for 64-bit Windows, or PE32 for 32-bit Windows, large-address-aware
# there so that it has 4 GB of address space on 64-bit Windows.
#   cmake -DOBJDUMP=... -DPROGRAM=Kalvosh.exe -DFORMAT=PE32|PE32+ -P ProgramFormat.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()
# The file header's characteristics come first, up to the time stamp.
string(REGEX MATCH "Characteristics 0x[0-9a-f]+[^\n]*\n([\t ]+[^\n]*\n)*" characteristics "${dump}")
string(REGEX MATCH "Magic[\t ]+[0-9a-f]+[\t ]+\\(([A-Z0-9+]+)\\)" magic "${dump}")
set(format ${CMAKE_MATCH_1})
if(NOT format STREQUAL FORMAT)
  message(FATAL_ERROR "${PROGRAM} is ${format}, not ${FORMAT}")
endif()
if(NOT dump MATCHES "Subsystem[\t ]+00000002[\t ]+\\(Windows GUI\\)")
  message(FATAL_ERROR "${PROGRAM} is not a Windows GUI program")
endif()
if(FORMAT STREQUAL "PE32" AND NOT characteristics MATCHES "large address aware")
  message(FATAL_ERROR "${PROGRAM} is not large-address-aware: 2 GB of address space only")
endif()
message(STATUS "${PROGRAM} is a ${format} Windows GUI program")
