# Run by CTest when it reads the build's tests (from the include file varnel_tests writes): registers
# one test per GoogleTest suite of a test binary, so that CTest spreads one long binary over the cores.
# The list is read from the binary itself and kept beside it until the binary changes.
#
# Inputs: TEST_CMAKE, TEST_PREFIX, TEST_EXECUTABLE, TEST_SUITES_FILE, TEST_ENVIRONMENT (a CMake
# list), TEST_TIMEOUT, TEST_WORKING_DIRECTORY.

if(NOT EXISTS "${TEST_EXECUTABLE}")
  # Not built yet: one entry that fails and says so, rather than a suite that silently has no tests.
  add_test("${TEST_PREFIX}" "${TEST_CMAKE}" -E echo "${TEST_EXECUTABLE} is not built")
  set_tests_properties("${TEST_PREFIX}" PROPERTIES WILL_FAIL TRUE)
  return()
endif()

if(NOT EXISTS "${TEST_SUITES_FILE}" OR "${TEST_EXECUTABLE}" IS_NEWER_THAN "${TEST_SUITES_FILE}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${TEST_SUITES_FILE}")
  # The listing starts the binary's application object, so it needs the same platform as the tests.
  set(env_args)
  foreach(pair IN LISTS TEST_ENVIRONMENT)
    list(APPEND env_args "${pair}")
  endforeach()
  execute_process(COMMAND "${TEST_CMAKE}" -E env ${env_args} "${TEST_EXECUTABLE}" --gtest_list_tests
                  WORKING_DIRECTORY "${TEST_WORKING_DIRECTORY}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE listing_errors RESULT_VARIABLE status TIMEOUT 120)
  if(NOT status EQUAL 0)
    message(WARNING "${TEST_EXECUTABLE} --gtest_list_tests failed (${status}); its tests run as one\n${listing_errors}")
    add_test("${TEST_PREFIX}" "${TEST_EXECUTABLE}")
    set_tests_properties("${TEST_PREFIX}" PROPERTIES TIMEOUT ${TEST_TIMEOUT} WORKING_DIRECTORY "${TEST_WORKING_DIRECTORY}"
                         ENVIRONMENT "${TEST_ENVIRONMENT}")
    return()
  endif()

  # Suites start at the first column and end with "."; their tests are indented below them.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(suites)
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ #][^ ]*)\\.( *#.*)?$")
      set(suite "${CMAKE_MATCH_1}")
      if(NOT suite MATCHES "(^|/)DISABLED_")
        list(APPEND suites "${suite}")
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES suites)

  set(text "")
  foreach(suite IN LISTS suites)
    set(name "${TEST_PREFIX}.${suite}")
    string(APPEND text "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n")
    string(APPEND text "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${TEST_TIMEOUT}"
                       " WORKING_DIRECTORY [==[${TEST_WORKING_DIRECTORY}]==]"
                       " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==])\n")
  endforeach()
  file(WRITE "${TEST_SUITES_FILE}" "${text}")
endif()

include("${TEST_SUITES_FILE}")
