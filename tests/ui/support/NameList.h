#pragma once
// Checked-in lists of names, one a line; blank lines and lines starting with '#' are left out.
#include <fstream>
#include <string>
#include <vector>

inline std::vector<std::string> ReadNameList(const std::string& path)
{
    std::vector<std::string> names;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty() && line[0] != '#')
            names.push_back(line);
    }
    return names;
}

// The tests' own folder in the source tree (QORX_TEST_PANEL_DIR is its "panels" folder).
inline std::string TestSourceFile(const char* name)
{
    return std::string(QORX_TEST_PANEL_DIR) + "/../" + name;
}
