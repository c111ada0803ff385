# The browser build (configured by ./web through emcmake): the same stage, game and SDL2 front
# end as the desktop, linked against SDL2 and its libraries built to WebAssembly
# (SPRINKLE_WEB_LIBS, made by scripts/web-toolchain.sh), into app.js and app.wasm. The content
# tools, tests and benchmarks stay on the desktop: the pictures and sounds come baked from a
# desktop build (SPRINKLE_WEB_BAKED), and ./web packs the content in parts, scene by scene, that
# the page fetches (browser/split_content.py); the game reads them at the same paths as here.

set(SPRINKLE_WEB_LIBS "" CACHE PATH "prefix of SDL2 and its libraries built to WebAssembly")
set(SPRINKLE_WEB_BAKED "" CACHE PATH "a desktop build's baked content (its assets/ folder)")
set(SPRINKLE_WEB_FONT "/usr/share/fonts/truetype/andika/Andika-Regular.ttf" CACHE FILEPATH "the game's font")
foreach(needed IN ITEMS SPRINKLE_WEB_LIBS SPRINKLE_WEB_BAKED)
  if(NOT IS_DIRECTORY "${${needed}}")
    message(FATAL_ERROR "${needed} must name a folder (got \"${${needed}}\"); ./web sets it")
  endif()
endforeach()

# Header-only libraries come from the Debian packages the desktop build uses. Only their own
# folders are seen, never the rest of the machine's /usr/include.
set(web_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${web_headers}")
foreach(header_dir IN ITEMS nlohmann CLI stb)
  if(NOT IS_DIRECTORY "/usr/include/${header_dir}")
    message(FATAL_ERROR "/usr/include/${header_dir} is missing: the web build needs the desktop's packages (./web installs them)")
  endif()
  file(CREATE_LINK "/usr/include/${header_dir}" "${web_headers}/${header_dir}" SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${web_headers}")
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${web_headers}")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)  # the browser build runs on one thread
# Debian's stb is a desktop library; its PNG writer is compiled here from its header.
file(WRITE "${CMAKE_BINARY_DIR}/stb_image_write.c"
     "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(web_stb_image_write STATIC "${CMAKE_BINARY_DIR}/stb_image_write.c")
target_include_directories(web_stb_image_write SYSTEM PUBLIC "${web_headers}/stb")
add_library(PkgConfig::SPRINKLE_FILES_STB ALIAS web_stb_image_write)

# The order is the link order: each library before the ones it calls.
set(web_sdl_libs "")
foreach(lib IN ITEMS SDL2_ttf harfbuzz freetype SDL2_mixer SDL2_image webp png16 z SDL2)
  # A path of its own each time, not a cached find: a new library build is a new folder.
  set(archive "${SPRINKLE_WEB_LIBS}/lib/lib${lib}.a")
  if(NOT EXISTS "${archive}")
    message(FATAL_ERROR "lib${lib}.a is not in ${SPRINKLE_WEB_LIBS}/lib: the web library build is incomplete")
  endif()
  list(APPEND web_sdl_libs "${archive}")
endforeach()
add_library(PkgConfig::HEADLESS_VORBIS INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::HEADLESS_VORBIS SYSTEM INTERFACE "${SPRINKLE_WEB_LIBS}/include")
target_link_libraries(PkgConfig::HEADLESS_VORBIS INTERFACE "${SPRINKLE_WEB_LIBS}/lib/libvorbisfile.a"
                                                           "${SPRINKLE_WEB_LIBS}/lib/libvorbis.a"
                                                           "${SPRINKLE_WEB_LIBS}/lib/libogg.a")
add_library(PkgConfig::SDL2_STACK INTERFACE IMPORTED GLOBAL)
target_include_directories(PkgConfig::SDL2_STACK SYSTEM INTERFACE "${SPRINKLE_WEB_LIBS}/include/SDL2"
                                                                   "${SPRINKLE_WEB_LIBS}/include")
target_link_libraries(PkgConfig::SDL2_STACK INTERFACE ${web_sdl_libs})

# The game throws and catches (a missing object ends one handler, not the game). Emscripten's
# emulated exceptions, not the browser's own WebAssembly ones: with those, the unwinding that
# hands the frame loop to the page runs main's destructors, and the game's objects that live in
# main's frame would be gone under the running game.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
# Small over fast: a phone fetches the module before the first frame, and the game's frame is
# the browser's drawing, not its own loops. (The link takes the same level: binaryen's passes.)
set(SPRINKLE_WEB_OPT "-Oz" CACHE STRING "the optimisation level of the browser build")
set(CMAKE_C_FLAGS_RELEASE "${SPRINKLE_WEB_OPT} -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "${SPRINKLE_WEB_OPT} -DNDEBUG")

# Where the page puts the content: scenes and settings beside the baked sprites and sounds, the
# font where the desktop finds it.
set(SPRINKLE_SOURCE_ASSETS "/assets")
set(SPRINKLE_BAKED_ASSETS "/assets")

add_subdirectory(src/stage)
add_subdirectory(src/platform)
add_subdirectory(src/game)
add_subdirectory(src/app)

set_target_properties(sprinkle PROPERTIES OUTPUT_NAME app SUFFIX ".js")
target_link_options(sprinkle PRIVATE
  "SHELL:-s ALLOW_MEMORY_GROWTH=1"
  "SHELL:-s INITIAL_MEMORY=134217728"
  "SHELL:-s FORCE_FILESYSTEM=1"
  # The small allocator: the game allocates little and seldom once a scene stands.
  "SHELL:-s MALLOC=emmalloc"
  "SHELL:-s EXPORTED_RUNTIME_METHODS=[FS,IDBFS,ENV,ccall,UTF8ToString]"
  "SHELL:-s EXPORTED_FUNCTIONS=[_main,_sprinkle_browser_back,_sprinkle_where,_sprinkle_text,_sprinkle_music,_sprinkle_sounds_held]"
  # SDL2's audio code calls the one that starts sound with the player's first touch.
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_LIST_DIR}/js-library-functions.json"
  -lidbfs.js)
