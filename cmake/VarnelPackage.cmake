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

# Every target compiles against one of two precompiled headers, made once: core's (the lowest
# package) for libraries and core's tests' (with GoogleTest) for test executables. A header per
# target cost some 170 MB of disk and half a minute of a core each, and filled a small build disk.
function(varnel_use_pch target)
  if(target STREQUAL varnel_core)
    target_precompile_headers(varnel_core PRIVATE ${VARNEL_PCH_HEADERS})
  else()
    target_precompile_headers(${target} REUSE_FROM varnel_core)
    # The shared header names these libraries, so a target that does not use them still sees them.
    target_link_libraries(${target} PRIVATE QCoro6::Core nlohmann_json::nlohmann_json)
  endif()
endfunction()

function(varnel_use_test_pch target)
  if(target STREQUAL varnel_core_tests)
    target_precompile_headers(varnel_core_tests PRIVATE ${VARNEL_PCH_HEADERS} <gtest/gtest.h>)
  else()
    target_precompile_headers(${target} REUSE_FROM varnel_core_tests)
  endif()
endfunction()

# Designated initialisers that leave members at their defaults are how values are built here, so
# GCC 12's warning about the members they omit is off.
function(varnel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers)
endfunction()

function(varnel_package name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(dir ${VARNEL_PACKAGES_DIR}/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  list(FILTER sources EXCLUDE REGEX "^${dir}/(tests|testing|qml)/")
  # A package is declared ahead of its first source so that packages/CMakeLists.txt rarely changes.
  if(NOT sources MATCHES "\\.cpp")
    return()
  endif()
  add_library(varnel_${name} STATIC ${sources})
  target_include_directories(varnel_${name} PUBLIC ${VARNEL_PACKAGES_DIR})
  target_link_libraries(varnel_${name} PUBLIC ${ARG_DEPS})
  set_target_properties(varnel_${name} PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
  varnel_use_pch(varnel_${name})
  varnel_warnings(varnel_${name})

  file(GLOB_RECURSE testing CONFIGURE_DEPENDS ${dir}/testing/*.cpp ${dir}/testing/*.h)
  if(testing AND VARNEL_BUILD_TESTS)
    add_library(varnel_${name}_testing STATIC ${testing})
    target_link_libraries(varnel_${name}_testing PUBLIC varnel_${name} GTest::gtest Qt6::Gui)
    set_target_properties(varnel_${name}_testing PROPERTIES AUTOMOC ON)
    varnel_use_pch(varnel_${name}_testing)
    varnel_warnings(varnel_${name}_testing)
  endif()
endfunction()

function(varnel_tests name)
  if(NOT VARNEL_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(dir ${VARNEL_PACKAGES_DIR}/${name}/tests)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h)
  if(NOT TARGET varnel_${name} OR NOT sources MATCHES "\\.cpp")
    return()
  endif()
  set(target varnel_${name}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE varnel_${name} varnel_core_testing ${ARG_DEPS}
                        GTest::gtest GTest::gmock)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  varnel_use_test_pch(${target})
  varnel_warnings(${target})
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QTWEBENGINE_DISABLE_SANDBOX=1;QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox --disable-gpu"
    TIMEOUT 900)
endfunction()
