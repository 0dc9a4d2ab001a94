# The measurement database goes through unixODBC: the driver manager and its installer library.
find_library(QORX_ODBC_LIBRARY odbc REQUIRED)
find_library(QORX_ODBCINST_LIBRARY odbcinst REQUIRED)
target_link_libraries(qorx_core PUBLIC ${QORX_ODBC_LIBRARY} ${QORX_ODBCINST_LIBRARY})
# The CSV export reads the embedded SQLite file through SQLite's own interface (see MeasureDatabase).
find_package(SQLite3 REQUIRED)
target_link_libraries(qorx_core PUBLIC SQLite::SQLite3)
