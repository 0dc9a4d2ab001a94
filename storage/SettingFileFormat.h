// What every setting file shares: the "FileInfo" type code, the layout of each kind that both its
// writer and its reader walk (so the two cannot drift apart), the merging writer, and the reader
// that checks the type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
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

// Receives each field of a layout in file order: its section, its tag and its place in the records.
using SettingVisit = std::function<void(const std::string& section, const std::string& tag, int32_t& value)>;

// Visits the fields of a record in table order, each under its tag followed by the suffix (a phase
// letter).
template <typename Record, std::size_t N>
void SettingVisitFields(Record& record, const FieldTag<Record> (&tags)[N], const std::string& section,
                        const SettingVisit& visit, std::string_view suffix = {})
{
    for (const FieldTag<Record>& entry : tags)
        visit(section, std::string(entry.tag).append(suffix), record.*entry.field);
}

// How a block of a layout places its records in sections.
enum class SettingSections {
    LONE,      // a record of its own, in the section "Value"
    CHOSEN,    // the one record of the array that the caller chooses by its index, in "Value"
    NUMBERED,  // every record of the array, record i in the section "G<i>Value"
};

// One run of sections of a layout: the records of one array, or a lone record.
struct SettingBlock {
    SettingSections sections = SettingSections::LONE;
    // How many records the array holds; a chosen index must lie below it.
    int32_t records = 1;
    // Digits of the index in a numbered section's name.
    int32_t digits = 0;
    // Visits the fields of record i under the given section.
    void (*fields)(int32_t record, const std::string& section, const SettingVisit& visit) = nullptr;
};

// A kind of setting file: its type code and its blocks in file order, and for its reader the
// defaults of what it covers and the range check that follows a read.
struct SettingKind {
    int32_t type = 0;
    std::span<const SettingBlock> blocks;
    int32_t (*setDefaults)(int32_t index) = nullptr;
    void (*check)(int32_t index) = nullptr;
    // The reader gives what the file covers its defaults before it reads, so that an absent tag
    // reads as its default rather than as what was there before.
    bool defaultsBeforeRead = false;
};

// "G7Value" for digits 1, "G07Value" for digits 2.
std::string SettingGroupSection(int32_t index, int32_t digits);

// True when the index chooses a record of every chosen block; a kind without one takes any index.
bool SettingIndexValid(const SettingKind& kind, int32_t index);

// Visits every field of the kind in file order, the index choosing the record of a chosen block;
// nothing when the index is not valid.
void SettingWalk(const SettingKind& kind, int32_t index, const SettingVisit& visit);

// Reads the kind's fields from the document; an absent tag or one that is not a whole number
// leaves its field as it was.
void SettingGetFields(const IniText& text, const SettingKind& kind, int32_t index);

// Loads the file at the path, keeps what it holds, marks it with the kind's type, puts the kind's
// fields and writes it back whole. Returns 1 when the file now holds them; 0 when the index is not
// valid, when a file at the path cannot be read (writing would lose what it holds), when the whole
// would be larger than a reader takes, or when the write failed (the file at the path then stays as
// it was).
int32_t SettingFileWrite(const std::string& path, const SettingKind& kind, int32_t index);

// Puts the kind's fields, marked with its type, into a new document and writes it as the whole file
// at the path, whatever that file held. For a file that cannot be read, which the merging writer
// leaves alone. Returns 1 when written, 0 when not (the file then stays as it was).
int32_t SettingFileReplace(const std::string& path, const SettingKind& kind, int32_t index);

// True when the file at the path loads and holds this type in "FileInfo". `loaded`, when given,
// gets the result of the load (an INI_ERR_* code when it failed).
bool SettingFileLoadOfType(const std::string& path, int32_t type, IniText& text, int* loaded = nullptr);

// An index that is not valid: nothing, result 0. A missing file: the defaults, result 0. A file of
// another type or none: nothing, result 0. Otherwise the fields, then the check, result 1.
int32_t SettingFileRead(const std::string& path, const SettingKind& kind, int32_t index);
