# Runs crumbelle once and checks its exit code and a text in its output (stdout
# and stderr together): -DEXE=crumbelle -DARGS="a;b" -DEXPECT_RC=N -DEXPECT_TEXT=text
# [-DWORK=dir: the working directory, made fresh].
if(DEFINED WORK)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
else()
  set(WORK ${CMAKE_CURRENT_BINARY_DIR})
endif()
string(REPLACE "|" ";" ARGS "${ARGS}")
execute_process(
  COMMAND ${EXE} ${ARGS}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc STREQUAL "${EXPECT_RC}")
  message(FATAL_ERROR "crumbelle ${ARGS}: exit code ${rc}, expected ${EXPECT_RC}")
endif()
string(FIND "${out}${err}" "${EXPECT_TEXT}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "crumbelle ${ARGS}: the output lacks \"${EXPECT_TEXT}\"")
endif()
