# Sourced by scripts/web: builds the C libraries the game needs for the browser from Debian's
# own source packages into a prefix under build/. The prefix is keyed by a hash of this file and
# the compiler version, so it is built once and again only when this recipe changes.
# Emscripten's ports download from the internet and are never used. The page is downloaded before
# it plays, so the libraries are built for size, with what the game does not use left out.

WEB_LIB_SOURCES=(libsdl2 libsdl2-ttf libsdl2-image libsdl2-mixer freetype libpng1.6 zlib gmp sqlite3)

web_libs_key() {
  { cat "${BASH_SOURCE[0]}"; emcc --version 2>/dev/null | head -1; } | sha256sum | cut -c1-16
}

# The first archive the machine's own apt sources name for its release (deb822 stanzas first, then
# one-line entries); nothing when there is none.
web_apt_archive() {
  local suite=$1 f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk -v suite="$suite" '
      function done_stanza() {
        if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " suite " ") && uris != "") { split(uris, u, " "); print u[1]; exit }
        types = suites = uris = ""
      }
      /^[ \t]*$/ { done_stanza(); next }
      /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
      /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
      /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
      END { done_stanza() }' "$f"
  done | head -1 | grep . && return 0
  cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    awk -v suite="$suite" '$1 == "deb" { i = 2; if ($2 ~ /^\[/) while (i <= NF && $i !~ /\]$/) i++;
      if ($2 ~ /^\[/) i++; if ($(i + 1) == suite) { print $i; exit } }'
}

