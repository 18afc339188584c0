# The open-source licences the about section lists: one entry per Debian package of the libraries the
# program links, read from the package's copyright file (packages whose files are the same text share
# one entry), and one per npm asset the build fetched (the fonts, whose fetch leaves their licence
# texts in <build>/licences) or whose licence is committed beside it (the icon set's), written at
# build time as a JSON resource of the settings module. A file that is not there is left out.

set(VARNEL_LICENCE_PACKAGES
  libqt6core6 libqt6gui6 libqt6network6 libqt6dbus6 libqt6concurrent6 libqt6svg6 libqt6qml6 libqt6quick6
  libqt6quickcontrols2-6 libqt6websockets6 libqt6webenginecore6 libqt6webenginequick6
  libqcoro6core0 libqcoro6network0 nlohmann-json3-dev libsodium23 libzip4 zlib1g libsqlite3-0 libvterm0 libmd4c0
  libyaml-cpp0.7 libqrencode4 libpcre2-8-0 libssl3)
set(licence_sources "")
foreach(package IN LISTS VARNEL_LICENCE_PACKAGES)
  set(copyright /usr/share/doc/${package}/copyright)
  if(EXISTS ${copyright})
    list(APPEND licence_sources "${package}=${copyright}")
  else()
    message(STATUS "Licence of ${package} left out of the about section: ${copyright} is missing")
  endif()
endforeach()
# Licence texts committed beside the assets they cover (the icon set's, beside its generated table).
file(GLOB committed_licences CONFIGURE_DEPENDS ${VARNEL_PACKAGES_DIR}/*/*/*.licence.txt)
foreach(file IN LISTS committed_licences)
  get_filename_component(name ${file} NAME)
  string(REGEX REPLACE "\\.licence\\.txt$" "" name ${name})
  list(APPEND licence_sources "${name}=${file}")
endforeach()

# Written by the font fetch, so known only at build time; without npm they never come.
set(fetched_licences "")
if(VARNEL_UI_FONT_STAMP AND TARGET varnel_ui_fonts)
  foreach(name pretendard geist)
    list(APPEND licence_sources "${name}=${VARNEL_LICENCE_DIR}/${name}.txt")
  endforeach()
  set(fetched_licences ${VARNEL_UI_FONT_STAMP})
endif()

# The web editor's page code, fetched at configure time; its licence is there once the fetch succeeded.
if(VARNEL_MONACO_LICENCE AND EXISTS ${VARNEL_MONACO_LICENCE})
  list(APPEND licence_sources "monaco-editor=${VARNEL_MONACO_LICENCE}")
endif()

set(licence_dir ${CMAKE_CURRENT_BINARY_DIR}/settings_app_licences)
set(licence_json ${licence_dir}/licenses.json)
set(licence_files "")
foreach(source IN LISTS licence_sources)
  string(REGEX REPLACE "^[^=]*=" "" file ${source})
  if(EXISTS ${file})
    list(APPEND licence_files ${file})
  endif()
endforeach()
list(JOIN licence_sources "|" licence_arguments)
add_custom_command(
  OUTPUT ${licence_json}
  COMMAND ${CMAKE_COMMAND} "-DSOURCES=${licence_arguments}" -DOUTPUT=${licence_json}
          -P ${VARNEL_PACKAGES_DIR}/settings_app/about/write_licence_registry.cmake
  DEPENDS ${licence_files} ${fetched_licences} ${VARNEL_PACKAGES_DIR}/settings_app/about/write_licence_registry.cmake
  COMMENT "Writing the licence list of the about section"
  VERBATIM)
set_source_files_properties(${licence_json} PROPERTIES GENERATED TRUE)
qt_add_resources(varnel_settings_app varnel_settings_app_licences PREFIX /varnel/settings_app BASE ${licence_dir}
  FILES ${licence_json})
