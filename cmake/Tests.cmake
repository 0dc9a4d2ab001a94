# The tests (ctest) and the benchmarks (run by hand, bench/run.sh; never by ctest).
enable_testing()
find_package(GTest REQUIRED)
find_package(Qt6 REQUIRED COMPONENTS Test)

# Under the sanitizers every finding fails its test; Qt's and the system libraries' own leaks are not ours.
set(QORX_SANITIZER_ENV)
if(QORX_SANITIZE)
  set(QORX_SANITIZER_ENV
    "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:suppressions=${CMAKE_SOURCE_DIR}/tests/asan-suppressions.txt"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan-suppressions.txt:print_suppressions=0")
endif()

# Tests register their data sources in a folder of the build, never in the user's ~/.odbc.ini.
set(QORX_TEST_ODBC_DIR ${CMAKE_BINARY_DIR}/test-odbc)
file(MAKE_DIRECTORY ${QORX_TEST_ODBC_DIR})

# A test's time-out catches a hang; it is no speed limit. With every core of the machine busy with other
# work a test takes several times its idle time, and a sanitized one several times that again (the
# start-up test, which runs the program a dozen times, took 56 s of a minute so).
if(QORX_SANITIZE)
  set(QORX_TEST_TIMEOUT 300)
else()
  set(QORX_TEST_TIMEOUT 120)
endif()

# One executable and one test per tests/<DIR>/*_test.cpp. No test declares a Qt object, so none runs the
# meta-object compiler.
function(qorx_add_tests)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "DIR" "LIBS;ENV")
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${arg_DIR}/*_test.cpp)
  foreach(src IN LISTS tests)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${name} PRIVATE ${arg_LIBS} qorx_sim GTest::gtest GTest::gtest_main GTest::gmock)
    # A test's own code runs once: the optimiser took most of its compile time and gained nothing, and a
    # failure's backtrace needs no more than line tables. The code under test is built as the program is.
    target_compile_options(${name} PRIVATE -O0 -g1)
    # The sanitized build runs several times slower: its tests' wall-clock bounds leave more slack
    # (tests/core/BusyMachine.h).
    if(QORX_SANITIZE)
      target_compile_definitions(${name} PRIVATE QORX_SANITIZED)
    endif()
    add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${QORX_TEST_TIMEOUT})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT
      "ODBCINI=${QORX_TEST_ODBC_DIR}/odbc.ini;${QORX_SANITIZER_ENV};${arg_ENV}")
  endforeach()
endfunction()

qorx_add_tests(DIR core LIBS qorx_core)
# The language-text tests also check the language files the program ships.
target_compile_definitions(language_texts_test PRIVATE QORX_LANG_DIR="${CMAKE_SOURCE_DIR}/lang")

# The tests of the services use their own small panel set, compiled in like the program's panels.
qorx_compile_panels(QORX_TEST_PANEL_FORMS qorx_test_panel_ids TestPanelIds.h ${CMAKE_SOURCE_DIR}/tests/ui/panels)
add_library(qorx_test_panels STATIC ${QORX_TEST_PANEL_FORMS})
target_link_libraries(qorx_test_panels PUBLIC qorx_ui)
add_dependencies(qorx_test_panels qorx_test_panel_ids)

# A pop-up that no test answers fails its test at once instead of blocking it.
add_library(qorx_unanswered_popups OBJECT ${CMAKE_SOURCE_DIR}/tests/ui/support/UnansweredPopups.cpp)
target_link_libraries(qorx_unanswered_popups PRIVATE qorx_ui GTest::gtest)
target_compile_options(qorx_unanswered_popups PRIVATE -O0)
set_target_properties(qorx_unanswered_popups PROPERTIES AUTOMOC OFF)

qorx_add_tests(DIR ui LIBS qorx_test_panels Qt6::Test qorx_unanswered_popups
  ENV "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/ui/screen.json")

# The longest tests start first, so that a run does not end waiting on one that was started last.
set_tests_properties(startup_test session_signals_test display_loss_test wayland_session_test list_ramp_program_e2e_test settingfiles_test language_panels_test panel_roles_test
  measure_record_page_test codec_fuzz_test PROPERTIES COST 10)

# Pop-ups must fit the smallest screen the program supports as well.
add_test(NAME popup_geometry_test_1024x768 COMMAND popup_geometry_test WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(popup_geometry_test_1024x768 PROPERTIES TIMEOUT ${QORX_TEST_TIMEOUT} ENVIRONMENT
  "ODBCINI=${QORX_TEST_ODBC_DIR}/odbc.ini;${QORX_SANITIZER_ENV};QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/ui/screen-1024x768.json")

# The start-up test and the session tests (its signals, its display lost, a Wayland session) also run the
# program itself as a separate process.
foreach(test startup_test session_signals_test display_loss_test wayland_session_test)
  target_compile_definitions(${test} PRIVATE QORX_EXECUTABLE="$<TARGET_FILE:QorxPowerControlSoft>")
  add_dependencies(${test} QorxPowerControlSoft)
endforeach()

# The styles test compares a panel with the same file built by uic alone, its sheets set as it is built.
set_target_properties(uiservices_styles_test PROPERTIES
  AUTOUIC ON AUTOUIC_SEARCH_PATHS ${CMAKE_SOURCE_DIR}/tests/ui/panels/UiStyled)
# uic's own code is not ours to keep warning-free.
target_include_directories(uiservices_styles_test SYSTEM PRIVATE
  ${CMAKE_CURRENT_BINARY_DIR}/uiservices_styles_test_autogen/include)

# A panel file that names two objects alike fails the build: uic would rename one, and its control would
# silently lose its identifier.
add_test(NAME panel_form_generator_refuses_a_name_given_twice
  COMMAND qorx_panel_form_generator ${CMAKE_SOURCE_DIR}/tests/ui/bad_panels/Twice/TWICE_PANEL.ui
    ${CMAKE_CURRENT_BINARY_DIR}/twice/TWICE_PANEL.ui ${CMAKE_CURRENT_BINARY_DIR}/twice/TWICE_PANEL.cpp)
set_tests_properties(panel_form_generator_refuses_a_name_given_twice PROPERTIES
  TIMEOUT ${QORX_TEST_TIMEOUT} PASS_REGULAR_EXPRESSION "more than one object named TWICE_PANEL_TEXT")
# A styled area (a widget with a role and no role above it) takes the application's style sheet through
# uic's member for it: one whose name makes no member fails the build instead of losing its look.
add_test(NAME panel_form_generator_refuses_an_area_without_a_name
  COMMAND qorx_panel_form_generator ${CMAKE_SOURCE_DIR}/tests/ui/bad_panels/Area/AREA_PANEL.ui
    ${CMAKE_CURRENT_BINARY_DIR}/area/AREA_PANEL.ui ${CMAKE_CURRENT_BINARY_DIR}/area/AREA_PANEL.cpp)
set_tests_properties(panel_form_generator_refuses_an_area_without_a_name PROPERTIES
  TIMEOUT ${QORX_TEST_TIMEOUT} PASS_REGULAR_EXPRESSION "a widget with a role needs a C\\+\\+ name: settings area\n")

# Pictures of the program for a look by eye (scripts/screenshots.sh); built on demand, never by ctest.
add_executable(qorx_screens EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/tools/ScreenshotDriver.cpp)
target_link_libraries(qorx_screens PRIVATE qorx_ui qorx_sim Qt6::Test)
add_dependencies(qorx_screens qorx_files_beside)

# Each folder includes only folders on its floor or below, and no unit includes, through others, a unit
# that includes it back: each can be read, tested and moved on its own.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME include_floors_and_circles
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/check_includes.py ${CMAKE_SOURCE_DIR})
set_tests_properties(include_floors_and_circles PROPERTIES TIMEOUT ${QORX_TEST_TIMEOUT})

if(QORX_BENCHMARKS)
  file(GLOB QORX_BENCHES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/bench/*_bench.cpp)
  foreach(src IN LISTS QORX_BENCHES)
    get_filename_component(name ${src} NAME_WE)
    add_executable(${name} ${src})
    if(name MATCHES "^ui_")
      target_link_libraries(${name} PRIVATE qorx_ui qorx_sim)
    else()
      target_link_libraries(${name} PRIVATE qorx_core qorx_sim)
    endif()
  endforeach()
endif()
