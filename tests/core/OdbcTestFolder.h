// The data sources of a test program in a temporary folder (ODBCSYSINI, ODBCINI), never in the
// user's ~/.odbc.ini. The driver manager reads ODBCINI once a process, so the folder serves the
// whole program while each test has a working folder of its own.
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "tests/core/TempWorkFolder.h"

class OdbcTestFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        WriteBytes(folder.path() + "/odbcinst.ini",
                   "[SQLite3]\nDescription=SQLite3 ODBC Driver\nDriver=libsqlite3odbc.so\n");
        setenv("ODBCSYSINI", folder.path().c_str(), 1);
        setenv("ODBCINI", OdbcIni().c_str(), 1);
    }
    static std::string OdbcIni() { return folder.path() + "/odbc.ini"; }

private:
    static inline TempWorkFolder folder;
};
