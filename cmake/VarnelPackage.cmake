# Declares the project's packages and their test executables in a few lines each.
#
#   varnel_package(<name> [DEPS <targets>...] [QT <Qt components>...])
#   varnel_tests(<name> [DEPS <extra targets>...])
#
# Sources are found by folder so that adding a file never touches a CMakeLists: every .cpp under
# packages/<name>/ except tests/, testing/ and qml/ belongs to the library; tests/ holds the package's
# GoogleTest sources; testing/ holds stand-ins that other packages' tests may link.

set(VARNEL_PACKAGES_DIR ${CMAKE_SOURCE_DIR}/packages)

set(VARNEL_PCH_HEADERS
  <QtCore/QObject> <QtCore/QString> <QtCore/QByteArray> <QtCore/QList> <QtCore/QHash>
  <QtCore/QDir> <QtCore/QFileInfo> <QtCore/QTimer>
  <QCoroTask> <nlohmann/json.hpp>
  <chrono> <functional> <memory> <optional> <string> <variant> <vector>)

# Every target compiles against one of two precompiled headers, made once: base's (the lowest
# package) for libraries and base's tests' (with GoogleTest) for test executables. A header per
# target cost some 170 MB of disk and half a minute of a core each, and filled a small build disk.
function(varnel_use_pch target)
  if(target STREQUAL varnel_base)
    target_precompile_headers(varnel_base PRIVATE ${VARNEL_PCH_HEADERS})
  else()
    target_precompile_headers(${target} REUSE_FROM varnel_base)
    # The shared header names these libraries, so a target that does not use them still sees them.
    target_link_libraries(${target} PRIVATE QCoro6::Core nlohmann_json::nlohmann_json)
  endif()
endfunction()

function(varnel_use_test_pch target)
  if(target STREQUAL varnel_base_tests)
    target_precompile_headers(varnel_base_tests PRIVATE ${VARNEL_PCH_HEADERS} <gtest/gtest.h>)
  else()
    target_precompile_headers(${target} REUSE_FROM varnel_base_tests)
  endif()
endfunction()

# Unity builds: a package's many small files compile a batch at a time, so the precompiled header,
# Qt's and the standard library's headers are parsed once a batch instead of once a file. The batch
# size was chosen by timing a clean two-core build (scripts/build-time.sh).
set(VARNEL_UNITY_BATCH_SIZE 32 CACHE STRING "Sources compiled together in one unity batch (0: all)")
function(varnel_unity target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VARNEL_UNITY_BATCH_SIZE})
  # GCC takes a batched source for a header and warns about every type of its anonymous namespace
  # that a coroutine frame or class holds; in a source of its own that is no fault.
  target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()

# Designated initialisers that leave members at their defaults are how values are built here, so
# GCC 12's warning about the members they omit is off.
function(varnel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
endfunction()

# Checks a package's DEPS against the packages declared above it and records what it may use: the
# packages it names and, through them, theirs. The layering test reads that record.
function(varnel_declare_layer name deps)
  set(direct)
  foreach(dep IN LISTS deps)
    if(dep MATCHES "^varnel_(.+)$")
      if(NOT TARGET ${dep})
        message(FATAL_ERROR "Package ${name} depends on ${dep}, which is not a package declared above it "
                            "in packages/CMakeLists.txt (a package uses only packages listed before it)")
      endif()
      list(APPEND direct ${CMAKE_MATCH_1})
    endif()
  endforeach()
  set(allowed ${direct})
  foreach(dep IN LISTS direct)
    get_property(through GLOBAL PROPERTY VARNEL_ALLOWED_${dep})
    list(APPEND allowed ${through})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY VARNEL_ALLOWED_${name} "${allowed}")
  set_property(GLOBAL APPEND PROPERTY VARNEL_PACKAGE_NAMES ${name})
endfunction()

# Each package sees packages/ through a folder of its own that holds only itself, so an include of a
# package it does not depend on (directly or through its dependencies) fails to compile.
function(varnel_include_root name out)
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  if(NOT EXISTS ${root}/${name})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${VARNEL_PACKAGES_DIR}/${name} ${root}/${name} SYMBOLIC)
  endif()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

