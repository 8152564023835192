# Runs rescomp on small sources and compares what it says with what the case
# expects: EXPECT is "pass", or a text that the refusal must contain (the file and
# line come first in it). A refusal must be an ordinary exit with status 1, never
# a crash. Run as:
#   cmake -DRESCOMP=<exe> -DOUT=<file> -DARGS=<a;b;...> -DEXPECT=<...> -P expect_rescomp.cmake
execute_process(
  COMMAND ${RESCOMP} -o ${OUT} ${ARGS}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(EXPECT STREQUAL "pass")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "rescomp refused sources it should accept (${result}):\n${err}")
  endif()
  return()
endif()
if(NOT result STREQUAL "1")
  message(FATAL_ERROR "rescomp should refuse with status 1 but ended with \"${result}\" (expected: ${EXPECT}):\n${err}")
endif()
string(FIND "${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the refusal does not say \"${EXPECT}\":\n${err}")
endif()
