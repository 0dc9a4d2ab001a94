// The program's own settings file: the model in force, the interface language and the
// communication settings.
#pragma once

#include <cstdint>
#include <string>

// In the working directory, beside the operator's other files.
constexpr const char* SOFT_SET_FILE = "Set.Dat";

// Merges the twelve settings into the file at the path; returns 1 when written, 0 when not (the
// old file then stays as it was).
int32_t FileWriteSoftSet(const std::string& path);

// 1 when the file was a program settings file and was read. Whatever the file, the communication
// settings end within their ranges; the model and the language are taken as read.
int32_t FileReadSoftSet(const std::string& path);
