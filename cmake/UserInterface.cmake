# The user-interface library, the executable and the tests that need panels.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets UiTools PrintSupport Test)
find_package(QCustomPlotQt6 REQUIRED)
set(CMAKE_AUTOMOC ON)

# Control identifiers are generated from the panel files by a host tool built first, so a misspelt
# control fails the build. The tool is not part of the library.
list(FILTER QORX_UI_SOURCES EXCLUDE REGEX "/platform/ui/tools/")
add_executable(qorx_panel_id_generator ${CMAKE_SOURCE_DIR}/platform/ui/tools/PanelIdGenerator.cpp)
target_link_libraries(qorx_panel_id_generator PRIVATE Qt6::Core)

set(QORX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
function(qorx_generate_panel_ids target panels_dir header)
  file(GLOB_RECURSE ui_files CONFIGURE_DEPENDS ${panels_dir}/*.ui)
  add_custom_command(OUTPUT ${QORX_GENERATED_DIR}/${header}
    COMMAND qorx_panel_id_generator ${panels_dir} ${QORX_GENERATED_DIR}/${header}
    DEPENDS qorx_panel_id_generator ${ui_files}
    COMMENT "Generating ${header} from ${panels_dir}"
    VERBATIM)
  add_custom_target(${target} DEPENDS ${QORX_GENERATED_DIR}/${header})
endfunction()

qorx_generate_panel_ids(qorx_panel_ids ${CMAKE_SOURCE_DIR}/panels PanelIds.h)
qorx_generate_panel_ids(qorx_test_panel_ids ${CMAKE_SOURCE_DIR}/tests/ui/panels TestPanelIds.h)

add_library(qorx_ui STATIC ${QORX_UI_SOURCES})
find_package(X11 REQUIRED)
target_link_libraries(qorx_ui PUBLIC qorx_core Qt6::Widgets Qt6::UiTools Qt6::PrintSupport QCustomPlotQt6::QCustomPlotQt6
  X11::X11 X11::Xrandr)
target_include_directories(qorx_ui PUBLIC ${QORX_GENERATED_DIR})
add_dependencies(qorx_ui qorx_panel_ids)

# Panel, language and help files are found beside the executable, never in the working directory.
set(QORX_COPY_BESIDE)
foreach(dir IN ITEMS panels lang)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir})
    list(APPEND QORX_COPY_BESIDE COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_BINARY_DIR}/${dir})
  endif()
endforeach()
# The help files lie beside the executable itself, where the Help items open them.
list(APPEND QORX_COPY_BESIDE COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/help ${CMAKE_BINARY_DIR})
add_custom_target(qorx_copy_panels ${QORX_COPY_BESIDE}
  COMMENT "Copying panels and language files beside the executable"
  VERBATIM)

add_executable(QorxPowerControlSoft ${CMAKE_SOURCE_DIR}/ui/QorxPowerControlSoft.cpp)
target_link_libraries(QorxPowerControlSoft PRIVATE qorx_ui)
set_target_properties(QorxPowerControlSoft PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(QorxPowerControlSoft qorx_panel_ids qorx_copy_panels)

qorx_add_tests(ui qorx_ui "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/ui/screen.json")

# Tests of the services use their own small panel set; tests of the program's panels find the copied
# panels beside the test executables, which are built into the same folder as the program.
file(GLOB QORX_UI_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/ui/*_test.cpp)
foreach(src IN LISTS QORX_UI_TESTS)
  get_filename_component(name ${src} NAME_WE)
  add_dependencies(${name} qorx_test_panel_ids qorx_copy_panels)
  target_link_libraries(${name} PRIVATE Qt6::Test)
  target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/ui/support/UnansweredPopups.cpp)
  target_compile_definitions(${name} PRIVATE QORX_TEST_PANEL_DIR="${CMAKE_SOURCE_DIR}/tests/ui/panels")
endforeach()

# The start-up test also runs the program itself as a separate process.
if(TARGET startup_test)
  target_compile_definitions(startup_test PRIVATE QORX_EXECUTABLE="$<TARGET_FILE:QorxPowerControlSoft>")
  add_dependencies(startup_test QorxPowerControlSoft)
endif()

# Pictures of the program for a look by eye (scripts/screenshots.sh); built on demand, never by ctest.
add_executable(qorx_screens EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/tests/tools/ScreenshotDriver.cpp)
target_link_libraries(qorx_screens PRIVATE qorx_ui qorx_sim Qt6::Test)
add_dependencies(qorx_screens qorx_panel_ids qorx_copy_panels)
