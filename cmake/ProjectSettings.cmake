# project_settings: an interface library that every target of the project's
# own code links, carrying the compiler options that suit the compiler in use.

add_library(project_settings INTERFACE)

# Warnings, spelled for each compiler. Warnings as errors are for whoever
# builds to ask for (CI does, through CXXFLAGS).
target_compile_options(project_settings INTERFACE
  "$<$<CXX_COMPILER_ID:GNU,Clang,AppleClang>:-Wall;-Wextra;-Wpedantic;-Wconversion;-Wsign-conversion;-Wshadow;-Wold-style-cast;-Wnon-virtual-dtor;-Woverloaded-virtual>"
  "$<$<CXX_COMPILER_ID:MSVC>:/W4>")

# No folder of this machine inside what is built: the sources and the build
# are named relative to the source folder in the debug information and in
# __FILE__, so two builds of the same sources in different folders make the
# same bytes. (Not -ffile-prefix-map: that would also rename the paths that
# gcov's coverage data point to.)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  foreach(kind debug macro)
    target_compile_options(project_settings INTERFACE
      -f${kind}-prefix-map=${PROJECT_SOURCE_DIR}=.
      -f${kind}-prefix-map=${PROJECT_BINARY_DIR}=build)
  endforeach()
endif()

# The web edition is downloaded: small before fast, with no exceptions (the
# game throws none) and no run-time type information (it asks for none),
# optimised across files as it is linked.
if(EMSCRIPTEN)
  target_compile_options(project_settings INTERFACE -Oz -fno-exceptions
                         -fno-rtti -flto)
  target_link_options(project_settings INTERFACE -flto)
  # Its libc++ has the coroutines only as <experimental/coroutine>, which
  # its clang calls deprecated (Coroutines.h picks the header).
  include(CheckCXXCompilerFlag)
  check_cxx_compiler_flag(-Wdeprecated-experimental-coroutine
                          has_experimental_coroutine_warning)
  if(has_experimental_coroutine_warning)
    target_compile_options(project_settings INTERFACE
      -Wno-deprecated-experimental-coroutine)
  endif()
endif()

# Sanitizers for the whole build, e.g. -DSANITIZE=address,undefined.
set(SANITIZE "" CACHE STRING "Comma-separated sanitizers to build with")
if(SANITIZE)
  target_compile_options(project_settings INTERFACE
    -fsanitize=${SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(project_settings INTERFACE -fsanitize=${SANITIZE})
endif()

option(FUZZ "Build the libFuzzer target (clang only)" OFF)
if(FUZZ)
  # Coverage feedback for libFuzzer from all of the game's code.
  target_compile_options(project_settings INTERFACE -fsanitize=fuzzer-no-link)
  # clang 14 cannot assemble a coroutine built for that coverage and for
  # the check of calls through function pointers (-fsanitize=function, of
  # undefined) at once: "Cannot represent a difference across sections".
  # The sanitizers' own build (tools/sanitize.sh) keeps the check.
  if(SANITIZE MATCHES "undefined|function")
    target_compile_options(project_settings INTERFACE -fno-sanitize=function)
  endif()
endif()

# Hardened as Debian builds its packages: checked buffer functions wherever
# the compiler optimises, and relocations made read-only before main(). Only
# what the flags in use (a packager's CXXFLAGS and LDFLAGS) do not already
# say, and only for ELF targets: MinGW's linker and Emscripten have neither.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
set(compile_flags "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${build_type}}")
set(link_flags "${CMAKE_EXE_LINKER_FLAGS} ${CMAKE_EXE_LINKER_FLAGS_${build_type}}")
if(NOT SANITIZE AND NOT FUZZ AND NOT EMSCRIPTEN AND NOT WIN32
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  if(NOT compile_flags MATCHES "_FORTIFY_SOURCE")
    target_compile_definitions(project_settings INTERFACE
      $<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  if(NOT link_flags MATCHES "relro")
    target_link_options(project_settings INTERFACE LINKER:-z,relro)
  endif()
  if(NOT link_flags MATCHES "-z,now|-z now|-znow")
    target_link_options(project_settings INTERFACE LINKER:-z,now)
  endif()
endif()
