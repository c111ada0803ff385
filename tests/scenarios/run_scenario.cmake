# Plays one scenario script through the game with a data folder of its own, emptied first, so
# that every script starts as a fresh install does and none reads the player's own folder.
#   cmake -DSPRINKLE=... -DSCRIPT=... -DDATA_DIR=... [-DPICTURES=DIR -DEXPECT=a.png;b.png] -P run_scenario.cmake
# With PICTURES the script draws its pictures there, and each file of EXPECT must be a PNG.
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
set(picture_args)
if(DEFINED PICTURES)
  file(REMOVE_RECURSE "${PICTURES}")
  set(picture_args --pictures "${PICTURES}")
endif()
execute_process(COMMAND "${SPRINKLE}" --script "${SCRIPT}" --data-dir "${DATA_DIR}" ${picture_args} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCRIPT}: exit ${result}")
endif()
foreach(picture IN LISTS EXPECT)
  file(READ "${PICTURES}/${picture}" head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${PICTURES}/${picture}: not a PNG (${head})")
  endif()
endforeach()
