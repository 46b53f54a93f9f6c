# Runs the about picture's tool into a fresh file and compares it byte for
# byte with forms/AboutPicture.bmp, the file compiled into the program. When
# they differ, docs/make-pictures.sh brings the committed file up to date.
execute_process(COMMAND ${TOOL} ${FRESH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "about_picture failed: ${result}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${FRESH} ${COMMITTED} RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "forms/AboutPicture.bmp is not what the code makes now: run docs/make-pictures.sh")
endif()
