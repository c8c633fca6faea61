# The browser page: the renderer (app/render) and the window input (app/window), the game host
# and its state dump (app/, app/driver), and the browser's own main (app/web).
# Our prefix only: the toolchain's own SDL2 config switches on a port that downloads.
foreach(pkg SDL2 SDL2_ttf SDL2_mixer SDL2_image freetype)
  set(${pkg}_DIR ${SLAP_WEB_PREFIX}/lib/cmake/${pkg} CACHE PATH "" FORCE)
  find_package(${pkg} CONFIG REQUIRED NO_DEFAULT_PATH PATHS ${SLAP_WEB_PREFIX}/lib/cmake/${pkg})
endforeach()

file(GLOB APP_SOURCES CONFIGURE_DEPENDS app/*.cpp app/driver/*.cpp)
list(FILTER APP_SOURCES EXCLUDE REGEX "/app/main\\.cpp$")
file(GLOB APP_WINDOW_SOURCES CONFIGURE_DEPENDS app/render/*.cpp app/window/*.cpp)
file(GLOB APP_WEB_SOURCES CONFIGURE_DEPENDS app/web/*.cpp)
add_library(slapwindow STATIC ${APP_WINDOW_SOURCES})
target_link_libraries(slapwindow PUBLIC engine SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static
  SDL2_mixer::SDL2_mixer-static SDL2_image::SDL2_image-static)
target_compile_definitions(slapwindow PRIVATE SLAP_MIXER_LINKED=1)

add_executable(slapduel ${APP_SOURCES} ${APP_WEB_SOURCES})
target_compile_definitions(slapduel PRIVATE SLAP_HAS_WINDOW=1 SLAP_CONTENT_DIR="/content")
target_link_libraries(slapduel PRIVATE game slapreplay slapwindow)
set_target_properties(slapduel PROPERTIES SUFFIX ".html")

# The font cut to the characters the game shows (tools/web_font_chars.py), and a fallback with
# the common alphabets for names typed by players, which the page fetches after its first frame.
set(SLAP_FONT_SOURCE /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
find_program(SLAP_WEB_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)  # Debian's, with fontTools
set(SLAP_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
set(SLAP_WEB_FONT ${SLAP_WEB_FONTS}/DejaVuSans-Bold.ttf)
# Latin-1 and Latin Extended-A (with Romanian's commas below), Greek, the common Cyrillic letters,
# dashes, quotes and the ellipsis, and the euro sign.
set(SLAP_FALLBACK_RANGES "U+0020-007E,U+00A0-017F,U+0218-021B,U+0370-03FF,U+0400-045F,U+2010-2027,U+2030-203A,U+20AC")
file(GLOB_RECURSE SLAP_SHOWN_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json
  ${PROJECT_SOURCE_DIR}/game/*.cpp ${PROJECT_SOURCE_DIR}/game/*.h)
add_custom_command(OUTPUT ${SLAP_WEB_FONT} ${SLAP_WEB_FONTS}/fallback.ttf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${SLAP_WEB_FONTS}
  COMMAND ${SLAP_WEB_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web_font_chars.py ${SLAP_WEB_FONTS}/chars.txt
  COMMAND ${SLAP_WEB_PYTHON} -m fontTools.subset ${SLAP_FONT_SOURCE} --text-file=${SLAP_WEB_FONTS}/chars.txt
    --layout-features=kern --output-file=${SLAP_WEB_FONT}
  COMMAND ${SLAP_WEB_PYTHON} -m fontTools.subset ${SLAP_FONT_SOURCE} --unicodes=${SLAP_FALLBACK_RANGES}
    --layout-features=kern --output-file=${SLAP_WEB_FONTS}/fallback.ttf
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web_font_chars.py ${SLAP_SHOWN_SOURCES}
  VERBATIM)
# CMake and Ninja mangle a "$" on the command line; a response file keeps it.
# The content goes in file by file in sorted order: a whole folder would be
# packed in the order the disk lists it, which differs between machines.
file(GLOB_RECURSE SLAP_WEB_CONTENT LIST_DIRECTORIES false CONFIGURE_DEPENDS
  RELATIVE ${PROJECT_SOURCE_DIR}/content ${PROJECT_SOURCE_DIR}/content/*)
list(SORT SLAP_WEB_CONTENT)
set(SLAP_WEB_RSP "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']\n")
# The sounds go in as IMA ADPCM (tools/web_sounds.py), a quarter of their PCM bytes, and the
# documents without their layout (tools/web_content.py).
set(SLAP_WEB_SOUNDS ${CMAKE_BINARY_DIR}/sound)
set(SLAP_WEB_SOUND_FILES)
set(SLAP_WEB_DOCUMENTS ${CMAKE_BINARY_DIR}/content)
set(SLAP_WEB_DOCUMENT_FILES)
foreach(f ${SLAP_WEB_CONTENT})
  set(packed ${PROJECT_SOURCE_DIR}/content/${f})
  if(f MATCHES "^Sound/(.*\\.wav)$")
    set(packed ${SLAP_WEB_SOUNDS}/${CMAKE_MATCH_1})
    list(APPEND SLAP_WEB_SOUND_FILES ${packed})
  elseif(f MATCHES "\\.json$")
    set(packed ${SLAP_WEB_DOCUMENTS}/${f})
    list(APPEND SLAP_WEB_DOCUMENT_FILES ${packed})
  endif()
  string(APPEND SLAP_WEB_RSP "--preload-file \"${packed}@/content/${f}\"\n")
endforeach()
file(GLOB SLAP_PCM_SOUNDS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/Sound/*.wav)
add_custom_command(OUTPUT ${SLAP_WEB_SOUND_FILES}
  COMMAND ${SLAP_WEB_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web_sounds.py ${SLAP_WEB_SOUNDS}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web_sounds.py ${SLAP_PCM_SOUNDS} VERBATIM)
file(GLOB_RECURSE SLAP_SOURCE_DOCUMENTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*.json)
add_custom_command(OUTPUT ${SLAP_WEB_DOCUMENT_FILES}
  COMMAND ${SLAP_WEB_PYTHON} ${PROJECT_SOURCE_DIR}/tools/web_content.py ${SLAP_WEB_DOCUMENTS}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web_content.py ${SLAP_SOURCE_DOCUMENTS} VERBATIM)
add_custom_target(slap_web_packed DEPENDS ${SLAP_WEB_FONT} ${SLAP_WEB_FONTS}/fallback.ttf ${SLAP_WEB_SOUND_FILES}
  ${SLAP_WEB_DOCUMENT_FILES})
add_dependencies(slapduel slap_web_packed)
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp.new "${SLAP_WEB_RSP}")
file(COPY_FILE ${CMAKE_BINARY_DIR}/web-link.rsp.new ${CMAKE_BINARY_DIR}/web-link.rsp ONLY_IF_DIFFERENT)
target_link_options(slapduel PRIVATE
  @${CMAKE_BINARY_DIR}/web-link.rsp
  -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0 -sENVIRONMENT=web -lidbfs.js
  "-sEXPORTED_FUNCTIONS=['_main','_slap_hide','_slap_show','_slap_back','_slap_dump','_slap_replay','_slap_frame_cost','_slap_frame_cost_reset','_slap_layout','_slap_field_at','_slap_type','_slap_backspace','_slap_enter','_slap_popup']"
  "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString','FS','addRunDependency','removeRunDependency']"
  "SHELL:--preload-file ${SLAP_WEB_FONT}@/content/fonts/DejaVuSans-Bold.ttf"
  "SHELL:--shell-file ${PROJECT_SOURCE_DIR}/app/web/shell.html")
set_property(TARGET slapduel APPEND PROPERTY LINK_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/web/shell.html ${CMAKE_BINARY_DIR}/web-link.rsp ${SLAP_WEB_FONT} ${SLAP_WEB_SOUND_FILES}
  ${SLAP_WEB_DOCUMENT_FILES})

# The same text tables as the desktop's tests/web program, run under node.
add_executable(text_tables ${PROJECT_SOURCE_DIR}/tests/web/TextTables.cpp)
target_link_libraries(text_tables PRIVATE game)
set_target_properties(text_tables PROPERTIES SUFFIX ".js")
