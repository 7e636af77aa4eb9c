# Runs one play script headless with a fresh storage directory and checks the
# exit code: -DEXE=crumbelle -DSCRIPT=file -DWORK=dir [-DEXPECT_RC=0]. A script
# that must fail names the message it fails with in a line "# error: TEXT",
# so a crash at start-up never passes for the expected failure.
if(NOT DEFINED EXPECT_RC)
  set(EXPECT_RC 0)
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/storage)
execute_process(
  COMMAND ${EXE} --headless --storage ${WORK}/storage --seed 1 --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc
  ERROR_VARIABLE err)
message("${err}")
if(NOT rc STREQUAL "${EXPECT_RC}")
  message(FATAL_ERROR "${SCRIPT}: exit code ${rc}, expected ${EXPECT_RC}")
endif()
file(STRINGS ${SCRIPT} wanted REGEX "^# error: ")
foreach(line ${wanted})
  string(REGEX REPLACE "^# error: " "" text "${line}")
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SCRIPT}: the error output lacks \"${text}\"")
  endif()
endforeach()
if(EXPECT_RC STREQUAL "0")
  if(NOT EXISTS ${WORK}/storage/Player.log)
    message(FATAL_ERROR "${SCRIPT}: no Player.log in the storage directory")
  endif()
endif()
