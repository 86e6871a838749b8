# Seams between the game's folders, held by the build rather than by habit.
#
# Every folder of src/ compiles as a target of its own whose include path holds only the folders it may
# include: each folder is reached through a directory of the build tree that holds one link to it, and a
# target sees the links of the folders it names. An include of any other folder ("actors/monsters.h" from
# the effects, say) is not found, and the build stops there. A folder name that is not one of src/ stops the
# configuration, and so does a link that cannot be made: the seams are never quietly left open.

set(SEAM_ROOT ${CMAKE_BINARY_DIR}/seams)
set(GAME_FOLDERS "")

# game_seam(TARGET FOLDER): TARGET and whatever links it see src/FOLDER as "FOLDER/...".
function(game_seam target folder)
  if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/src/${folder})
    message(FATAL_ERROR "no folder src/${folder}: the seam of ${target} names a folder the game does not have")
  endif()
  file(MAKE_DIRECTORY ${SEAM_ROOT}/${folder})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${folder} ${SEAM_ROOT}/${folder}/${folder} SYMBOLIC RESULT linked)
  if(NOT linked EQUAL 0)
    message(FATAL_ERROR "cannot link src/${folder} into ${SEAM_ROOT}/${folder}: ${linked}")
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${SEAM_ROOT}/${folder})
  else()
    target_include_directories(${target} PUBLIC ${SEAM_ROOT}/${folder})
  endif()
endfunction()

# The SDL fence: a header of SDL's own name in front of the system's, for every target but the platform's.
# pkg-config names SDL's folder only to the platform; this stops the other spelling, <SDL2/SDL.h>. In the
# web build no code includes SDL, the platform's neither: emscripten's SDL headers (which would bring its
# own SDL emulation, and which its compiler puts on every include path) are fenced under every spelling.
set(SDL_FENCE ${SEAM_ROOT}/sdl-fence)
if(EMSCRIPTEN AND NOT GAME_CORE_ONLY)
  file(GLOB SDL_HEADERS RELATIVE ${EMSCRIPTEN_SYSROOT}/include/SDL ${EMSCRIPTEN_SYSROOT}/include/SDL/*.h)
  set(SDL_FENCED_FOLDERS . SDL SDL2)
else()
  file(GLOB SDL_HEADERS RELATIVE ${SDL2_INCLUDEDIR}/SDL2 ${SDL2_INCLUDEDIR}/SDL2/*.h)
  set(SDL_FENCED_FOLDERS SDL2)
endif()
foreach(folder ${SDL_FENCED_FOLDERS})
  foreach(header ${SDL_HEADERS})
    file(WRITE ${SDL_FENCE}/${folder}/${header}
         "#error \"only src/platform/ may include SDL: go through platform/platform.h\"\n")
  endforeach()
endforeach()

# The OpenGL fence: headers of OpenGL's own names in front of the system's, for every folder but the
# renderer's (and the platform's, which is no game folder): only the renderer draws.
set(GL_FENCE ${SEAM_ROOT}/gl-fence)
foreach(header gl.h glu.h glext.h)
  file(WRITE ${GL_FENCE}/GL/${header}
       "#error \"only src/render/ may call OpenGL: hand what is to be drawn to the renderer\"\n")
endforeach()

# game_folder(NAME [DRAWS] [USES folder...] [LEAVES_OUT file...]): the object library core_NAME from
# src/NAME/*.cpp (the program's entry, main.cpp, stays out, and so do the files LEAVES_OUT names). USES names
# the folders it builds on, each declared before it (or the platform); DRAWS lets it include OpenGL's
# headers.
function(game_folder name)
  cmake_parse_arguments(FOLDER "DRAWS" "" "USES;LEAVES_OUT" ${ARGN})
  if(FOLDER_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "game_folder(${name}): cannot read '${FOLDER_UNPARSED_ARGUMENTS}'")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${name}/main.cpp)
  foreach(file ${FOLDER_LEAVES_OUT})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/src/${name}/${file})
      message(FATAL_ERROR "game_folder(${name}) leaves out '${file}', which src/${name}/ does not have")
    endif()
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/${name}/${file})
  endforeach()
  # A folder of headers only (the lists) is an interface: nothing to compile, only its seam to hand on.
  if(sources)
    add_library(core_${name} OBJECT ${sources})
    set(hands_on PUBLIC)
    target_include_directories(core_${name} BEFORE PRIVATE ${SDL_FENCE})
    if(NOT FOLDER_DRAWS)
      target_include_directories(core_${name} BEFORE PRIVATE ${GL_FENCE})
    endif()
  else()
    add_library(core_${name} INTERFACE)
    set(hands_on INTERFACE)
  endif()
  game_seam(core_${name} ${name})
  target_include_directories(core_${name} BEFORE INTERFACE ${SDL_FENCE})
  foreach(folder ${FOLDER_USES})
    if(TARGET core_${folder})
      target_link_libraries(core_${name} ${hands_on} core_${folder})
    elseif(folder STREQUAL "platform")
      target_link_libraries(core_${name} ${hands_on} platform)
    else()
      message(FATAL_ERROR "game_folder(${name}) uses '${folder}', which is no folder declared before it")
    endif()
  endforeach()
  set(GAME_FOLDERS ${GAME_FOLDERS} ${name} PARENT_SCOPE)
endfunction()
