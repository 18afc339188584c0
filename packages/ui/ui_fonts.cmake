# The application's text faces (Pretendard, OFL; Geist Mono, OFL) come from their npm packages at build
# time into <build>/fonts, the folder the terminal's D2Coding copy already lands in; they never enter the
# source tree. Without network or npm the step leaves them out and text falls back to the system's faces.
# Their licence texts go to <build>/licences, which the about section's licence list reads.

set(VARNEL_PRETENDARD_VERSION 1.3.9)
set(VARNEL_GEIST_VERSION 1.7.2)
if(NOT VARNEL_FONT_DIR)
  set(VARNEL_FONT_DIR ${CMAKE_BINARY_DIR}/fonts)
endif()
set(VARNEL_LICENCE_DIR ${CMAKE_BINARY_DIR}/licences)
set(VARNEL_UI_FONT_STAMP ${CMAKE_BINARY_DIR}/ui_fonts/${VARNEL_PRETENDARD_VERSION}-${VARNEL_GEIST_VERSION}-licences.stamp)
find_program(VARNEL_NPM npm)
if(VARNEL_NPM)
  set(pretendard_files "")
  foreach(weight Regular Medium SemiBold Bold)
    list(APPEND pretendard_files package/dist/public/static/Pretendard-${weight}.otf)
    list(APPEND geist_files package/dist/fonts/geist-mono/GeistMono-${weight}.ttf)
  endforeach()
  list(JOIN pretendard_files " " pretendard_files)
  list(JOIN geist_files " " geist_files)
  add_custom_command(
    OUTPUT ${VARNEL_UI_FONT_STAMP}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/ui_fonts ${VARNEL_FONT_DIR} ${VARNEL_LICENCE_DIR}
    COMMAND sh -c "cd '${CMAKE_BINARY_DIR}/ui_fonts' && (npm pack --silent pretendard@${VARNEL_PRETENDARD_VERSION} >/dev/null 2>&1 && tar xzf pretendard-${VARNEL_PRETENDARD_VERSION}.tgz ${pretendard_files} package/dist/LICENSE.txt && cp ${pretendard_files} '${VARNEL_FONT_DIR}/' && cp package/dist/LICENSE.txt '${VARNEL_LICENCE_DIR}/pretendard.txt' && rm -rf package pretendard-${VARNEL_PRETENDARD_VERSION}.tgz) || echo 'Pretendard not fetched; text uses the fallback faces'"
    COMMAND sh -c "cd '${CMAKE_BINARY_DIR}/ui_fonts' && (npm pack --silent geist@${VARNEL_GEIST_VERSION} >/dev/null 2>&1 && tar xzf geist-${VARNEL_GEIST_VERSION}.tgz ${geist_files} package/LICENSE.txt && cp ${geist_files} '${VARNEL_FONT_DIR}/' && cp package/LICENSE.txt '${VARNEL_LICENCE_DIR}/geist.txt' && rm -rf package geist-${VARNEL_GEIST_VERSION}.tgz) || echo 'Geist Mono not fetched; paths use the fallback faces'"
    COMMAND ${CMAKE_COMMAND} -E touch ${VARNEL_UI_FONT_STAMP}
    COMMENT "Fetching the Pretendard and Geist Mono fonts from npm"
    VERBATIM)
  add_custom_target(varnel_ui_fonts DEPENDS ${VARNEL_UI_FONT_STAMP})
  add_dependencies(varnel_ui varnel_ui_fonts)
  if(TARGET varnel_terminal_font)
    add_dependencies(varnel_ui varnel_terminal_font)
  endif()
else()
  message(STATUS "npm not found: the Pretendard and Geist Mono fonts are not fetched")
endif()
target_compile_definitions(varnel_ui PRIVATE VARNEL_UI_FONT_DIR="${VARNEL_FONT_DIR}")
