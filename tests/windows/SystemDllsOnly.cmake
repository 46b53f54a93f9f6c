# Fails unless the program imports only from DLLs that every Windows 10 and
# 11 has: the system's own (ntdll among them, whose NtCreateFile saving uses)
# and the C runtime's (msvcrt, or the universal C runtime through its
# api-ms-win-crt-* sets).
#   cmake -DOBJDUMP=... -DPROGRAM=Kalvosh.exe -P SystemDllsOnly.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed")
endif()
# oleacc is Active Accessibility, part of every Windows since 2000: what
# screen readers ask the image controls goes through it.
set(system_dlls
  ntdll kernel32 user32 gdi32 comdlg32 comctl32 shell32 advapi32 ole32 oleaut32 oleacc uxtheme shcore dwmapi
  version shlwapi imm32 winmm msimg32 msvcrt ucrtbase)
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
set(others "")
set(count 0)
foreach(line IN LISTS imports)
  string(REGEX REPLACE "DLL Name: *" "" dll "${line}")
  string(STRIP "${dll}" dll)
  string(TOLOWER "${dll}" name)
  string(REGEX REPLACE "\\.dll$" "" name "${name}")
  math(EXPR count "${count} + 1")
  if(NOT name IN_LIST system_dlls AND NOT name MATCHES "^api-ms-win-crt-")
    list(APPEND others "${dll}")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} lists no imported DLL: objdump's output has changed?")
endif()
if(others)
  message(FATAL_ERROR "${PROGRAM} needs DLLs that Windows does not have: ${others}")
endif()
message(STATUS "${PROGRAM} imports from ${count} system DLLs only")
