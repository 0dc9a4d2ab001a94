# The user-interface library with the panels compiled in, the program, and what is installed beside it.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets PrintSupport)
find_package(QCustomPlotQt6 REQUIRED)
find_package(X11 REQUIRED)
find_package(Fontconfig REQUIRED)
set(CMAKE_AUTOMOC ON)

# Host tools that turn panel files into code; not part of the program.
add_executable(qorx_panel_id_generator ${CMAKE_SOURCE_DIR}/platform/ui/tools/PanelIdGenerator.cpp)
add_executable(qorx_panel_form_generator ${CMAKE_SOURCE_DIR}/platform/ui/tools/PanelFormGenerator.cpp)
foreach(tool IN ITEMS qorx_panel_id_generator qorx_panel_form_generator)
  target_link_libraries(${tool} PRIVATE Qt6::Core)
endforeach()

set(QORX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

# Compiles the panel files <panels_dir>/<File>/<PANEL>.ui: one unit per panel (its style sheets lifted out
# by the form generator, then uic, texts taken as written), and one header of identifiers per panel file,
# <File>Ids.h, which registers the file's panels' builders; a source includes the headers of the files
# it uses, so a panel edit recompiles only those sources. <ids_header> includes every one of them, for
# code that goes through all panels. The custom target <ids_target> makes the headers; the units are
# returned in <out>, for the library that holds them.
function(qorx_compile_panels out ids_target ids_header panels_dir)
  file(GLOB ui_files CONFIGURE_DEPENDS ${panels_dir}/*/*.ui)
  set(forms_dir ${QORX_GENERATED_DIR}/${ids_target})
  set(sources)
  set(folders)
  foreach(ui IN LISTS ui_files)
    get_filename_component(panel ${ui} NAME_WE)
    get_filename_component(folder ${ui} DIRECTORY)
    get_filename_component(file ${folder} NAME)
    set(form ${forms_dir}/${file}_${panel})
    add_custom_command(OUTPUT ${form}.ui ${form}.cpp
      COMMAND qorx_panel_form_generator ${ui} ${form}.ui ${form}.cpp
      DEPENDS qorx_panel_form_generator ${ui}
      COMMENT "Preparing panel ${file}/${panel}"
      VERBATIM)
    add_custom_command(OUTPUT ${forms_dir}/ui_${file}_${panel}.h
      COMMAND Qt6::uic --no-autoconnection --tr QorxPanelText -o ${forms_dir}/ui_${file}_${panel}.h ${form}.ui
      DEPENDS Qt6::uic ${form}.ui
      VERBATIM)
    list(APPEND sources ${form}.cpp ${forms_dir}/ui_${file}_${panel}.h)
    list(APPEND folders ${folder})
  endforeach()
  # Straight-line code run once per panel: the optimiser would take minutes over it and gain nothing.
  # It is uic's widget construction, no code of ours: under the sanitizers its thousands of locals took
  # four times as long to instrument as to compile, and the run-time still checks every allocation it makes.
  set(options -O0 -g0)
  if(QORX_SANITIZE)
    list(APPEND options -fno-sanitize=all)
  endif()
  set_source_files_properties(${sources} PROPERTIES SKIP_AUTOGEN ON COMPILE_OPTIONS "${options}")
  # A file's block of values is its place among the panel files. The generator leaves a header that
  # would not change untouched, and the stamp records the run, so a panel edit that keeps every name
  # recompiles nothing.
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  file(MAKE_DIRECTORY ${forms_dir})
  set(stamps)
  set(includes)
  set(block 0)
  foreach(folder IN LISTS folders)
    get_filename_component(file ${folder} NAME)
    file(GLOB file_uis CONFIGURE_DEPENDS ${folder}/*.ui)
    set(header ${QORX_GENERATED_DIR}/${file}Ids.h)
    add_custom_command(OUTPUT ${forms_dir}/${file}Ids.stamp
      BYPRODUCTS ${header}
      COMMAND qorx_panel_id_generator ${folder} ${block} ${header}
      COMMAND ${CMAKE_COMMAND} -E touch ${forms_dir}/${file}Ids.stamp
      DEPENDS qorx_panel_id_generator ${file_uis}
      COMMENT "Generating ${file}Ids.h"
      VERBATIM)
    list(APPEND stamps ${forms_dir}/${file}Ids.stamp)
    string(APPEND includes "#include \"${file}Ids.h\"\n")
    math(EXPR block "${block} + 1")
  endforeach()
  file(CONFIGURE OUTPUT ${QORX_GENERATED_DIR}/${ids_header}
    CONTENT "#pragma once\n// Generated from the list of panel files; do not edit.\n${includes}" @ONLY)
  add_custom_target(${ids_target} DEPENDS ${stamps})
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

qorx_sources(QORX_UI_SOURCES ${QORX_UI_DIRS})
list(REMOVE_ITEM QORX_UI_SOURCES ${CMAKE_SOURCE_DIR}/ui/QorxPowerControlSoft.cpp)
qorx_compile_panels(QORX_PANEL_FORMS qorx_panel_ids PanelIds.h ${CMAKE_SOURCE_DIR}/panels)

add_library(qorx_ui STATIC ${QORX_UI_SOURCES} ${QORX_PANEL_FORMS})
target_link_libraries(qorx_ui PUBLIC qorx_core Qt6::Widgets Qt6::PrintSupport QCustomPlotQt6::QCustomPlotQt6
  X11::X11 X11::Xrandr X11::xcb Fontconfig::Fontconfig)
target_include_directories(qorx_ui PUBLIC ${QORX_GENERATED_DIR})
add_dependencies(qorx_ui qorx_panel_ids)
# The one style sheet of the panels, read from the resources at start-up.
qt_add_resources(qorx_ui qorx_application_style PREFIX / BASE ${CMAKE_SOURCE_DIR}/panels
  FILES ${CMAKE_SOURCE_DIR}/panels/Application.qss)

add_executable(QorxPowerControlSoft ${CMAKE_SOURCE_DIR}/ui/QorxPowerControlSoft.cpp)
target_link_libraries(QorxPowerControlSoft PRIVATE qorx_ui)
set_target_properties(QorxPowerControlSoft PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# Language files (lang/) and help files (help/) are found beside the executable, never in the working
# directory: the build copies them beside it as the install does. The globs notice files added later.
function(qorx_copy_beside out source_dir dest_dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${source_dir} ${source_dir}/*)
  set(copies)
  foreach(file IN LISTS files)
    add_custom_command(OUTPUT ${dest_dir}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source_dir}/${file} ${dest_dir}/${file}
      DEPENDS ${source_dir}/${file}
      VERBATIM)
    list(APPEND copies ${dest_dir}/${file})
  endforeach()
  set(${out} ${copies} PARENT_SCOPE)
endfunction()

qorx_copy_beside(QORX_LANG_COPIES ${CMAKE_SOURCE_DIR}/lang ${CMAKE_BINARY_DIR}/lang)
qorx_copy_beside(QORX_HELP_COPIES ${CMAKE_SOURCE_DIR}/help ${CMAKE_BINARY_DIR})
add_custom_target(qorx_files_beside ALL DEPENDS ${QORX_LANG_COPIES} ${QORX_HELP_COPIES})
add_dependencies(QorxPowerControlSoft qorx_files_beside)

# cmake --install build: the program in <prefix>, its language files in <prefix>/lang, its help files
# beside it.
if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX /opt/QorxPowerControlSoft CACHE PATH "Install folder" FORCE)
endif()
install(TARGETS QorxPowerControlSoft RUNTIME DESTINATION .)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/lang DESTINATION . OPTIONAL)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/help/ DESTINATION . OPTIONAL)
