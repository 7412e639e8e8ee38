# The executable's analytics from the command line: headless and simulated runs store
# nothing in the user's data folder, --analytics PATH stores there, and a damaged
# database gets one warning while the game runs on. Run by CTest:
#   cmake -DGAME=... -DWORK=... -P HeadlessAnalytics.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(user_db ${WORK}/data/penguin-race/analytics.db)

# Runs the game with the user's data folder under WORK; fails unless it exits with 0.
function(run_game name)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${WORK}/data
                          ${GAME} --frames 30 --size 90 160 --preferences ${WORK}/preferences.json ${ARGN}
                  RESULT_VARIABLE ran OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT ran EQUAL 0)
    message(FATAL_ERROR "${name}: the game failed (${ran}):\n${out}\n${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

run_game("headless" --headless)
run_game("simulation" --simulate)
if(EXISTS ${user_db})
  message(FATAL_ERROR "an automatic run stored analytics in the user's data folder")
endif()

run_game("named database" --headless --analytics ${WORK}/given.db)
if(NOT EXISTS ${WORK}/given.db)
  message(FATAL_ERROR "--analytics PATH made no database")
endif()
if(output MATCHES "warning")
  message(FATAL_ERROR "a good database gave a warning:\n${output}")
endif()

file(WRITE ${WORK}/corrupt.db "this is not a database, and the game must not overwrite it\n")
file(SHA256 ${WORK}/corrupt.db before)
run_game("corrupt database" --headless --analytics ${WORK}/corrupt.db)
string(REGEX MATCHALL "warning: Analytics database" warnings "${output}")
list(LENGTH warnings count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "a corrupt database gave ${count} warnings, not one:\n${output}")
endif()
file(SHA256 ${WORK}/corrupt.db after)
if(NOT before STREQUAL after)
  message(FATAL_ERROR "the corrupt database was written over")
endif()