function(varnel_package name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  varnel_declare_layer(${name} "${ARG_DEPS}")
  set(dir ${VARNEL_PACKAGES_DIR}/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  # modules/ holds libraries loaded at run time, built by packages/CMakeLists.txt on their own.
  list(FILTER sources EXCLUDE REGEX "^${dir}/(tests|testing|qml|modules)/")
  # A package is declared ahead of its first source so that packages/CMakeLists.txt rarely changes.
  if(NOT sources MATCHES "\\.cpp")
    return()
  endif()
  varnel_include_root(${name} include_root)
  add_library(varnel_${name} STATIC ${sources})
  target_include_directories(varnel_${name} PUBLIC ${include_root})
  target_link_libraries(varnel_${name} PUBLIC ${ARG_DEPS})
  set_target_properties(varnel_${name} PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
  varnel_use_pch(varnel_${name})
  varnel_warnings(varnel_${name})
  varnel_unity(varnel_${name})

  file(GLOB_RECURSE testing CONFIGURE_DEPENDS ${dir}/testing/*.cpp ${dir}/testing/*.h)
  # testing/programs/ holds the main files of stand-in executables, which packages/CMakeLists.txt
  # builds on their own; a main in the testing library would clash with the test binaries' own.
  list(FILTER testing EXCLUDE REGEX "^${dir}/testing/programs/")
  # testing/startup/ holds code that runs when a test binary starts and that no test calls, so the
  # linker would drop it from a static library: every test binary that links the testing target
  # gets those objects themselves.
  set(startup ${testing})
  list(FILTER startup INCLUDE REGEX "^${dir}/testing/startup/.*\\.cpp$")
  list(FILTER testing EXCLUDE REGEX "^${dir}/testing/startup/")
  if(testing AND VARNEL_BUILD_TESTS)
    add_library(varnel_${name}_testing STATIC ${testing})
    target_link_libraries(varnel_${name}_testing PUBLIC varnel_${name} GTest::gtest Qt6::Gui)
    set_target_properties(varnel_${name}_testing PROPERTIES AUTOMOC ON)
    varnel_use_pch(varnel_${name}_testing)
    varnel_warnings(varnel_${name}_testing)
    varnel_unity(varnel_${name}_testing)
    if(startup)
      add_library(varnel_${name}_testing_startup OBJECT ${startup})
      target_link_libraries(varnel_${name}_testing_startup PRIVATE varnel_${name} GTest::gtest Qt6::Gui)
      varnel_use_pch(varnel_${name}_testing_startup)
      varnel_warnings(varnel_${name}_testing_startup)
      target_sources(varnel_${name}_testing INTERFACE $<TARGET_OBJECTS:varnel_${name}_testing_startup>)
    endif()
  endif()
endfunction()

# CTest time limits are given as the plain tree needs them. The sanitizer tree checks every memory
# access and tracks every allocation, which makes the same tests two to three times slower, so there
# they are three times as long.
#   varnel_test_timeout(<seconds in the plain tree> <test>...)
if(VARNEL_SANITIZE)
  set(VARNEL_TEST_TIME_SCALE 3)
else()
  set(VARNEL_TEST_TIME_SCALE 1)
endif()

function(varnel_test_timeout seconds)
  math(EXPR scaled "${seconds} * ${VARNEL_TEST_TIME_SCALE}")
  set_tests_properties(${ARGN} PROPERTIES TIMEOUT ${scaled})
endfunction()

function(varnel_tests name)
  if(NOT VARNEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "BY_SUITE" "" "DEPS" ${ARGN})
  set(dir ${VARNEL_PACKAGES_DIR}/${name}/tests)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT TARGET varnel_${name} OR NOT sources MATCHES "\\.cpp")
    return()
  endif()
  set(target varnel_${name}_tests)
  add_executable(${target} ${sources})
  # Every test binary gets the shared test main; those above core also get its workspace fixtures.
  set(support varnel_base_testing)
  get_property(allowed GLOBAL PROPERTY VARNEL_ALLOWED_${name})
  if(NOT name STREQUAL base AND (name STREQUAL core OR core IN_LIST allowed))
    list(APPEND support varnel_core_testing)
  endif()
  target_link_libraries(${target} PRIVATE varnel_${name} ${support} ${ARG_DEPS} GTest::gtest GTest::gmock)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  varnel_use_test_pch(${target})
  varnel_warnings(${target})
  varnel_unity(${target})
  set(environment "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu")
  if(ARG_BY_SUITE)
    varnel_tests_by_suite(${target} "${environment}")
    return()
  endif()
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "${environment}")
  varnel_test_timeout(900 ${target})
endfunction()

# In the sanitizer tree, adds AddressSanitizer options to those a test inherits (scripts/test.sh
# exports the suite's own): the sanitizer reads its options left to right and the last of a name wins,
# so appending changes only the named ones where setting the variable would drop every other check.
#   varnel_sanitizer_options(<test>... OPTIONS <name=value>...)
function(varnel_sanitizer_options)
  if(NOT VARNEL_SANITIZE)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "OPTIONS" ${ARGN})
  list(JOIN ARG_OPTIONS ":" options)
  foreach(test IN LISTS ARG_UNPARSED_ARGUMENTS)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::${options}")
  endforeach()
endfunction()

# A binary whose suites take minutes together gets one CTest entry per suite, named
# <target>.<suite>, so that CTest runs its parts side by side. CTest reads the suites from the built
# binary when it starts (cmake/add_suite_tests.cmake), as the build cannot know them before.
function(varnel_tests_by_suite target environment)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  math(EXPR timeout "900 * ${VARNEL_TEST_TIME_SCALE}")
  file(GENERATE OUTPUT ${include_file} CONTENT
"set(TEST_CMAKE [==[${CMAKE_COMMAND}]==])
set(TEST_PREFIX [==[${target}]==])
set(TEST_EXECUTABLE [==[$<TARGET_FILE:${target}>]==])
set(TEST_SUITES_FILE [==[${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake]==])
set(TEST_ENVIRONMENT [==[${environment}]==])
set(TEST_TIMEOUT ${timeout})
set(TEST_WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==])
include([==[${CMAKE_SOURCE_DIR}/cmake/add_suite_tests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()

# Writes what each declared package may use and registers the tests that keep the layers: the tree's
# own check, the check caught on a small tree that breaks it, and configure refusing a later package.
function(varnel_layering_tests)
  if(NOT VARNEL_BUILD_TESTS)
    return()
  endif()
  get_property(names GLOBAL PROPERTY VARNEL_PACKAGE_NAMES)
  set(text "set(VARNEL_PACKAGE_NAMES ${names})\n")
  foreach(name IN LISTS names)
    get_property(allowed GLOBAL PROPERTY VARNEL_ALLOWED_${name})
    string(APPEND text "set(VARNEL_ALLOWED_${name} ${allowed})\n")
  endforeach()
  set(allowed_file ${CMAKE_BINARY_DIR}/varnel_layers.cmake)
  file(CONFIGURE OUTPUT ${allowed_file} CONTENT "${text}")

  set(layers ${CMAKE_SOURCE_DIR}/cmake/layers)
  add_test(NAME varnel_layers COMMAND ${CMAKE_COMMAND} -DPACKAGES_DIR=${VARNEL_PACKAGES_DIR}
           -DALLOWED_FILE=${allowed_file} -P ${layers}/check_layers.cmake)
  add_test(NAME varnel_layers_catches_uses COMMAND ${CMAKE_COMMAND} -DPACKAGES_DIR=${layers}/fixture/packages
           -DALLOWED_FILE=${layers}/fixture/allowed.cmake -P ${layers}/check_layers.cmake)
  # Both uses are named with file and line, and nothing else is.
  set_tests_properties(varnel_layers_catches_uses PROPERTIES WILL_FAIL TRUE)
  add_test(NAME varnel_layers_catches_uses_by_line COMMAND ${CMAKE_COMMAND}
           -DPACKAGES_DIR=${layers}/fixture/packages -DALLOWED_FILE=${layers}/fixture/allowed.cmake
           -P ${layers}/check_layers.cmake)
  set_tests_properties(varnel_layers_catches_uses_by_line PROPERTIES PASS_REGULAR_EXPRESSION
    "packages/core/source.cpp:4: package core uses workspace.*packages/kit/View.qml:3: package kit uses ui.*2 use")
  add_test(NAME varnel_layers_refuses_later_package COMMAND ${CMAKE_COMMAND} -S ${layers}/later_package
           -B ${CMAKE_BINARY_DIR}/layers_later_package -DVARNEL_CMAKE_DIR=${CMAKE_SOURCE_DIR}/cmake)
  set_tests_properties(varnel_layers_refuses_later_package PROPERTIES PASS_REGULAR_EXPRESSION
    "Package first depends on varnel_second, which is not a package")
endfunction()

# Names each of the given QML files in its module's resources by its file name alone, as the views
# import one another by name.
function(varnel_qml_aliases)
  foreach(file IN LISTS ARGN)
    get_filename_component(alias ${file} NAME)
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
  endforeach()
endfunction()

# The QML files of package `name`'s qml/ folder, each named by its file name.
function(varnel_qml_files out name)
  file(GLOB files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${name}/qml/*.qml)
  varnel_qml_aliases(${files})
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The pictures under package `name`'s assets/, each keeping its path under assets/, as the views
# name them.
function(varnel_qml_assets out name)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${name}/assets/*.svg)
  file(GLOB_RECURSE photos CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${name}/assets/*.png)
  list(APPEND files ${photos})
  foreach(file IN LISTS files)
    string(REGEX REPLACE "^${name}/" "" alias ${file})
    set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A package's views keep to the kit's pattern, checked the same way as the kit's own: they lint clean
# (type and property findings only inform, as Qt 6.4's qmllint cannot see the modules' gadget and
# attached types) and hold no literal colour or duration.
function(varnel_qml_checks name)
  if(NOT VARNEL_BUILD_TESTS OR NOT TARGET varnel_${name} OR NOT ARGN)
    return()
  endif()
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE paths)
  add_test(NAME varnel_${name}_qmllint COMMAND Qt6::qmllint -I ${CMAKE_CURRENT_BINARY_DIR}
    --unqualified disable --compiler disable --type info --property info --deferred-property-id info
    --unused-imports info ${paths})
  list(JOIN paths "|" joined)
  add_test(NAME varnel_${name}_qml_literals
    COMMAND ${CMAKE_COMMAND} -DFILES=${joined} -P ${VARNEL_PACKAGES_DIR}/vexa_kit/tests/qml_checks/check_literals.cmake)
endfunction()
