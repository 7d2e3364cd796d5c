# The tests that each native edition runs on its own build: the game's unit
# tests that need no terminal, the shipped dice, every recorded session piped
# through the program, and the command line. tests/CMakeLists.txt runs them
# on the terminal edition, tests/windows/CMakeLists.txt on the Windows
# edition under Wine.
#
#   add_edition_tests(
#     EDITION name          terminal or windows: its command line's habits
#     LIBRARY library       the edition's front end, linked into its tests
#     GTEST_MAIN target     GoogleTest with its main()
#     SCRIPTED_MAIN file    main() of the edition's game with scripted dice
#     UNIT_TESTS file...    the edition's own unit tests
#     LAUNCHER command...   what runs a program of this build (none: itself)
#     LABELS label...       the tests' labels
#     TIMEOUT seconds       for a session, twice that for the command line
#     [CRLF_SESSIONS]       every session again with "\r\n" line ends, which
#                           the edition takes as "\n"
#     [WINDOWS_TEXT_SESSIONS]) every session again as a file that Windows
#                           wrote: with a UTF-8 byte-order mark, and in
#                           UTF-16LE, which the edition reads as text
#
# The unit tests are built where the GoogleTest target exists.
set(edition_tests_dir ${CMAKE_CURRENT_LIST_DIR})

function(add_edition_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "CRLF_SESSIONS;WINDOWS_TEXT_SESSIONS"
                        "EDITION;LIBRARY;GTEST_MAIN;SCRIPTED_MAIN;TIMEOUT"
                        "UNIT_TESTS;LAUNCHER;LABELS")
  set(dir ${edition_tests_dir})
  set(labelled)
  if(arg_LABELS)
    set(labelled LABELS "${arg_LABELS}")
  endif()

  # What the tests play the game with: scripted dice, the fakes
  # (GameFakes.h: a scripted player, strings for the standard streams, a
  # scripted line source and front end), and a program whose dice are read
  # from a file.
  add_library(test_support STATIC ${dir}/support/ScriptedDice.cpp
              ${dir}/support/ScriptedProgram.cpp)
  target_include_directories(test_support PUBLIC ${dir}/support)
  target_link_libraries(test_support PUBLIC native)
  add_executable(kings-dungeon-scripted ${arg_SCRIPTED_MAIN})
  target_link_libraries(kings-dungeon-scripted PRIVATE test_support
                        ${arg_LIBRARY})

  if(TARGET ${arg_GTEST_MAIN})
    add_unit_tests(${dir} "${arg_LIBRARY}" ${arg_GTEST_MAIN} "${arg_LABELS}"
                   ${arg_UNIT_TESTS})
  endif()

  # Recorded sessions: each sessions/NAME.in with its NAME.out (and
  # NAME.rolls or NAME.seed for a session that fights) is one test; where
  # lines may end in "\r\n", the same session so written is another, and so
  # on for the files that Windows writes.
  file(GLOB inputs CONFIGURE_DEPENDS ${dir}/sessions/*.in)
  set(line_ends lf)
  if(arg_CRLF_SESSIONS)
    list(APPEND line_ends crlf)
  endif()
  if(arg_WINDOWS_TEXT_SESSIONS)
    list(APPEND line_ends bom utf16)
  endif()
  foreach(input ${inputs})
    get_filename_component(name ${input} NAME_WE)
    foreach(ends ${line_ends})
      set(test session.${name})
      if(NOT ends STREQUAL lf)
        set(test session_${ends}.${name})
      endif()
      add_test(NAME ${test}
        COMMAND bash ${dir}/run_session.sh $<TARGET_FILE:kings-dungeon>
                $<TARGET_FILE:kings-dungeon-scripted> ${input})
      set_tests_properties(${test} PROPERTIES TIMEOUT ${arg_TIMEOUT}
        ENVIRONMENT "SESSION_LAUNCHER=${arg_LAUNCHER};SESSION_LINE_ENDS=${ends}"
        ${labelled})
    endforeach()
  endforeach()

  # Options, mistakes, the seed and write errors, through a script that runs
  # the program as this build runs its programs.
  set(game_command ${CMAKE_CURRENT_BINARY_DIR}/kings-dungeon-command)
  file(GENERATE OUTPUT ${game_command}
    CONTENT "#!/bin/sh\nexec ${arg_LAUNCHER} '$<TARGET_FILE:kings-dungeon>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                     GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  add_test(NAME command_line
    COMMAND bash ${dir}/command_line_test.sh ${game_command}
            ${PROJECT_VERSION} ${dir}/sessions ${arg_EDITION})
  math(EXPR command_line_timeout "${arg_TIMEOUT} * 2")
  set_tests_properties(command_line PROPERTIES TIMEOUT ${command_line_timeout}
                       ${labelled})
endfunction()

# The game's unit tests that need no terminal, with the edition's own (the
# further arguments), and the shipped dice against the C library's rand()
# where that is glibc's.
function(add_unit_tests dir library gtest_main labels)
  add_executable(unit_tests
    ${dir}/unit/CombatTest.cpp
    ${dir}/unit/CommandTest.cpp
    ${dir}/unit/CompletionTest.cpp
    ${dir}/unit/GameFileTest.cpp
    ${dir}/unit/GameFolderTest.cpp
    ${dir}/unit/GameTest.cpp
    ${dir}/unit/InventoryTest.cpp
    ${dir}/unit/KeptGameTest.cpp
    ${dir}/unit/LineRulesTest.cpp
    ${dir}/unit/MapTest.cpp
    ${dir}/unit/MovementTest.cpp
    ${dir}/unit/NativeGameTest.cpp
    ${dir}/unit/OptionsTest.cpp
    ${dir}/unit/PageJsonGameTest.cpp
    ${dir}/unit/PlaythroughTest.cpp
    ${dir}/unit/WordWrapTest.cpp
    ${dir}/unit/WorldTest.cpp
    ${ARGN})
  target_link_libraries(unit_tests PRIVATE test_support ${library} ${gtest_main})
  add_executable(dice_tests ${dir}/unit/DiceTest.cpp)
  target_link_libraries(dice_tests PRIVATE dungeon ${gtest_main})
  set(properties TIMEOUT 30)
  if(labels)
    list(APPEND properties LABELS "${labels}")
  endif()
  # Discovered when the tests run: a cross build cannot run its programs
  # while it builds.
  foreach(target unit_tests dice_tests)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST
                         DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
  endforeach()
endfunction()
