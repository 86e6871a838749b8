# The game in a web page (the web preset: emscripten's toolchain, build-web/): the core's folders as on the
# desktop, and on them the page's own platform layer, the sound over emscripten's OpenAL, the renderer over
# the game's fixed-function layer on WebGL, the program's folders, the asset generator (the page writes the
# data files into its memory file system at start) and the page program, web/*.cpp, as arena.js and
# arena.wasm beside web/index.html and web/*.js in build-web/web/: a folder any web server can serve as
# it is.
#
# Each piece appears when its sources do (their folders are globbed at configure time, and again at build
# time), so a checkout that lacks one still builds the rest.

include(${CMAKE_SOURCE_DIR}/cmake/WebLibraries.cmake)

# Emscripten's optimiser runs under node with Debian's node modules (acorn) when it links.
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs")

# The page's name: the built folder's arena.js and arena.wasm, which index.html loads.
set(GAME_WEB_PAGE ${GAME_PACKAGE})

# The fixed-function GL layer over WebGL: its own GL/gl.h and GL/glu.h, first on the renderer's include path,
# so that the renderer's files compile as they are.
file(GLOB WEBGL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/webgl/*.cpp)
if(WEBGL_SOURCES)
  add_library(webgl STATIC ${WEBGL_SOURCES})
  target_include_directories(webgl PUBLIC ${CMAKE_SOURCE_DIR}/src/webgl/include)
  target_include_directories(webgl PRIVATE ${CMAKE_SOURCE_DIR}/src/webgl)
else()
  add_library(webgl INTERFACE)
endif()
# The page's WebGL: version 1, or 2 where the browser has it.
target_link_options(webgl INTERFACE -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2)

# The page's platform layer: src/platform/*_web.cpp and the files both layers share, in place of the SDL
# and X11 files (and the pad reading over SDL); the page includes no SDL either.
file(GLOB PLATFORM_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/([^/]*_sdl|[^/]*_x11|gamepad|offscreen_gl[^/]*)\\.cpp$")
add_library(platform STATIC ${PLATFORM_SOURCES})
game_seam(platform platform)
target_include_directories(platform BEFORE PRIVATE ${SDL_FENCE})
target_link_libraries(platform PRIVATE core_files core_input PUBLIC webgl)
target_include_directories(platform PUBLIC ${SEAM_ROOT}/input)

# The offscreen_gl.h interface in the page (a WebGL context of its own size, for simulating with frames).
if(EXISTS ${CMAKE_SOURCE_DIR}/src/platform/offscreen_gl_web.cpp)
  add_library(offscreen_gl STATIC ${CMAKE_SOURCE_DIR}/src/platform/offscreen_gl_web.cpp)
  target_include_directories(offscreen_gl PUBLIC ${SEAM_ROOT}/platform)
  # It gives its context a state of the layer's own (src/webgl's own headers).
  target_include_directories(offscreen_gl PRIVATE ${CMAKE_SOURCE_DIR}/src/webgl)
  # Its contexts are made as the game's is (the platform's CreatePageContext).
  target_link_libraries(offscreen_gl PUBLIC webgl platform)
endif()

# The sound over emscripten's OpenAL (Web Audio); the page has only the generated WAV sounds, so the Ogg
# reader (and libogg and libvorbis) stay out.
game_folder(sound USES platform math cues LEAVES_OUT ogg.cpp)
target_link_options(core_sound INTERFACE -lopenal)
game_folder(render USES world platform DRAWS)
target_include_directories(core_render BEFORE PRIVATE ${CMAKE_SOURCE_DIR}/src/webgl/include)
target_link_libraries(core_render PRIVATE web_png webgl)
game_folder(app USES render record sound command_line)
target_link_libraries(core_app PRIVATE web_inih)
set_source_files_properties(src/app/options.cpp PROPERTIES
                            COMPILE_DEFINITIONS GAME_VERSION="${PROJECT_VERSION}")

set(PROGRAM_FOLDERS ${GAME_FOLDERS})
list(REMOVE_ITEM PROGRAM_FOLDERS ${CORE_FOLDERS})
game_library(gamecore ${PROGRAM_FOLDERS})
target_link_libraries(gamecore PUBLIC core platform webgl web_png web_inih m)

# The asset generator's painting and synthesis (data_folder.h), without its program's entry, as the library
# the desktop's generator links; its headers by their own names and as "assetgen/NAME.h".
file(GLOB ASSETGEN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/assetgen/*.cpp)
list(REMOVE_ITEM ASSETGEN_SOURCES ${CMAKE_SOURCE_DIR}/tools/assetgen/main.cpp)
add_library(assetgen_data STATIC ${ASSETGEN_SOURCES})
file(MAKE_DIRECTORY ${SEAM_ROOT}/tools)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/tools/assetgen ${SEAM_ROOT}/tools/assetgen SYMBOLIC)
target_include_directories(assetgen_data PUBLIC ${CMAKE_SOURCE_DIR}/tools/assetgen ${SEAM_ROOT}/tools)

# The page program: web/*.cpp on the game, the asset generator and the page's offscreen context, and the
# page's files beside it. The page calls the program's arena_* functions through ccall and cwrap, reads
# its results out of its memory and gives it files through FS; the shipped demos are in its data folder in
# its memory file system, /data/demos/, where the game finds a recording by name. The memory grows as the
# game needs (the world with its program takes about 60 MiB).
file(GLOB WEB_PAGE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.cpp)
file(GLOB WEB_PAGE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/web/*.html ${CMAKE_SOURCE_DIR}/web/*.js)
set(WEB_SITE_DIR ${CMAKE_BINARY_DIR}/web)
if(WEB_PAGE_SOURCES)
  add_executable(page ${WEB_PAGE_SOURCES})
  set_target_properties(page PROPERTIES OUTPUT_NAME ${GAME_WEB_PAGE} SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${WEB_SITE_DIR})
  target_link_libraries(page PRIVATE gamecore assetgen_data)
  if(TARGET offscreen_gl)
    target_link_libraries(page PRIVATE offscreen_gl)
  endif()
  target_include_directories(page PRIVATE ${CMAKE_SOURCE_DIR}/web ${SEAM_ROOT}/platform)
  target_link_options(page PRIVATE
    -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB
    "-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,UTF8ToString,stringToUTF8,FS,HEAPU8]"
    "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free]"
    "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/demos@/data/demos")
  set_property(TARGET page APPEND PROPERTY LINK_DEPENDS ${GAME_DEMOS})
endif()

# The page's own files, copied beside the program whenever they change.
set(WEB_SITE_COPIES "")
foreach(file ${WEB_PAGE_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${WEB_SITE_DIR}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${file} ${WEB_SITE_DIR}/${name}
    DEPENDS ${file}
    VERBATIM)
  list(APPEND WEB_SITE_COPIES ${WEB_SITE_DIR}/${name})
endforeach()
add_custom_target(site ALL DEPENDS ${WEB_SITE_COPIES})
if(EXISTS ${CMAKE_SOURCE_DIR}/web/index.html AND WEB_PAGE_SOURCES)
  file(READ ${CMAKE_SOURCE_DIR}/web/index.html WEB_INDEX)
  string(FIND "${WEB_INDEX}" "${GAME_WEB_PAGE}.js" loads_page)
  if(loads_page EQUAL -1)
    message(WARNING "web/index.html does not load ${GAME_WEB_PAGE}.js, the page program the build makes")
  endif()
endif()

# The libraries built for the page do what the game asks of them, under node.
add_executable(web_libraries_test ${CMAKE_SOURCE_DIR}/tests/web_libraries/libraries_test.cpp)
target_link_libraries(web_libraries_test PRIVATE web_png web_inih)
target_link_options(web_libraries_test PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
enable_testing()
add_test(NAME WebLibraries COMMAND web_libraries_test)
set_tests_properties(WebLibraries PROPERTIES LABELS "unit;web")
