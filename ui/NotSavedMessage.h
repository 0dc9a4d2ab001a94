// The one message of a setting-file save that wrote nothing, so that the operator never takes it for
// saved.
#pragma once

#include <cstdint>
#include <string>

#include "storage/SettingFiles.h"

// Nothing when written is 1 (a setting-file writer's result); otherwise tells the operator, in the
// interface language, that the file at the path was not saved and why, as far as the writer knows.
void TellIfNotSaved(int32_t written, const std::string& path);

// Why a file was not written, in the interface language.
const char* NotSavedReason(SettingWriteFailure failure);
