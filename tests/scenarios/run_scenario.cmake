# Plays scenario scripts through the game with a data folder of their own, emptied first, so
# that a test starts as a fresh install does and none reads the player's own folder; the photos
# the camera takes go into a folder of their own beside it.
#   cmake -DSPRINKLE=... -DSCRIPT=a[;b...] -DDATA_DIR=... [-DSETTINGS=FILE] [-DPICTURES=DIR -DEXPECT=a.png;b.png]
#         [-DLANG=CODE] -P run_scenario.cmake
# Several scripts are runs of the game one after the other on the same data folder (what one
# run keeps, the next finds). With SETTINGS the game reads that product settings file. With
# PICTURES the script draws its pictures there, and each file of EXPECT must be a PNG. With LANG
# the game speaks that language (--lang).
file(REMOVE_RECURSE "${DATA_DIR}")
file(MAKE_DIRECTORY "${DATA_DIR}")
# The end menus' camera keeps its photos beside the data folder, never among the player's own.
file(REMOVE_RECURSE "${DATA_DIR}-photos")
set(ENV{XDG_PICTURES_DIR} "${DATA_DIR}-photos")
# The game speaks English (or LANG's language), whatever language the machine running the tests
# speaks.
foreach(variable IN ITEMS LANGUAGE LC_ALL LC_MESSAGES)
  unset(ENV{${variable}})
endforeach()
set(ENV{LANG} C)
set(settings_args)
if(DEFINED SETTINGS)
  set(settings_args --settings "${SETTINGS}")
endif()
set(lang_args)
if(DEFINED LANG)
  set(lang_args --lang "${LANG}")
endif()
set(picture_args)
if(DEFINED PICTURES)
  file(REMOVE_RECURSE "${PICTURES}")
  set(picture_args --pictures "${PICTURES}")
endif()
foreach(script IN LISTS SCRIPT)
  # Seed 1: the grown-up gate asks the same digits at every run of a test (a tap a script makes
  # under the gate lands on the same key), as a launch without a seed does not.
  execute_process(COMMAND "${SPRINKLE}" --script "${script}" --data-dir "${DATA_DIR}" --seed 1 ${settings_args} ${picture_args} ${lang_args}
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${script}: exit ${result}")
  endif()
endforeach()
foreach(picture IN LISTS EXPECT)
  file(READ "${PICTURES}/${picture}" head LIMIT 8 HEX)
  if(NOT head STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${PICTURES}/${picture}: not a PNG (${head})")
  endif()
endforeach()
