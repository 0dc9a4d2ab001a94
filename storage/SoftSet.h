// The program's own settings file: the model in force, the interface language and the
// communication settings.
#pragma once

#include <cstdint>
#include <string>

// In the working directory, beside the operator's other files.
constexpr const char* SOFT_SET_FILE = "Set.Dat";

// Merges the twelve settings into the file at the path; returns 1 when written, 0 when not (the
// old file then stays as it was). A file that the last read found there but could not load is
// replaced whole instead: nothing of it can be kept, and left alone it would never again hold the
// settings of a run.
int32_t FileWriteSoftSet(const std::string& path);

// 1 when the file was a program settings file and was read. Whatever the file, the communication
// settings end within their ranges; the model and the language are taken as read.
int32_t FileReadSoftSet(const std::string& path);

// Why the last read could not load a file that stands at its path (INI_ERR_TOO_LARGE, or another
// INI_ERR_* code when it could not be opened or read); 0 when it could, when there was none, or once
// a write has replaced it.
int32_t SoftSetUnreadable();
