# Runs the image control's tests under Wine with the screen at another DPI.
# Wine reads the DPI (LogPixels) from its prefix's registry when a program
# starts, so each DPI has a prefix of its own beside the build's: the build's
# prefix linked file by file (no copy of its Windows), with registry files of
# its own, in which the DPI is set. It is made once and kept.
#
#   cmake -DWINE=<wine64> -DBASE_PREFIX=<the build's prefix> -DDPI=144
#         -DTEST=<test program> -DFILTER=<gtest filter> -P RunImageTestsAtDpi.cmake
foreach(argument WINE BASE_PREFIX DPI TEST FILTER)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "RunImageTestsAtDpi.cmake needs -D${argument}=...")
  endif()
endforeach()

set(prefix ${BASE_PREFIX}-dpi${DPI})
set(made ${prefix}/.kalvosh-dpi-set)
if(NOT EXISTS ${made})
  file(REMOVE_RECURSE ${prefix})
  execute_process(COMMAND cp -al ${BASE_PREFIX} ${prefix} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "Cannot link the prefix ${BASE_PREFIX} to ${prefix}")
  endif()
  # The registry is written back when Wine ends: each prefix keeps its own.
  foreach(hive system.reg user.reg userdef.reg)
    file(REMOVE ${prefix}/${hive})
    file(COPY_FILE ${BASE_PREFIX}/${hive} ${prefix}/${hive})
  endforeach()
  foreach(key "HKCU\\Control Panel\\Desktop" "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts")
    execute_process(COMMAND env WINEPREFIX=${prefix} WINEDEBUG=-all ${WINE} reg add ${key} /v LogPixels
                            /t REG_DWORD /d ${DPI} /f
                    OUTPUT_QUIET RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "Cannot set the DPI in ${prefix}")
    endif()
  endforeach()
  file(TOUCH ${made})
endif()

execute_process(COMMAND env WINEPREFIX=${prefix} WINEDEBUG=-all KALVOSH_TEST_DPI=${DPI} ${WINE} ${TEST}
                        --gtest_filter=${FILTER}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "The tests at ${DPI} DPI failed")
endif()
