# What the page shares with the game, read from the game's own headers and
# written for the page as game-constants.js:
# - the longest line the game keeps, in bytes of UTF-8 (TypedLine.h): the
#   page cuts a typed line where the game does, so that any line the page
#   keeps resumes after a reload;
# - the kinds of prompt, by what they recall (Recall in LineRequest.h), which
#   the game hands the page with each prompt, and the most lines each kind
#   keeps for recall (kMostRecalled), as on every edition.
# Included by the web build; also run on its own, for the page's property
# test (tools/fuzz.sh):
#
#   cmake -DGAME_CONSTANTS_JS=FILE -P web/GameConstants.cmake
set(typed_line_header ${CMAKE_CURRENT_LIST_DIR}/../src/TypedLine.h)
set(line_request_header ${CMAKE_CURRENT_LIST_DIR}/../src/LineRequest.h)
set(game_constant_headers ${typed_line_header} ${line_request_header})

# Sets `variable` to the first group of `regex` in `header`.
function(read_game_constant variable header regex)
  file(READ ${header} text)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${header} does not say ${variable} "
                        "(no match for ${regex})")
  endif()
  set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

read_game_constant(LONGEST_LINE ${typed_line_header} "kLongestLine = ([0-9]+);")
read_game_constant(MOST_RECALLED ${line_request_header}
                   "kMostRecalled = ([0-9]+);")
read_game_constant(recall_enumerators ${line_request_header}
                   "enum class Recall {([^}]*)};")

# The enumerators in order, numbered from 0 as C++ numbers them.
string(REGEX REPLACE "[ \t\r\n]" "" recall_enumerators "${recall_enumerators}")
string(REGEX REPLACE ",$" "" recall_enumerators "${recall_enumerators}")
string(REPLACE "," ";" recall_enumerators "${recall_enumerators}")
set(RECALL_KINDS "")
set(value 0)
foreach(name IN LISTS recall_enumerators)
  if(NOT name MATCHES "^[A-Za-z][A-Za-z0-9]*$")
    message(FATAL_ERROR "Recall's enumerator '${name}' is not a plain name: "
                        "the page numbers them in order from 0")
  endif()
  string(APPEND RECALL_KINDS "${name}: ${value}, ")
  math(EXPR value "${value} + 1")
endforeach()
string(REGEX REPLACE ", $" "" RECALL_KINDS "${RECALL_KINDS}")

configure_file(${CMAKE_CURRENT_LIST_DIR}/game-constants.js.in
               ${GAME_CONSTANTS_JS} @ONLY)
