# Included by tools/CMakeLists.txt: the steps must stand in the folder of the target that needs them.
# The fonts of the languages the children's font does not write, cut from Debian's Noto fonts
# to the letters their catalogues use, into ${SPRINKLE_BAKED_ASSETS}/fonts. A catalogue that
# changes cuts its font again; one that is not there yet cuts none.
find_program(SPRINKLE_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
execute_process(COMMAND "${SPRINKLE_SYSTEM_PYTHON}" -c "import fontTools.subset"
                RESULT_VARIABLE sprinkle_no_fonttools OUTPUT_QUIET ERROR_QUIET)
if(NOT SPRINKLE_SYSTEM_PYTHON OR sprinkle_no_fonttools)
  message(FATAL_ERROR "cutting the Noto fonts needs /usr/bin/python3 with fontTools (Debian package python3-fonttools)")
endif()

set(sprinkle_andika "/usr/share/fonts/truetype/andika/Andika-Regular.ttf")
set(sprinkle_cut_fonts "")
# catalogue | Noto font | its number in a collection | the cut font's name (as font_file.cpp names it;
# not the whole font's name, which lintian would take for a copy of Debian's font package)
set(sprinkle_font_cuts
  "ar|/usr/share/fonts/truetype/noto/NotoNaskhArabic-Regular.ttf|0|NotoNaskhArabic-Cut.ttf"
  "ja|/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc|0|NotoSansCJKjp-Cut.otf"
  "zh_CN|/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc|2|NotoSansCJKsc-Cut.otf")
foreach(cut IN LISTS sprinkle_font_cuts)
  string(REPLACE "|" ";" cut "${cut}")
  list(GET cut 0 language)
  list(GET cut 1 whole)
  list(GET cut 2 number)
  list(GET cut 3 name)
  set(catalogue "${CMAKE_SOURCE_DIR}/po/${language}.po")
  if(NOT EXISTS "${catalogue}")
    continue()
  endif()
  if(NOT EXISTS "${whole}")
    message(FATAL_ERROR "${whole} is missing: the ${language} texts are drawn in a font cut from it "
                        "(Debian packages fonts-noto-core, fonts-noto-cjk)")
  endif()
  set(out "${SPRINKLE_BAKED_ASSETS}/fonts/${name}")
  add_custom_command(
    OUTPUT "${out}"
    COMMAND "${SPRINKLE_SYSTEM_PYTHON}" "${CMAKE_CURRENT_LIST_DIR}/cut_font.py" --font "${whole}" --number ${number}
            --catalogue "${catalogue}" --fallback "${sprinkle_andika}" --out "${out}"
    DEPENDS "${CMAKE_CURRENT_LIST_DIR}/cut_font.py" "${catalogue}" "${whole}"
    COMMENT "Cutting ${name} to the letters of the ${language} texts"
    VERBATIM)
  list(APPEND sprinkle_cut_fonts "${out}")
endforeach()
# CMake reads po/ again when a catalogue comes or goes.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/po")
