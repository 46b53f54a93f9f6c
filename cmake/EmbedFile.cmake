# Turns a file's bytes into a C++ source at build time, so that the program
# carries the file without a byte array in the sources. Run by CMake itself
# (cmake -P), it needs no compiler for the build machine: a cross build
# (Windows, the browser) embeds the file the same way as a native one.
#
#   cmake -DINPUT=file -DNAME=shown/name -DOUTPUT=file.cpp -DHEADER=dir/Header.h
#         -DFUNCTION=Name -P EmbedFile.cmake
#
# The source includes HEADER and defines `std::span<const unsigned char>
# FUNCTION()`, which HEADER declares, returning the bytes of INPUT; its first
# lines say that it is made from NAME and by this script.
foreach(argument INPUT NAME OUTPUT HEADER FUNCTION)
  if(NOT DEFINED ${argument})
    message(FATAL_ERROR "EmbedFile.cmake: ${argument} is not given")
  endif()
endforeach()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
if(digits EQUAL 0)
  message(FATAL_ERROR "EmbedFile.cmake: ${INPUT} is empty")
endif()
# Sixteen bytes a line, each as 0xNN.
string(REPEAT "[0-9a-f]" 32 sixteen_bytes)
string(REGEX REPLACE "(${sixteen_bytes})" "\\1\n" lines "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${lines}")

file(WRITE "${OUTPUT}.new"
  "// Made at build time by cmake/EmbedFile.cmake from ${NAME}: do not edit.\n"
  "// The bytes of that file, for ${FUNCTION}() of ${HEADER}.\n"
  "#include \"${HEADER}\"\n"
  "\n"
  "namespace {\n"
  "const unsigned char kBytes[] = {\n"
  "${bytes}\n"
  "};\n"
  "}  // namespace\n"
  "\n"
  "std::span<const unsigned char> ${FUNCTION}() { return kBytes; }\n")
# Written whole, then moved: an interrupted build leaves no half source.
file(RENAME "${OUTPUT}.new" "${OUTPUT}")
