# What the page shares with the game, read from the game's own headers and
# written for the page as game-constants.js:
# - what the game waits for (Wait in Reply.h) and, at a line, what it asks
#   for (Asked in LineRequest.h), as the game tells the page after each call;
# - the most lines each kind of prompt keeps for recall (kMostRecalled in
#   EarlierLines.h), as on every edition;
# - the game file's format version (kFormat in KeptGame.cpp), which names
#   what the page keeps in the browser.
# Included by the web build; also run on its own, for the page's property
# test (tools/fuzz.sh):
#
#   cmake -DGAME_CONSTANTS_JS=FILE -P web/GameConstants.cmake
set(reply_header ${CMAKE_CURRENT_LIST_DIR}/../src/Reply.h)
set(line_request_header ${CMAKE_CURRENT_LIST_DIR}/../src/LineRequest.h)
set(earlier_lines_header ${CMAKE_CURRENT_LIST_DIR}/../common/EarlierLines.h)
set(kept_game_source ${CMAKE_CURRENT_LIST_DIR}/../common/KeptGame.cpp)
set(game_constant_headers ${reply_header} ${line_request_header}
    ${earlier_lines_header} ${kept_game_source})

# Sets `variable` to the first group of `regex` in `header`.
function(read_game_constant variable header regex)
  file(READ ${header} text)
  if(NOT text MATCHES "${regex}")
    message(FATAL_ERROR "${header} does not say ${variable} "
                        "(no match for ${regex})")
  endif()
  set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

read_game_constant(MOST_RECALLED ${earlier_lines_header}
                   "kMostRecalled = ([0-9]+);")
read_game_constant(KEPT_FORMAT ${kept_game_source}
                   "kFormat = \"([0-9]+)\";")

# `variable` set to the enumerators of `name` in `header` for the page: the
# names, numbered from 0 in order as C++ numbers them.
function(read_game_enum variable header name)
  file(READ ${header} text)
  # Comments go first: they may hold any character.
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  if(NOT text MATCHES "enum class ${name} {([^}]*)};")
    message(FATAL_ERROR "${header} does not declare enum class ${name}")
  endif()
  string(REGEX REPLACE "[ \t\r\n]" "" enumerators "${CMAKE_MATCH_1}")
  string(REGEX REPLACE ",$" "" enumerators "${enumerators}")
  string(REPLACE "," ";" enumerators "${enumerators}")
  set(kinds "")
  set(value 0)
  foreach(enumerator IN LISTS enumerators)
    if(NOT enumerator MATCHES "^[A-Za-z][A-Za-z0-9]*$")
      message(FATAL_ERROR "${name}'s enumerator '${enumerator}' is not a plain "
                          "name: the page numbers them in order from 0")
    endif()
    string(APPEND kinds "${enumerator}: ${value}, ")
    math(EXPR value "${value} + 1")
  endforeach()
  string(REGEX REPLACE ", $" "" kinds "${kinds}")
  set(${variable} "${kinds}" PARENT_SCOPE)
endfunction()

read_game_enum(WAIT_KINDS ${reply_header} Wait)
read_game_enum(ASKED_KINDS ${line_request_header} Asked)

configure_file(${CMAKE_CURRENT_LIST_DIR}/game-constants.js.in
               ${GAME_CONSTANTS_JS} @ONLY)
