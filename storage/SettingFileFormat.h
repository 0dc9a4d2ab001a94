// What every setting file shares: the "FileInfo" type code, the merging writer, the reader that
// checks the type, and tables that tie record fields to their tags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

constexpr const char* SETTING_VALUE_SECTION = "Value";

// The tag of one field of a record.
template <typename Record>
struct FieldTag {
    const char* tag;
    int32_t Record::*field;
};

// Puts the fields in table order, each under its tag followed by the suffix (a phase letter).
template <typename Record, std::size_t N>
void SettingPutFields(IniText& text, const std::string& section, const Record& record,
                      const FieldTag<Record> (&tags)[N], std::string_view suffix = {})
{
    for (const FieldTag<Record>& entry : tags)
        Ini_PutInt(text, section, std::string(entry.tag).append(suffix), record.*entry.field);
}

// Reads the fields; an absent tag or one that is not a whole number leaves its field as it was.
template <typename Record, std::size_t N>
void SettingGetFields(const IniText& text, const std::string& section, Record& record,
                      const FieldTag<Record> (&tags)[N], std::string_view suffix = {})
{
    for (const FieldTag<Record>& entry : tags)
        Ini_GetInt(text, section, std::string(entry.tag).append(suffix), &(record.*entry.field));
}

// "G7Value" for digits 1, "G07Value" for digits 2.
std::string SettingGroupSection(int32_t index, int32_t digits);

// Loads the file at the path, keeps what it holds, marks it with the type, lets putRecords put the
// kind's tags and writes it back whole. Returns 1: a failed write is not reported, and it leaves
// the file at the path as it was.
int32_t SettingFileWrite(const std::string& path, int32_t type,
                         const std::function<void(IniText&)>& putRecords);

// True when the file at the path loads and holds this type in "FileInfo".
bool SettingFileLoadOfType(const std::string& path, int32_t type, IniText& text);

// A missing file: setDefaults, result 0. A file of another type or none: nothing, result 0.
// Otherwise getRecords, then check (for the model in force), result 1.
int32_t SettingFileRead(const std::string& path, int32_t type, const std::function<void()>& setDefaults,
                        const std::function<void(const IniText&)>& getRecords,
                        const std::function<void()>& check);

// The check of a kind for each of the models 18 to 23, given the group or step read; an empty
// entry, like a model outside 18..23, leaves the values as read.
using ModelCheck = int32_t (*)(int32_t index);
constexpr std::size_t MODEL_CHECK_COUNT = 6;
void SettingRunModelCheck(const ModelCheck (&checks)[MODEL_CHECK_COUNT], int32_t index);
