# Runs one play script headless with a fresh storage directory and checks the
# exit code. -DEXE=crumbelle -DSCRIPT=file -DWORK=dir [-DEXPECT_RC=0]
if(NOT DEFINED EXPECT_RC)
  set(EXPECT_RC 0)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/storage)
execute_process(
  COMMAND ${EXE} --headless --storage ${WORK}/storage --seed 1 --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc)
if(NOT rc STREQUAL "${EXPECT_RC}")
  message(FATAL_ERROR "${SCRIPT}: exit code ${rc}, expected ${EXPECT_RC}")
endif()
