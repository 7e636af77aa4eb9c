# Runs one play script headless with a fresh storage directory and checks the
# exit code: -DEXE=crumbelle -DSCRIPT=file -DWORK=dir [-DEXPECT_RC=0]
# [-DSTORAGE=dir -DFRESH_STORAGE=0: play on the storage an earlier run left].
# A script that must fail names the message it fails with in a line
# "# error: TEXT", so a crash at start-up never passes for the expected failure.
# A line "# options: ..." in the script adds command-line options (e.g. --demo);
# crumbelle reads those itself. Lines "# storage: NAME", "# storage folder: NAME",
# "# nested json: NAME DEPTH" and "# storage file: NAME TEXT" seed the fresh storage (below);
# "# resources folder: NAME" adds a --resources folder (further below); "# output: TEXT"
# names a text the standard output must hold.
# -DPACKAGED=1 -DASSETS=dir plays with --packaged on a copy of the assets whose
# folders cannot be listed (as in an APK), by a user the permissions hold back.
if(NOT DEFINED EXPECT_RC)
  set(EXPECT_RC 0)
endif()
if(NOT DEFINED STORAGE)
  set(STORAGE ${WORK}/storage)
endif()
if(NOT DEFINED FRESH_STORAGE)
  set(FRESH_STORAGE 1)
endif()
set(package ${WORK}/package)
if(IS_DIRECTORY ${package})
  execute_process(COMMAND chmod -R u+rwX ${package})  # left unlistable by the last run
endif()
file(REMOVE_RECURSE ${WORK})
if(NOT FRESH_STORAGE AND NOT IS_DIRECTORY ${STORAGE})
  message(FATAL_ERROR "${SCRIPT}: no storage left by the earlier run in ${STORAGE}")
endif()
file(MAKE_DIRECTORY ${WORK} ${STORAGE})
# A line "# storage folder: NAME" puts a folder NAME in the fresh storage first
# (a folder where a save file belongs).
file(STRINGS ${SCRIPT} folders REGEX "^# storage folder: ")
foreach(line ${folders})
  string(REGEX REPLACE "^# storage folder: " "" name "${line}")
  file(MAKE_DIRECTORY ${STORAGE}/${name})
endforeach()
# A line "# nested json: NAME DEPTH" puts a file NAME into the storage first: a list
# nested DEPTH levels deep (a hostile file no editor would make by hand).
file(STRINGS ${SCRIPT} nested_lines REGEX "^# nested json: ")
foreach(line ${nested_lines})
  string(REGEX REPLACE "^# nested json: ([^ ]+) ([0-9]+).*" "\\1;\\2" parts "${line}")
  list(GET parts 0 nested_name)
  list(GET parts 1 nested_depth)
  string(REPEAT "[" ${nested_depth} open)
  string(REPEAT "]" ${nested_depth} close)
  file(WRITE ${STORAGE}/${nested_name} "${open}${close}")
