# Fails, naming the file and the include, when a file of a game layer includes a header that its
# layer neither holds nor links. Run by the build (src/game/CMakeLists.txt) as
#   cmake -DTABLE=<the layer table the build writes> -DROOT=<the folder includes start from> -P layers.cmake
# The table sets `layers` and, for each layer L, layer_L_files (its files, whole paths),
# layer_L_own and layer_L_may (the headers it holds and those it may include: a path ending in /
# stands for a folder) and layer_L_links (what it links, for the message).
if(NOT DEFINED TABLE OR NOT DEFINED ROOT)
  message(FATAL_ERROR "layers.cmake needs -DTABLE=FILE and -DROOT=DIR")
endif()
include("${TABLE}")

set(faults "")
foreach(layer IN LISTS layers)
  set(allowed ${layer_${layer}_own} ${layer_${layer}_may})
  foreach(file IN LISTS layer_${layer}_files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
      set(ok FALSE)
      foreach(prefix IN LISTS allowed)
        if(prefix MATCHES "/$")
          string(FIND "${header}" "${prefix}" at)
          if(at EQUAL 0)
            set(ok TRUE)
          endif()
        elseif(header STREQUAL prefix)
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        file(RELATIVE_PATH shown "${ROOT}" "${file}")
        string(REPLACE ";" ", " links "${layer_${layer}_links}")
        if(links STREQUAL "")
          set(links "nothing")
        endif()
        string(APPEND faults "  ${shown} includes \"${header}\", but the ${layer} layer links only ${links}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "An include runs back up (or round) the game's layers:\n${faults}"
                      "A layer may include only its own headers and those of what it links in src/game/CMakeLists.txt. "
                      "Move the code to the layer it belongs to, or let the lower layer ask through an interface of its own "
                      "that the higher one implements.")
endif()
