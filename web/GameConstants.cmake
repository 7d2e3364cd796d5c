# The longest line the game keeps, in bytes of UTF-8, read from the header
# that sets it, and written for the page as line-limit.js: the page cuts a
# typed line where the game does, so that any line the page keeps resumes
# after a reload. Included by the web build; also run on its own, for the
# page's property test (tools/fuzz.sh):
#
#   cmake -DLINE_LIMIT_JS=FILE -P web/LineLimit.cmake
set(longest_line_header ${CMAKE_CURRENT_LIST_DIR}/../src/TypedLine.h)
set(longest_line_regex "kLongestLine = ([0-9]+);")
file(READ ${longest_line_header} header_text)
if(NOT header_text MATCHES "${longest_line_regex}")
  message(FATAL_ERROR "${longest_line_header} does not say the longest line "
                      "(no match for ${longest_line_regex})")
endif()
set(LONGEST_LINE ${CMAKE_MATCH_1})
configure_file(${CMAKE_CURRENT_LIST_DIR}/line-limit.js.in ${LINE_LIMIT_JS}
               @ONLY)