# Fetches the Debian source packages through a source list kept in $1, so the machine's own apt
# configuration stays as it is; the archive is the one that configuration names.
web_fetch_sources() {
  local root
  root=$(realpath "$1")
  mkdir -p "$root/parts" "$root/lists/partial" "$root/cache/archives/partial" "$root/src"
  : > "$root/empty.list"
  local uris suites
  suites=$(. /etc/os-release && echo "$VERSION_CODENAME")
  uris=$(web_apt_archive "$suites")
  if [ -z "$uris" ]; then
    echo "error: the machine's apt sources name no archive for $suites (see /etc/apt/sources.list.d/)" >&2
    return 1
  fi
  cat > "$root/parts/src.sources" <<SRC
Types: deb-src
URIs: $uris
Suites: $suites
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  local apt=(apt-get -qq -o Dir::Etc::SourceList="$root/empty.list" -o Dir::Etc::SourceParts="$root/parts"
    -o Dir::State::Lists="$root/lists" -o Dir::Cache="$root/cache" -o APT::Sandbox::User=root)
  "${apt[@]}" update || { echo "error: apt could not read the source index from $uris" >&2; return 1; }
  (cd "$root/src" && "${apt[@]}" source --download-only "${WEB_LIB_SOURCES[@]}" >/dev/null) ||
    { echo "error: apt could not fetch the Debian source packages from $uris" >&2; return 1; }
  local dsc name
  for dsc in "$root"/src/*.dsc; do
    name=$(basename "$dsc" .dsc); name=${name%%_*}
    [ -d "$root/src/$name" ] || dpkg-source --no-check -x "$dsc" "$root/src/$name" >/dev/null
  done
}

_web_cmake_lib() {  # _web_cmake_lib NAME [CMAKE ARGS...]
  local name=$1; shift
  emcmake cmake -S "$WEB_SRC/$name" -B "$WEB_SRC/$name/_build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$WEB_PREFIX" -DCMAKE_FIND_ROOT_PATH="$WEB_PREFIX" -DCMAKE_PREFIX_PATH="$WEB_PREFIX" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$WEB_LOGS/$name.log" 2>&1 &&
  cmake --build "$WEB_SRC/$name/_build" -j 2 >>"$WEB_LOGS/$name.log" 2>&1 &&
  cmake --install "$WEB_SRC/$name/_build" >>"$WEB_LOGS/$name.log" 2>&1
}

_web_zlib() {
  (cd "$WEB_SRC/zlib" && CFLAGS=-Os emconfigure ./configure --static --prefix="$WEB_PREFIX" &&
    emmake make -j2 libz.a && emmake make install) >"$WEB_LOGS/zlib.log" 2>&1
}

_web_sdl2() { _web_cmake_lib libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF; }

_web_gmp() {
  # Debian drops doc/ from the tarball but patches only the .am/.ac files.
  (cd "$WEB_SRC/gmp" && sed -i 's| doc/Makefile||' configure && sed -i 's/^\(SUBDIRS = .*\) doc$/\1/' Makefile.in &&
    emconfigure ./configure --disable-assembly --host none --enable-cxx --disable-shared --enable-static \
      --prefix="$WEB_PREFIX" CFLAGS=-Os CXXFLAGS=-Os && emmake make -j2 && emmake make install) >"$WEB_LOGS/gmp.log" 2>&1
}

_web_sqlite() {
  # The Debian tarball is the full tree: the amalgamation is generated natively first.
  local s=$WEB_SRC/sqlite3
  (mkdir -p "$s/_native" && cd "$s/_native" && ../configure >/dev/null && make sqlite3.c &&
    emcc -Os -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 -DSQLITE_DQS=0 \
      -DSQLITE_OMIT_JSON -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_SHARED_CACHE -DSQLITE_OMIT_PROGRESS_CALLBACK \
      -DSQLITE_OMIT_COMPLETE -DSQLITE_OMIT_DECLTYPE -DSQLITE_OMIT_GET_TABLE -DSQLITE_OMIT_TCL_VARIABLE \
      -DSQLITE_OMIT_UTF16 -DSQLITE_OMIT_AUTHORIZATION -DSQLITE_OMIT_TRACE \
      -c sqlite3.c -o sqlite3.o && emar rcs libsqlite3.a sqlite3.o &&
    mkdir -p "$WEB_PREFIX/lib" "$WEB_PREFIX/include" && cp libsqlite3.a "$WEB_PREFIX/lib/" &&
    cp sqlite3.h sqlite3ext.h "$WEB_PREFIX/include/") >"$WEB_LOGS/sqlite3.log" 2>&1
}

# FreeType with only what draws the game's one TrueType font: the TrueType driver, its tables and the
# smooth rasteriser (the font carries its own hinting).
_web_freetype_modules() {
  printf '%s\n' 'FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )' \
    'FT_USE_MODULE( FT_Module_Class, sfnt_module_class )' \
    'FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )' > "$WEB_SRC/freetype/include/freetype/config/ftmodule.h"
}

_web_png_freetype() {
  _web_freetype_modules && _web_zlib &&
  _web_cmake_lib libpng1.6 -DZLIB_ROOT="$WEB_PREFIX" -DPNG_SHARED=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF &&
  _web_cmake_lib freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

_web_sdl_libs() {
  _web_cmake_lib libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF &&
  _web_cmake_lib libsdl2-image -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_PNG=ON \
    -DSDL2IMAGE_{AVIF,BMP,GIF,JPG,JXL,LBM,PCX,PNM,QOI,SVG,TGA,TIF,WEBP,XCF,XPM,XV}=OFF -DSDL2IMAGE_SAMPLES=OFF &&
  _web_cmake_lib libsdl2-mixer -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_{CMD,FLAC,MOD,MP3,MIDI,OPUS,VORBIS}=OFF \
    -DSDL2MIXER_WAVE=ON -DSDL2MIXER_SAMPLES=OFF
}

# web_build_libs ROOT: ROOT/prefix holds the libraries afterwards; nothing is done when its key matches.
web_build_libs() {
  local root key
  root=$(realpath -m "$1")
  key=$(web_libs_key)
  if [ -f "$root/prefix/.key" ] && [ "$(cat "$root/prefix/.key")" = "$key" ]; then return 0; fi
  echo "Building the browser libraries once into $root/prefix (a few minutes; logs in $root/logs)"
  local start=$SECONDS
  rm -rf "$root/prefix" "$root/src" "$root/logs"
  WEB_PREFIX=$root/prefix WEB_SRC=$root/src WEB_LOGS=$root/logs
  mkdir -p "$WEB_LOGS" "$WEB_PREFIX"
  web_fetch_sources "$root" || return 1
  # The slow configure steps run side by side; the small ones wait for what they link.
  local pids=() names=(sdl2+sdl-libs gmp sqlite3 zlib+png+freetype) failed=0 i
  ( _web_sdl2 && wait_for_file "$WEB_LOGS/.ft-done" && _web_sdl_libs ) & pids+=($!)
  _web_gmp & pids+=($!)
  _web_sqlite & pids+=($!)
  ( _web_png_freetype && touch "$WEB_LOGS/.ft-done" || { touch "$WEB_LOGS/.ft-failed"; exit 1; } ) & pids+=($!)
  for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || { echo "error: building ${names[$i]} failed; see $WEB_LOGS" >&2; failed=1; }
  done
  [ $failed -eq 0 ] || return 1
  echo "$key" > "$root/prefix/.key"
  echo "Browser libraries built in $((SECONDS - start)) s"
}

wait_for_file() {  # the freetype branch either finishes or fails; the SDL branch waits for it
  while [ ! -f "$1" ]; do
    [ ! -f "$WEB_LOGS/.ft-failed" ] || return 1
    sleep 1
  done
}
