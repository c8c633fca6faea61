# The libraries of the browser build under the names the desktop build finds
# them by, so the engine and the game link the same way in both.
set(SLAP_WEB_PREFIX "" CACHE PATH "prefix of the browser libraries (scripts/web builds it)")
if(NOT SLAP_WEB_PREFIX)
  message(FATAL_ERROR "SLAP_WEB_PREFIX is not set: build the browser version with scripts/web")
endif()
list(APPEND CMAKE_PREFIX_PATH ${SLAP_WEB_PREFIX})
list(APPEND CMAKE_FIND_ROOT_PATH ${SLAP_WEB_PREFIX})

# Threads are not used in the browser (no shared memory needed on the server).
add_library(Threads::Threads INTERFACE IMPORTED)

# Header-only libraries from the Debian -dev packages, through a folder of
# links, never the whole of /usr/include.
set(SLAP_WEB_HEADERS ${CMAKE_BINARY_DIR}/headers)
foreach(dir nlohmann spdlog fmt)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: scripts/web installs the Debian package")
  endif()
  file(MAKE_DIRECTORY ${SLAP_WEB_HEADERS})
  file(CREATE_LINK /usr/include/${dir} ${SLAP_WEB_HEADERS}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${SLAP_WEB_HEADERS})
add_library(spdlog::spdlog INTERFACE IMPORTED)
target_include_directories(spdlog::spdlog SYSTEM INTERFACE ${SLAP_WEB_HEADERS})
# spdlog without its own try blocks: this compiler lays out their WebAssembly exception handling
# differently from one run to the next, so two builds differed. Of spdlog only opening a log file
# throws, which the page never does.
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY FMT_HEADER_ONLY SPDLOG_NO_EXCEPTIONS)

add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${SLAP_WEB_PREFIX}/lib/libsqlite3.a
  INTERFACE_INCLUDE_DIRECTORIES ${SLAP_WEB_PREFIX}/include)
add_library(slap_gmp STATIC IMPORTED)
set_target_properties(slap_gmp PROPERTIES IMPORTED_LOCATION ${SLAP_WEB_PREFIX}/lib/libgmp.a
  INTERFACE_INCLUDE_DIRECTORIES ${SLAP_WEB_PREFIX}/include)
add_library(PkgConfig::GMPXX STATIC IMPORTED)
set_target_properties(PkgConfig::GMPXX PROPERTIES IMPORTED_LOCATION ${SLAP_WEB_PREFIX}/lib/libgmpxx.a
  INTERFACE_LINK_LIBRARIES slap_gmp)

# The code throws and catches (records, content files), with WebAssembly's own exceptions: the
# emulated ones wrap every call that may throw in a call out to JavaScript, which made the wasm
# 33 KB larger gzipped. Routines hand over by symmetric transfer, which needs tail calls; every
# browser with those has the exceptions too.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-deprecated-experimental-coroutine
  -Wno-dollar-in-identifier-extension)  # the $0 of EM_ASM
add_link_options(-fwasm-exceptions -mtail-call)

# The page is downloaded before it plays: the libraries are built for size (scripts/web-libs.sh),
# the game's own code at -O2. -Os would save 80 KB of the gzipped wasm but makes a frame of the
# duel some 17 times slower in the page (51 ms against 3 ms at -O3, median, 390 x 844): Emscripten's -Os
# also stops inlining, and the renderer and the game call small vector and list functions in loops.
# SLAP_WEB_FAST builds it at -O3, to measure what -O2 costs.
option(SLAP_WEB_FAST "build the page's code at -O3 rather than -O2" OFF)
if(NOT SLAP_WEB_FAST)
  foreach(config RELEASE RELWITHDEBINFO)
    string(REGEX REPLACE "-O[0-9s]" "-O2" CMAKE_CXX_FLAGS_${config} "${CMAKE_CXX_FLAGS_${config}}")
    string(REGEX REPLACE "-O[0-9s]" "-O2" CMAKE_C_FLAGS_${config} "${CMAKE_C_FLAGS_${config}}")
  endforeach()
endif()
add_link_options(-Os)
