# The libraries the page links that emscripten does not bring: libinih (the settings reader), libpng (the
# screenshots' writer) and zlib under it, built for WebAssembly from Debian's source packages by
# scripts/web_libs.sh into the build tree's libraries/sysroot/, at build time, before anything that includes
# their headers compiles. Each is an imported target: web_zlib, web_png, web_inih.

set(WEB_LIBRARIES_DIR ${CMAKE_BINARY_DIR}/libraries)
set(WEB_SYSROOT ${WEB_LIBRARIES_DIR}/sysroot)
# The imported targets name these folders before the libraries are built.
file(MAKE_DIRECTORY ${WEB_SYSROOT}/include ${WEB_SYSROOT}/lib)

set(WEB_LIBRARY_FILES ${WEB_SYSROOT}/lib/libz.a ${WEB_SYSROOT}/lib/libpng16.a ${WEB_SYSROOT}/lib/libinih.a)
# The script skips what it built already with the same flags, so running it again costs nothing; the stamp
# is the command's output and the libraries its by-products, so that what links them is linked again only
# when one was built anew.
add_custom_command(OUTPUT ${WEB_LIBRARIES_DIR}/built.stamp
  BYPRODUCTS ${WEB_LIBRARY_FILES}
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/web_libs.sh ${WEB_LIBRARIES_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WEB_LIBRARIES_DIR}/built.stamp
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/web_libs.sh
  COMMENT "Building libinih, zlib and libpng for WebAssembly from Debian's source packages"
  VERBATIM)
add_custom_target(web_libraries DEPENDS ${WEB_LIBRARIES_DIR}/built.stamp)

# web_library(TARGET FILE [LINKED...]): the static library FILE of the sysroot as TARGET, with the
# sysroot's headers, built by web_libraries before whatever links it compiles.
function(web_library target file)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES
    IMPORTED_LOCATION ${WEB_SYSROOT}/lib/${file}
    INTERFACE_INCLUDE_DIRECTORIES ${WEB_SYSROOT}/include
    INTERFACE_LINK_LIBRARIES "${ARGN}")
  add_dependencies(${target} web_libraries)
endfunction()
web_library(web_zlib libz.a)
web_library(web_png libpng16.a web_zlib)
web_library(web_inih libinih.a)
