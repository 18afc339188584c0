# Fails when a QML file holds a literal colour or a literal duration: views take colours from the
# theme and resolvers, and durations from resolvers (through the reduced-motion rule), never from
# numbers and colour names written in QML.
#
#   cmake -DFILES="a.qml|b.qml" -P check_literals.cmake

cmake_policy(SET CMP0007 NEW)

set(colour_patterns
  "\"#[0-9A-Fa-f]+\""                                  # "#rrggbb"
  "Qt\\.(rgba|hsla|hsva|rgb|lighter|darker|tint)\\("   # colour functions
  "[cC]olor[A-Za-z]*[ \t]*:[^/\n]*\""                 # a colour property given a name
  "palette\\.[A-Za-z]+[ \t]*:[^/\n]*\""                # a palette role given a name
)
set(duration_patterns
  "([dD]uration|[iI]nterval|Ms)[A-Za-z]*[ \t]*:[^/\n]*[0-9]"   # a duration property given a number
  "[dD]uration\\([ \t]*[0-9]"                                  # Motion.duration(150)
)

set(failures 0)
string(REPLACE "|" ";" FILES "${FILES}")
list(REMOVE_ITEM FILES "")
foreach(file IN LISTS FILES)
  file(STRINGS ${file} lines)
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    string(REGEX REPLACE "^[ \t]*//.*" "" code "${line}")
    foreach(kind colour duration)
      foreach(pattern IN LISTS ${kind}_patterns)
        if(code MATCHES "${pattern}")
          message(SEND_ERROR "${file}:${number}: literal ${kind}: ${line}")
          math(EXPR failures "${failures} + 1")
          break()
        endif()
      endforeach()
    endforeach()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} literal(s) in QML")
endif()
