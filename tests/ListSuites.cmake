# Run after each link of a test binary: writes one ctest entry per GoogleTest suite the binary
# holds (a parameterised suite per instantiation, "Prefix/Suite"). Starting the binary once per
# suite instead of once per test keeps the process start-ups, Qt's included, to a few hundred.
#   cmake -D TEST_EXECUTABLE=... -D OUTPUT=... -D DISPLAY_TEST=ON|OFF -D SOURCE_DIR=... -D HOME_DIR=...
#         -P ListSuites.cmake
execute_process(COMMAND "${TEST_EXECUTABLE}" --gtest_list_tests
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} --gtest_list_tests failed (${result}):\n${errors}${listing}")
endif()

# Suites are the lines that start in column one and end in a full stop, with a
# "# TypeParam = ..." remark at most; the tests below them are indented. GoogleTest's own main()
# says so in a line of its own first.
string(REGEX REPLACE "\n[ \t][^\n]*" "" listing "\n${listing}")
string(REGEX REPLACE "  #[^\n]*" "" listing "${listing}")
string(REGEX MATCHALL "[^\n]+" suites "${listing}")

# The display tests share one X display and its focus: one at a time, with nothing else beside
# them. The others draw offscreen, also when the display is there. A suite that hangs (a reader
# blocked on a pipe) fails after five minutes; the slowest take seconds, under the sanitizers too.
# No test writes under the user's home, where Qt keeps its dialogs' history and settings: ctest
# gives them a home in the build folder (and each test binary's main() a private one of its own).
set(environment "HOME=${HOME_DIR};XDG_CONFIG_HOME=${HOME_DIR}/.config")
if(DISPLAY_TEST)
  set(properties "RUN_SERIAL TRUE TIMEOUT 300 ENVIRONMENT \"${environment}\"")
else()
  set(properties "TIMEOUT 300 ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;${environment}\"")
endif()

set(content "")
foreach(line IN LISTS suites)
  if(NOT line MATCHES "^([A-Za-z0-9_/]+)\\.$")
    continue()
  endif()
  set(suite ${CMAKE_MATCH_1})
  # A small-screen suite gets an 800 × 600 display of its own when the display tests run; it
  # skips itself on any other screen.
  set(command "[=[${TEST_EXECUTABLE}]=]")
  if(DISPLAY_TEST AND suite MATCHES "^SmallScreen")
    set(command "sh -c [=[exec \${SOLVARIN_DISPLAY_TESTS:+\"$0\" --screen 800x600} \"$@\"]=] "
                "[=[${SOURCE_DIR}/tools/with-x-display.sh]=] ${command}")
    string(REPLACE ";" "" command "${command}")
  endif()
  string(APPEND content
    "add_test([=[${suite}]=] ${command} [=[--gtest_filter=${suite}.*]=])\n"
    "set_tests_properties([=[${suite}]=] PROPERTIES ${properties})\n")
endforeach()
if(content STREQUAL "")
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no test")
endif()
file(WRITE "${OUTPUT}" "${content}")
