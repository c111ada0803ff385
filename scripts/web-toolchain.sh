#!/usr/bin/env bash
# What the browser version needs besides the desktop build: Debian's emscripten, Debian's
# Chromium for the browser test, and SDL2, SDL2_image, SDL2_mixer and SDL2_ttf (with freetype
# and harfbuzz) built to WebAssembly from Debian's own source packages. emscripten's own SDL
# ports download from outside, which this game's machines cannot reach.
#
# The library builds live under the user's cache folder, one folder per set of source versions
# (and per version of this file), so a second web build starts at once.
# Sourced by ./web and by the web test; never by ./play.

web_packages=(emscripten chromium chromium-driver dpkg-dev xz-utils python3 brotli)
web_source_packages=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype harfbuzz zlib libpng1.6 libwebp libogg libvorbis)
# emscripten's JavaScript optimiser finds its node modules (acorn) only through this.
export NODE_PATH=/usr/share/nodejs

web_missing_packages() {
  local p
  for p in "${web_packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}

# The deb-src twin of every Debian source list the machine has, so `apt-get source` finds the
# library sources from the same place the machine's packages come from.
web_enable_sources() {
  local list=/etc/apt/sources.list.d/debian.sources twin=/etc/apt/sources.list.d/sprinkle-web-src.sources
  if apt-get source --print-uris -q libsdl2 2>/dev/null | grep -q "\.dsc'"; then return 0; fi
  if [ ! -r "$list" ]; then
    echo "web: no $list to take a deb-src entry from; add deb-src lines for Debian, then run this again" >&2
    return 1
  fi
  sed -e 's/^Types:.*$/Types: deb-src/' "$list" >"$twin"
  apt-get update -q >/dev/null
}

# Installs what is missing (as root), or prints what to run and fails.
web_ensure_toolchain() {
  local missing
  mapfile -t missing < <(web_missing_packages)
  if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "The web build needs these Debian packages. Install them as root, then run this again:"
      echo "  sudo apt-get install -y ${missing[*]}"
      return 1
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q >/dev/null && apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
  fi
  if ! apt-get source --print-uris -q libsdl2 2>/dev/null | grep -q "\.dsc'"; then
    if [ "$(id -u)" -ne 0 ]; then
      echo "The web build fetches the SDL2 sources with apt-get source: add deb-src entries for Debian as root."
      return 1
    fi
    web_enable_sources
  fi
}

# "libsdl2=2.26.5+dfsg-1 ..." for the sources apt-get would fetch now (read from the package
# lists, no download).
web_source_versions() {
  local p dsc
  for p in "${web_source_packages[@]}"; do
    dsc=$(apt-get source --print-uris -q "$p" 2>/dev/null | grep -o "[^/' ]*\.dsc'" | head -n 1)
    [ -n "$dsc" ] || { echo "web: apt-get source knows no $p" >&2; return 1; }
    dsc=${dsc%.dsc\'}
    dsc=${dsc//%2b/+}
    echo -n "$p=${dsc#*_} "
  done
}

web_cache_root() { echo "${XDG_CACHE_HOME:-$HOME/.cache}/sprinkle-kitchen/web"; }

# Prints the prefix the libraries are installed in, building them first when no cached build
# of these exact sources exists.
web_libraries() {
  local versions key root prefix work
  versions="$(web_source_versions)" || return 1
  key=$( { echo "$versions"; emcc --version | head -n 1; sha256sum "${BASH_SOURCE[0]}" | cut -c1-64; } | sha256sum | cut -c1-16)
  root="$(web_cache_root)"
  prefix="$root/libs-$key"
  if [ -f "$prefix/built" ]; then
    echo "$prefix"
    return 0
  fi
  mkdir -p "$root"
  work=$(mktemp -d "$root/work.XXXXXX")
  echo "web: building SDL2 and its libraries to WebAssembly ($versions), once for these versions" >&2
  if ! web_build_libraries "$work" "$prefix.partial" >"$work/build.log" 2>&1; then
    echo "web: the library build failed; its log is $work/build.log" >&2
    tail -n 30 "$work/build.log" >&2
    return 1
  fi
  rm -rf "$prefix"
  mv "$prefix.partial" "$prefix"
  echo "$versions" >"$prefix/built"
  rm -rf "$work"
  echo "$prefix"
}

# Every library is compiled for size (-Os): a phone fetches them in the module before the game's
# first frame. (-Os, not -Oz: the WebP and Vorbis decoders' loops keep their speed.)
web_cflags="-Os -DNDEBUG"

web_configure_install() {
  local source=$1 build=$2 prefix=$3
  shift 3
  emcmake cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS_RELEASE="$web_cflags" \
    -DCMAKE_CXX_FLAGS_RELEASE="$web_cflags" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
    cmake --build "$build" -j "${WEB_JOBS:-3}" && cmake --install "$build"
}

# libogg and libvorbis, compiled straight from their sources: their configure scripts and CMake
# checks run test programs, which this emscripten's output cannot do under the machine's node.
web_build_ogg_vorbis() {
  local prefix=$1 ogg vorbis f objects
  ogg=$(ls -d libogg-[0-9]*/) vorbis=$(ls -d libvorbis-[0-9]*/)
  mkdir -p "$prefix/include/ogg" "$prefix/include/vorbis" "$prefix/lib" b-ogg b-vorbis || return 1
  sed -e 's/@INCLUDE_[A-Z_]*_H@/1/' -e 's/@SIZE\([0-9]*\)@/int\1_t/' -e 's/@USIZE\([0-9]*\)@/uint\1_t/' \
    "$ogg/include/ogg/config_types.h.in" >"$prefix/include/ogg/config_types.h" &&
    cp "$ogg/include/ogg/ogg.h" "$ogg/include/ogg/os_types.h" "$prefix/include/ogg/" &&
    cp "$vorbis"/include/vorbis/*.h "$prefix/include/vorbis/" || return 1
  for f in bitwise framing; do emcc $web_cflags -I"$prefix/include" -c "$ogg/src/$f.c" -o "b-ogg/$f.o" || return 1; done
  emar rcs "$prefix/lib/libogg.a" b-ogg/*.o || return 1
  objects=()
  for f in analysis bitrate block codebook envelope floor0 floor1 info lookup lpc lsp mapping0 mdct psy registry \
           res0 sharedbook smallft synthesis window vorbisfile; do
    emcc $web_cflags -I"$prefix/include" -I"$vorbis/lib" -c "$vorbis/lib/$f.c" -o "b-vorbis/$f.o" || return 1
    [ "$f" = vorbisfile ] || objects+=("b-vorbis/$f.o")
  done
  emar rcs "$prefix/lib/libvorbis.a" "${objects[@]}" && emar rcs "$prefix/lib/libvorbisfile.a" b-vorbis/vorbisfile.o
}

web_build_libraries() {
  local work=$1 prefix=$2 dsc sdl image mixer ttf
  # Called as an if's condition, where set -e holds nowhere: every step says when it failed.
  rm -rf "$prefix" && mkdir -p "$prefix" && cd "$work" || return 1
  apt-get source -q --download-only "${web_source_packages[@]}" || return 1
  for dsc in *.dsc; do dpkg-source -x --no-check "$dsc" >/dev/null || return 1; done
  sdl=$(ls -d libsdl2-[0-9]*/) image=$(ls -d libsdl2-image-*/) mixer=$(ls -d libsdl2-mixer-*/) ttf=$(ls -d libsdl2-ttf-*/)

  # SDL runs on the browser's one thread; audio goes through Web Audio, which needs none.
  web_configure_install "$sdl" b-sdl "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF ||
    return 1

  # zlib and libpng for writing pictures, libwebp for atlas pages baked as WebP.
  # (Debian's zlib source lacks the Windows files its CMake build asks for; its own configure
  # needs none.)
  (cd zlib-[0-9]*/ && CFLAGS="$web_cflags" emconfigure ./configure --static --prefix="$prefix" && emmake make -j "${WEB_JOBS:-3}" libz.a &&
    emmake make install) || return 1
  web_configure_install libpng1.6-[0-9]*/ b-png "$prefix" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_EXECUTABLES=OFF \
    -DPNG_TESTS=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF || return 1
  web_configure_install libwebp-[0-9]*/ b-webp "$prefix" -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF \
    -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF \
    -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF \
    -DWEBP_BUILD_EXTRAS=OFF || return 1

  # libogg and libvorbis, which the headless game reads its sound clips' lengths with.
  web_build_ogg_vorbis "$prefix" || return 1

  # WebP through libwebp: the atlas pages are baked as WebP, and the game writes its PNG pictures
  # with libpng itself, so SDL2_image reads nothing else.
  web_configure_install "$image" b-image "$prefix" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_WEBP=ON \
    -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF || return 1

  # WAV, and Ogg Vorbis through the bundled stb_vorbis decoder; nothing that needs another library.
  web_configure_install "$mixer" b-mixer "$prefix" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON || return 1

  # freetype, then harfbuzz on it, then SDL2_ttf on both.
  # (On the zlib built above: without it freetype compiles in a zlib of its own, whose names
  # clash with that one's at the link.)
  web_configure_install freetype-[0-9]*/ b-freetype "$prefix" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_HARFBUZZ=ON || return 1
  # HarfBuzz shapes the game's lines (Arabic joins, marks, kerning) in fonts FreeType reads and
  # draws; what the game never asks of it stays out of the module: its own glyph drawing and
  # CFF outlines, colour and bitmap fonts, variations, vertical text, maths, Apple's tables, the
  # debugging and file-opening helpers.
  local hb_lean="-DHB_NO_ATEXIT -DHB_NO_BUFFER_MESSAGE -DHB_NO_BUFFER_SERIALIZE -DHB_NO_BUFFER_VERIFY -DHB_NO_BITMAP
    -DHB_NO_COLOR -DHB_NO_DRAW -DHB_NO_ERRNO -DHB_NO_FACE_COLLECT_UNICODES -DHB_NO_GETENV -DHB_NO_LANGUAGE_PRIVATE_SUBTAG
    -DHB_NO_LAYOUT_COLLECT_GLYPHS -DHB_NO_LAYOUT_UNUSED -DHB_NO_MATH -DHB_NO_META -DHB_NO_MMAP -DHB_NO_OPEN
    -DHB_NO_SETLOCALE -DHB_NO_OT_FONT_GLYPH_NAMES -DHB_NO_STYLE -DHB_NO_VAR -DHB_NO_AAT -DHB_NO_BORING_EXPANSION
    -DHB_NO_CFF -DHB_NO_VERTICAL -DHB_NO_OT_SHAPER_MYANMAR_ZAWGYI"
  web_configure_install harfbuzz-[0-9]*/ b-harfbuzz "$prefix" -DHB_HAVE_FREETYPE=ON -DHB_BUILD_SUBSET=OFF \
    -DHB_BUILD_UTILS=OFF -DCMAKE_CXX_FLAGS="${hb_lean//$'\n'/ }" || return 1
  web_configure_install "$ttf" b-ttf "$prefix" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON
}
