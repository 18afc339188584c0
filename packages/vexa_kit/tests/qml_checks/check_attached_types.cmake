# Fails when a module's type description names an attached type that it does not describe. Qt's type
# registrar writes the name as the header spells it in QML_ATTACHED, so an unqualified name inside a
# namespace leaves the cache generator unable to type `Attached.property` reads, and every binding
# that makes one stays interpreted: slower to create and to re-evaluate, with nothing to say so.
#
#   cmake -DFILES="a.qmltypes|b.qmltypes" -P check_attached_types.cmake

cmake_minimum_required(VERSION 3.16)

string(REPLACE "|" ";" FILES "${FILES}")
list(REMOVE_ITEM FILES "")
set(described "")
set(attached "")
foreach(file IN LISTS FILES)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file}: no such type description (build the module first)")
  endif()
  file(STRINGS "${file}" lines)
  set(component "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^        name: \"([^\"]+)\"")
      set(component "${CMAKE_MATCH_1}")
      list(APPEND described "${component}")
    elseif(line MATCHES "^        attachedType: \"([^\"]+)\"")
      list(APPEND attached "${file}|${component}|${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()

set(failures 0)
foreach(entry IN LISTS attached)
  string(REPLACE "|" ";" parts "${entry}")
  list(GET parts 0 file)
  list(GET parts 1 component)
  list(GET parts 2 type)
  if(NOT type IN_LIST described)
    message(SEND_ERROR "${file}: ${component} names attached type \"${type}\", which no description holds")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} unknown attached type(s)")
endif()
list(LENGTH attached count)
message(STATUS "${count} attached type(s), all described")