endforeach()
# A line "# storage: NAME" copies the files of tests/play/storage/NAME/ into the
# storage before the game starts (a hand-made profile, a level save).
file(STRINGS ${SCRIPT} seeds REGEX "^# storage: ")
get_filename_component(script_dir ${SCRIPT} DIRECTORY)
foreach(line ${seeds})
  string(REGEX REPLACE "^# storage: *" "" seed "${line}")
  string(STRIP "${seed}" seed)
  set(seed_dir ${script_dir}/storage/${seed})
  if(seed STREQUAL "" OR NOT IS_DIRECTORY ${seed_dir})
    message(FATAL_ERROR "${SCRIPT}: no storage fixture folder ${seed_dir}")
  endif()
  file(GLOB seed_files ${seed_dir}/*)
  file(COPY ${seed_files} DESTINATION ${STORAGE})
endforeach()
# A line "# storage file: NAME TEXT" puts a file NAME holding TEXT into the fresh
# storage first (a profile that has reached a given level).
file(STRINGS ${SCRIPT} storage_files REGEX "^# storage file: ")
foreach(line ${storage_files})
  string(REGEX REPLACE "^# storage file: ([^ ]+) (.*)$" "\\1;\\2" parts "${line}")
  list(GET parts 0 stored_name)
  list(GET parts 1 stored_text)
  file(WRITE ${STORAGE}/${stored_name} "${stored_text}")
endforeach()
# A line "# resources folder: NAME" gives the run a folder NAME beside the storage
# as --resources (made fresh with the storage, kept along a chain like it): what
# the level editor saves in one run, the game plays in the next.
set(resource_args)
file(STRINGS ${SCRIPT} resource_lines REGEX "^# resources folder: ")
foreach(line ${resource_lines})
  string(REGEX REPLACE "^# resources folder: *" "" name "${line}")
  string(STRIP "${name}" name)
  get_filename_component(folder "${STORAGE}/../${name}" ABSOLUTE)
  if(FRESH_STORAGE)
    file(REMOVE_RECURSE ${folder})
  endif()
  file(MAKE_DIRECTORY ${folder})
  list(APPEND resource_args --resources ${folder})
endforeach()
set(runner)
set(packaged_args)
if(PACKAGED)
  # A copy, not links: the permissions below must not reach the checkout's files.
  execute_process(COMMAND cp -a ${ASSETS} ${package} RESULT_VARIABLE copied)
  if(NOT copied EQUAL 0)
    message(FATAL_ERROR "${SCRIPT}: cannot copy ${ASSETS} to ${package}")
  endif()
  # Files open by name, folders list nothing (deepest first, so the walk can go on).
  execute_process(COMMAND find ${package} -depth -type d -exec chmod 0311 {} +)
  execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(uid STREQUAL "0")
    # Root reads any folder: the game runs as nobody, with the storage open to it.
    set(runner setpriv --reuid=65534 --regid=65534 --clear-groups --)
    execute_process(COMMAND chmod a+rwx ${WORK})
    execute_process(COMMAND chmod -R a+rwX ${STORAGE})
  endif()
  execute_process(COMMAND ${runner} ls ${package} RESULT_VARIABLE listed OUTPUT_QUIET ERROR_QUIET)
  if(listed EQUAL 0)
    message(FATAL_ERROR "${SCRIPT}: ${package} can still be listed; the packaged run would prove nothing")
  endif()
  set(packaged_args --packaged)
  set(ENV{CRUMBELLE_ASSETS} ${package})
endif()
execute_process(
  COMMAND ${runner} ${EXE} --headless ${packaged_args} --storage ${STORAGE} --seed 1 ${resource_args} --script ${SCRIPT}
  WORKING_DIRECTORY ${WORK}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
message("${out}${err}")
if(PACKAGED)
  execute_process(COMMAND chmod -R u+rwX ${package})
  # The package is read-only to the game: it writes into its storage alone.
  execute_process(COMMAND diff -r ${ASSETS} ${package} RESULT_VARIABLE changed OUTPUT_VARIABLE what)
  if(NOT changed EQUAL 0)
    message(FATAL_ERROR "${SCRIPT}: the packaged run changed its package:\n${what}")
  endif()
  foreach(text "Assets: packaged")
    string(FIND "${err}" "${text}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${SCRIPT}: the packaged run did not say \"${text}\"")
    endif()
  endforeach()
  # Whatever reached for a file the package does not give (stdio, a listing) shows here.
  foreach(text "Resources: " "not found" "unreadable" "could not be drawn")
    string(FIND "${err}" "${text}" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${err}" ${at} 160 line)
      message(FATAL_ERROR "${SCRIPT}: the packaged run reached past the package: ${line}")
    endif()
  endforeach()
endif()
if(NOT rc STREQUAL "${EXPECT_RC}")
  message(FATAL_ERROR "${SCRIPT}: exit code ${rc}, expected ${EXPECT_RC}")
endif()
# UTF-8: an expected message may hold letters beyond ASCII.
file(STRINGS ${SCRIPT} wanted ENCODING UTF-8 REGEX "^# error: ")
foreach(line ${wanted})
  string(REGEX REPLACE "^# error: " "" text "${line}")
  string(FIND "${err}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SCRIPT}: the error output lacks \"${text}\"")
  endif()
endforeach()
# A line "# output: TEXT" names a text the standard output must hold (a bench's figure).
file(STRINGS ${SCRIPT} wanted_out ENCODING UTF-8 REGEX "^# output: ")
foreach(line ${wanted_out})
  string(REGEX REPLACE "^# output: " "" text "${line}")
  string(FIND "${out}" "${text}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${SCRIPT}: the output lacks \"${text}\"")
  endif()
endforeach()
if(EXPECT_RC STREQUAL "0")
  if(NOT EXISTS ${STORAGE}/Player.log)
    message(FATAL_ERROR "${SCRIPT}: no Player.log in the storage directory")
  endif()
endif()
