// The setting files: one kind per extension, each marked by its type code in section "FileInfo".
//
// Writers merge into a file already at the path (its other sections and tags stay) and return 1
// when the file now holds the kind's values, 0 when it was not written: a failed write leaves the
// old file as it was, and a file at the path that cannot be read is left alone rather than losing
// what it holds. Readers return 1 when the file was of their kind and was read, then range-checked
// for the model in force; 0 when it was missing (the kind's records then hold their defaults) or
// of another kind (nothing changed). The operations on one group or step refuse an index outside
// the record with 0, reading or writing nothing.
#pragma once

#include <cstdint>
#include <string>

constexpr int32_t FILE_TYPE_QZ_NOR_ALL = 64;
constexpr int32_t FILE_TYPE_QZ_NOR_ONE = 65;
constexpr int32_t FILE_TYPE_ZJ_NOR_ALL = 80;
constexpr int32_t FILE_TYPE_ZJ_NOR_ONE = 81;
constexpr int32_t FILE_TYPE_STEP_ALL = 82;
constexpr int32_t FILE_TYPE_LIST_ALL = 83;
constexpr int32_t FILE_TYPE_LIST_ONE = 84;
constexpr int32_t FILE_TYPE_RAMP_ALL = 85;
constexpr int32_t FILE_TYPE_RAMP_ONE = 86;
constexpr int32_t FILE_TYPE_CROSS_ALL = 87;
constexpr int32_t FILE_TYPE_CROSS_ONE = 88;
constexpr int32_t FILE_TYPE_THD_ALL = 89;
constexpr int32_t FILE_TYPE_THD_ONE = 90;
constexpr int32_t FILE_TYPE_SOFT_SET = 128;

// The extension of each kind; the operations take any path and neither test nor add it.
constexpr const char* FILE_EXT_QZ_NOR_ALL = ".QZNorAll";
constexpr const char* FILE_EXT_QZ_NOR_ONE = ".QZNorOne";
constexpr const char* FILE_EXT_ZJ_NOR_ALL = ".ZJNorAll";
constexpr const char* FILE_EXT_ZJ_NOR_ONE = ".ZJNorOne";
constexpr const char* FILE_EXT_STEP_ALL = ".StepAll";
constexpr const char* FILE_EXT_LIST_ALL = ".ListAll";
constexpr const char* FILE_EXT_LIST_ONE = ".ListOne";
constexpr const char* FILE_EXT_RAMP_ALL = ".RampAll";
constexpr const char* FILE_EXT_RAMP_ONE = ".RampOne";
constexpr const char* FILE_EXT_CROSS_ALL = ".CrossAll";
constexpr const char* FILE_EXT_CROSS_ONE = ".CrossOne";
constexpr const char* FILE_EXT_THD_ALL = ".THDAll";
constexpr const char* FILE_EXT_THD_ONE = ".THDOne";

// Why the last write that returned 0 wrote nothing, where it is known, for the operator who asked
// for the save; SETTING_WRITE_DONE after one that returned 1. Kept like errno, beside the results.
enum SettingWriteFailure : int32_t {
    SETTING_WRITE_DONE,
    SETTING_WRITE_UNREADABLE,      // a file at the path cannot be read, so it cannot be merged into
    SETTING_WRITE_TOO_LARGE,       // a file at the path is, or with the kind's values would be, larger
                                   // than a setting file can be
    SETTING_WRITE_PROTECTED,       // the file at the path is read-only or not a regular file
    SETTING_WRITE_FOLDER_REFUSED,  // no file can be made in its folder: missing or write-protected
    SETTING_WRITE_DISK_FULL,       // the disk or the operator's quota is full
    SETTING_WRITE_LINK_LOOP,       // the path is a link that leads round and names no file
    SETTING_WRITE_ERROR,           // any other failure
};
SettingWriteFailure SettingFileWriteFailure();

int32_t FileWriteNormalQZAll(const std::string& path);
int32_t FileReadNormalQZAll(const std::string& path);
int32_t FileWriteNormalQZOne(const std::string& path, int32_t group);
int32_t FileReadNormalQZOne(const std::string& path, int32_t group);
int32_t FileWriteNormalZJAll(const std::string& path);
int32_t FileReadNormalZJAll(const std::string& path);
int32_t FileWriteNormalZJOne(const std::string& path, int32_t group);
int32_t FileReadNormalZJOne(const std::string& path, int32_t group);

int32_t FileWriteStep(const std::string& path);
int32_t FileReadStep(const std::string& path);
int32_t FileWriteListAll(const std::string& path);
int32_t FileReadListAll(const std::string& path);
int32_t FileWriteListOne(const std::string& path, int32_t step);
int32_t FileReadListOne(const std::string& path, int32_t step);
int32_t FileWriteRampAll(const std::string& path);
int32_t FileReadRampAll(const std::string& path);
int32_t FileWriteRampOne(const std::string& path, int32_t step);
int32_t FileReadRampOne(const std::string& path, int32_t step);
int32_t FileWriteCrossAll(const std::string& path);
int32_t FileReadCrossAll(const std::string& path);
int32_t FileWriteCrossOne(const std::string& path, int32_t step);
int32_t FileReadCrossOne(const std::string& path, int32_t step);

int32_t FileWriteTHDAll(const std::string& path);
int32_t FileReadTHDAll(const std::string& path);
int32_t FileWriteTHDOne(const std::string& path, int32_t group);
int32_t FileReadTHDOne(const std::string& path, int32_t group);
