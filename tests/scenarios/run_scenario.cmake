# Plays one scenario script through the game with a data folder of its own, emptied first, so
# that every script starts as a fresh install does and none reads the player's own folder.
#   cmake -DSPRINKLE=... -DSCRIPT=... -DDATA_DIR=... -P run_scenario.cmake
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
execute_process(COMMAND "${SPRINKLE}" --script "${SCRIPT}" --data-dir "${DATA_DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${result}")
endif()
