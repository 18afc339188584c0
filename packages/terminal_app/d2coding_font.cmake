# The terminal view's monospace font (D2Coding, OFL) comes from its npm package at build time and lands in
# <build>/fonts, beside the executables' search path; it never enters the source tree. Without
# network or npm the step leaves the folder empty and the terminal falls back to its other families.

set(VARNEL_D2CODING_VERSION 1.3.2)
set(VARNEL_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
set(VARNEL_D2CODING_STAMP ${CMAKE_BINARY_DIR}/d2coding/${VARNEL_D2CODING_VERSION}.stamp)
find_program(VARNEL_NPM npm)
if(VARNEL_NPM)
  add_custom_command(
    OUTPUT ${VARNEL_D2CODING_STAMP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/d2coding ${VARNEL_FONT_DIR}
    COMMAND sh -c "cd '${CMAKE_BINARY_DIR}/d2coding' && (npm pack --silent d2coding@${VARNEL_D2CODING_VERSION} >/dev/null 2>&1 && tar xzf d2coding-${VARNEL_D2CODING_VERSION}.tgz package/fonts/d2coding-full.ttf package/fonts/d2coding-bold-full.ttf && cp package/fonts/d2coding-full.ttf package/fonts/d2coding-bold-full.ttf '${VARNEL_FONT_DIR}/' && rm -f d2coding-${VARNEL_D2CODING_VERSION}.tgz) || echo 'D2Coding not fetched; the terminal uses its fallback fonts'"
    COMMAND ${CMAKE_COMMAND} -E touch ${VARNEL_D2CODING_STAMP}
    COMMENT "Fetching the D2Coding font from npm"
    VERBATIM)
  add_custom_target(varnel_terminal_font DEPENDS ${VARNEL_D2CODING_STAMP})
  add_dependencies(varnel_terminal_app varnel_terminal_font)
else()
  message(STATUS "npm not found: the D2Coding font is not fetched; the terminal view uses its fallback fonts")
endif()
