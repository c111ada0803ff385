# cmake -DBUILD=build-folder -DWORK=scratch-folder -DSOURCE_ASSETS=assets -DBINDIR=bin
#       -DDATADIR=share/sprinkle-kitchen -P install_test.cmake
set(prefix "${WORK}/prefix")
set(elsewhere "${WORK}/elsewhere")
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${elsewhere}")

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}" RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(id com.example.sprinklekitchen)
set(data "${prefix}/${DATADIR}")
foreach(file IN ITEMS ${BINDIR}/sprinkle ${DATADIR}/settings.json ${DATADIR}/sprites.json
                      ${DATADIR}/scenes/00-main_menu.json ${DATADIR}/scenes/fragments/pause_menu.json
                      ${DATADIR}/audio/BGSound1.ogg share/applications/${id}.desktop
                      share/metainfo/${id}.metainfo.xml share/icons/hicolor/scalable/apps/${id}.svg share/man/man6/sprinkle.6)
  if(NOT EXISTS "${prefix}/${file}")
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# Each icon is a PNG of its size (the width and height stand in the IHDR chunk).
foreach(size IN ITEMS 48 128 256)
  set(png "${prefix}/share/icons/hicolor/${size}x${size}/apps/${id}.png")
  if(NOT EXISTS "${png}")
    message(FATAL_ERROR "not installed: the ${size} px icon")
  endif()
  file(READ "${png}" head LIMIT 24 HEX)
  string(SUBSTRING "${head}" 0 16 magic)
  string(SUBSTRING "${head}" 32 16 dimensions)
  math(EXPR hex_size "${size}" OUTPUT_FORMAT HEXADECIMAL)
  string(REPLACE "0x" "" hex_size "${hex_size}")
  string(LENGTH "${hex_size}" digits)
  math(EXPR pad "8 - ${digits}")
  string(REPEAT "0" ${pad} zeros)
  set(want "${zeros}${hex_size}${zeros}${hex_size}")
  if(NOT magic STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL want)
    message(FATAL_ERROR "${png}: not a ${size} x ${size} PNG (${head})")
  endif()
endforeach()

# The installed game, run from another folder, reads the installed content.
function(run_installed expect_from)
  execute_process(COMMAND "${prefix}/${BINDIR}/sprinkle" ${ARGN} --check --data-dir "${WORK}/data"
                  WORKING_DIRECTORY "${elsewhere}" RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed game's --check failed (${result}): ${out}${err}")
  endif()
  string(FIND "${out}" "from ${expect_from}," at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the installed game did not read ${expect_from}: ${out}")
  endif()
endfunction()
run_installed("${data}")
# --assets still chooses another content folder.
run_installed("${SOURCE_ASSETS}" --assets "${SOURCE_ASSETS}" --baked "${data}")

# Where the desktop's own checkers are on the machine, the launcher entry and the metainfo pass them.
find_program(appstreamcli appstreamcli)
if(appstreamcli)
  execute_process(COMMAND "${appstreamcli}" validate --no-net "${prefix}/share/metainfo/${id}.metainfo.xml"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate: ${out}")
  endif()
endif()
find_program(desktop_validate desktop-file-validate)
if(desktop_validate)
  execute_process(COMMAND "${desktop_validate}" "${prefix}/share/applications/${id}.desktop"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT result EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate: ${out}")
  endif()
endif()
