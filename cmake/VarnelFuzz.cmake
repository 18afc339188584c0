# libFuzzer targets: one executable per reader of outside bytes, each with a seed corpus beside its
# source. They live in their own build tree configured with clang (scripts/fuzz.sh makes it).
#
#   varnel_fuzz_target(<name> DEPS <targets>...)   builds fuzz/<name>.cpp as varnel_fuzz_<name>

function(varnel_fuzz_instrument)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VARNEL_FUZZ needs clang (libFuzzer); configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Undefined behaviour stops the run like a crash does, so the fuzzer files it as a finding. The
  # check of calls through function pointers is left out: clang 14 cannot emit it for coroutines
  # ("Cannot represent a difference across sections").
  set(sanitizers -fsanitize=address,undefined -fno-sanitize=function)
  add_compile_options(-fsanitize=fuzzer-no-link ${sanitizers} -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(${sanitizers})
endfunction()

function(varnel_fuzz_target name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(target varnel_fuzz_${name})
  add_executable(${target} ${CMAKE_CURRENT_SOURCE_DIR}/${name}.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_DEPS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  varnel_warnings(${target})
  set_property(GLOBAL APPEND PROPERTY VARNEL_FUZZ_TARGETS ${name})
  add_dependencies(varnel_fuzz ${target})
endfunction()
