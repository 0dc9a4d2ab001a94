# The user-interface library, the executable and the tests that need panels.
find_package(Qt6 REQUIRED COMPONENTS Core Gui Widgets UiTools PrintSupport)
find_package(QCustomPlotQt6 REQUIRED)
set(CMAKE_AUTOMOC ON)

add_library(qorx_ui STATIC ${QORX_UI_SOURCES})
target_link_libraries(qorx_ui PUBLIC qorx_core Qt6::Widgets Qt6::UiTools Qt6::PrintSupport QCustomPlotQt6::QCustomPlotQt6)

add_executable(QorxPowerControlSoft ${CMAKE_SOURCE_DIR}/ui/QorxPowerControlSoft.cpp)
target_link_libraries(QorxPowerControlSoft PRIVATE qorx_ui)

qorx_add_tests(ui qorx_ui "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_SOURCE_DIR}/tests/ui/screen.json")
