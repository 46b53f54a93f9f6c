# Fails when the machine code of LIBRARY holds an aligned move of a 32- or
# 64-byte vector. Windows aligns the stack to 16 bytes only, so such a move to
# or from the stack faults, and only on a processor with the instruction set
# of that code: the AVX-512 version cannot be run on every machine that runs
# the tests, so its code is read instead.
#   cmake -DOBJDUMP=<objdump> -DLIBRARY=<library> -P NoAlignedVectorMoves.cmake
execute_process(COMMAND ${OBJDUMP} -d --no-show-raw-insn ${LIBRARY} OUTPUT_VARIABLE code RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} cannot read ${LIBRARY}")
endif()
string(REGEX MATCHALL "[\t ]v?mov(dqa|dqa32|dqa64|aps|apd)[\t ][^\n]*%[yz]mm[^\n]*" aligned "${code}")
if(aligned)
  list(LENGTH aligned count)
  list(GET aligned 0 first)
  message(FATAL_ERROR "${LIBRARY} has ${count} aligned moves of 32- or 64-byte vectors, the first: ${first}")
endif()
