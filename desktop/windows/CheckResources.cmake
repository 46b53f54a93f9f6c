# Reads the resources of Kalvosh.exe back (windres -i) and checks that the
# program carries what Windows looks for: icon group 1 with the images of
# SIZES in order, version information of the project's VERSION (four numbers,
# "1,0,0,0"), and the manifest under 1 with the settings the windows rely on.
#   cmake -DWINDRES=windres -DPROGRAM=Kalvosh.exe -DSIZES="16;32" -DVERSION=1,0,0,0
#         -DWORK_DIR=dir -P CheckResources.cmake
file(MAKE_DIRECTORY ${WORK_DIR})
set(dump ${WORK_DIR}/Kalvosh-resources.rc)
execute_process(COMMAND ${WINDRES} -i ${PROGRAM} -o ${dump}
                RESULT_VARIABLE failed ERROR_VARIABLE error)
if(failed)
  message(FATAL_ERROR "cannot read the resources of ${PROGRAM}: ${error}")
endif()
file(READ ${dump} resources)
set(problems "")

# The icon group: its directory lists each image as "width height colours
# pad" in octal escapes, a width of 0 standing for 256.
string(FIND "${resources}" "\n1 14 /* RT_GROUP_ICON */\n" group_at)
if(group_at EQUAL -1)
  list(APPEND problems "no icon group 1")
else()
  string(SUBSTRING "${resources}" ${group_at} -1 group)
  string(FIND "${group}" "\nEND" group_end)
  string(SUBSTRING "${group}" 0 ${group_end} group)
  string(REGEX MATCHALL "\"\\\\[0-7][0-7][0-7]" widths "${group}")
  set(sizes "")
  foreach(width IN LISTS widths)
    string(SUBSTRING "${width}" 2 1 a)
    string(SUBSTRING "${width}" 3 1 b)
    string(SUBSTRING "${width}" 4 1 c)
    math(EXPR size "${a} * 64 + ${b} * 8 + ${c}")
    if(size EQUAL 0)
      set(size 256)
    endif()
    list(APPEND sizes ${size})
  endforeach()
  if(NOT sizes STREQUAL SIZES)
    list(JOIN sizes " " found)
    list(JOIN SIZES " " wanted)
    list(APPEND problems "icon group 1 holds the sizes ${found}, not ${wanted}")
  endif()
endif()

string(REPLACE "," ", " version_listed "${VERSION}")
if(NOT resources MATCHES "\n1 VERSIONINFO\n FILEVERSION ${version_listed}\n PRODUCTVERSION ${version_listed}\n")
  list(APPEND problems "no version information 1 of version ${VERSION}")
endif()

if(NOT resources MATCHES "\n1 24 /\\* RT_MANIFEST \\*/\n")
  list(APPEND problems "no manifest 1")
else()
  foreach(setting IN ITEMS "Microsoft.Windows.Common-Controls\"\" version=\"\"6.0.0.0"
                           "PerMonitorV2" "true/pm" "level=\"\"asInvoker"
                           "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" ">UTF-8</activeCodePage>")
    string(FIND "${resources}" "${setting}" at)
    if(at EQUAL -1)
      list(APPEND problems "the manifest lacks ${setting}")
    endif()
  endforeach()
endif()

if(problems)
  list(JOIN problems "\n  " problems)
  message(FATAL_ERROR "${PROGRAM}:\n  ${problems}\n(its resources are in ${dump})")
endif()
