# App as one shared library: the package `varnel`, every package it is built on and the QML modules
# the program imports, each archive whole. The host program links only this library (and Qt), so the
# program holds one copy of every object with state of its own (the shared update service, the menu
# routers, the QML type registrations). The test binaries keep linking the static libraries.

# Every target `target` links, directly or through the libraries it links, into `out`.
function(varnel_link_closure target out)
  set(seen ${${out}})
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen OR NOT TARGET ${current})
      continue()
    endif()
    list(APPEND seen ${current})
    get_target_property(type ${current} TYPE)
    set(links)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(direct ${current} LINK_LIBRARIES)
      if(direct)
        list(APPEND links ${direct})
      endif()
    endif()
    get_target_property(interface ${current} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(APPEND links ${interface})
    endif()
    foreach(link IN LISTS links)
      # Qt hands static dependencies on as $<LINK_ONLY:…>; other generator expressions (object files,
      # configuration switches) are no targets of their own.
      if(link MATCHES "^\\$<LINK_ONLY:([^$<>]+)>$")
        set(link ${CMAKE_MATCH_1})
      endif()
      if(link MATCHES "[$<>]" OR NOT TARGET ${link})
        continue()
      endif()
      get_target_property(aliased ${link} ALIASED_TARGET)
      if(aliased)
        set(link ${aliased})
      endif()
      list(APPEND queue ${link})
    endforeach()
  endwhile()
  set(${out} ${seen} PARENT_SCOPE)
endfunction()

# The shared library `name` of `roots` and everything they link.
function(varnel_app_library name)
  cmake_parse_arguments(ARG "" "" "ROOTS" ${ARGN})
  set(closure)
  foreach(root IN LISTS ARG_ROOTS)
    varnel_link_closure(${root} closure)
  endforeach()
  set(archives)
  set(includes)
  foreach(target IN LISTS closure)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(type STREQUAL "STATIC_LIBRARY" AND NOT imported)
      list(APPEND archives ${target})
      list(APPEND includes $<TARGET_PROPERTY:${target},INTERFACE_INCLUDE_DIRECTORIES>)
    endif()
  endforeach()
  # One source of its own: a shared library needs one, and every object comes from the archives.
  set(anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}_library.cpp)
  file(GENERATE OUTPUT ${anchor} CONTENT "// The objects of ${name} come whole from its archives.\n")
  add_library(${name} SHARED ${anchor})
  # Normal linking first brings every archive's own dependencies (Qt, system libraries, the object
  # files of the QML modules); the whole archives then make every object part of the library.
  target_link_libraries(${name} PRIVATE ${ARG_ROOTS})
  set(whole)
  foreach(archive IN LISTS archives)
    list(APPEND whole $<TARGET_FILE:${archive}>)
  endforeach()
  target_link_options(${name} PRIVATE "LINKER:--whole-archive" ${whole} "LINKER:--no-whole-archive")
  # Calls inside the library bind to its own functions when it is linked, not through the symbol
  # search of every loaded library at start (Qt's own libraries are linked the same way).
  target_link_options(${name} PRIVATE "LINKER:-Bsymbolic-functions")
  # The library's pointers to itself (virtual tables, meta-objects, QML type records) go in a packed
  # table of relative relocations instead of one 24-byte entry each: a smaller file to map and less
  # to apply at every start. Debian 12's lld cannot write that table with the version mark its C
  # library asks for, so this one library is linked by GNU ld; not in Debug builds, whose library
  # with its full debug information GNU ld links far slower and in far more memory than lld. The same
  # builds drop the sections nothing reaches from the one exported entry or a static initialiser.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    target_link_options(${name} PRIVATE -fuse-ld=bfd "LINKER:-z,pack-relative-relocs" "LINKER:--gc-sections")
  endif()
  # What a program built on the library compiles against: the packages' headers and the shared
  # libraries they use.
  target_include_directories(${name} INTERFACE ${includes})
  foreach(target IN LISTS closure)
    get_target_property(type ${target} TYPE)
    get_target_property(imported ${target} IMPORTED)
    if(imported AND NOT type STREQUAL "STATIC_LIBRARY")
      target_link_libraries(${name} INTERFACE ${target})
    endif()
  endforeach()
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${name})
endfunction()
