# Runs the include-layer check on a small tree and compares what it says with
# what the case expects: EXPECT is "pass", or a text that the refusal must
# contain. Run as: cmake -DCHECK=<script> -DTREE=<dir> -DLAYERS=<table> -DEXPECT=<...> -P expect_layer_check.cmake
execute_process(
  COMMAND ${CMAKE_COMMAND} -DROOT=${TREE} -DLAYERS=${LAYERS} -P ${CHECK}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
if(EXPECT STREQUAL "pass")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the check refused a tree it should accept:\n${err}")
  endif()
  return()
endif()
if(result EQUAL 0)
  message(FATAL_ERROR "the check accepted a tree it should refuse (expected: ${EXPECT})")
endif()
string(FIND "${err}" "${EXPECT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the refusal does not say \"${EXPECT}\":\n${err}")
endif()
