// INI text documents: the layout of the setting files, "Set.Dat" and the language files.
//
// A document keeps sections and tags in the order they were first created; putting a tag that
// exists replaces its value in place. Look-ups ignore letter case and blanks around names. Files
// are written as "[Section]" and "Tag = Value" lines with CR LF ends, each section followed by an
// empty line, and always through a temporary file renamed over the target, so a crash or a full
// disk leaves either the old file or the new one, never half of one. A tag line read from a file
// is written back as it was, with a CR LF end, until its tag is put.
//
// Operations return 0 (or more) on success and a negative code on failure, like the rest of the
// platform layer; the look-ups return 1 when found and 0 when absent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class IniDocument;
struct IniDocumentDelete {
    void operator()(IniDocument* text) const;
};
using IniText = std::unique_ptr<IniDocument, IniDocumentDelete>;

constexpr int INI_ERR_OPEN = -1;       // the file cannot be opened or is not a regular file
constexpr int INI_ERR_TOO_LARGE = -2;  // larger than any file of ours can be
constexpr int INI_ERR_READ = -3;
constexpr int INI_ERR_WRITE = -4;    // nothing replaced: the file at the path is as it was
constexpr int INI_ERR_INVALID = -5;  // a name or value that the text layout cannot hold
constexpr int INI_ERR_NO_TEXT = -6;  // the document was never created or was disposed

// A reader keeps this much of a line and drops the rest.
constexpr std::size_t INI_MAX_LINE = 255;
// Longer values are written as tags "<Tag> Line0001", "<Tag> Line0002", ... of this many bytes.
constexpr std::size_t INI_MAX_VALUE_PER_LINE = 80;
// Files beyond this size are refused unread; ours stay far below it.
constexpr std::size_t INI_MAX_FILE_BYTES = 1u << 20;

IniText Ini_New();
// Releases the document; safe on one already released.
void Ini_Dispose(IniText& text);

// Adds the file's sections and tags to the document, as puts would.
int Ini_ReadFromFile(IniText& text, const std::string& path);
// Replaces the file at the path as a whole, or leaves it untouched and returns INI_ERR_WRITE, errno
// saying why as ReplaceWholeFile leaves it, or INI_ERR_TOO_LARGE for a text larger than a reader takes.
int Ini_WriteToFile(const IniText& text, const std::string& path);

// Parses text in the file layout, after a leading UTF-8 byte-order mark if there is one; what
// Ini_ReadFromFile does after reading the bytes.
int Ini_ReadFromText(IniText& text, std::string_view bytes);
// The exact bytes Ini_WriteToFile writes.
std::string Ini_WriteToText(const IniText& text);

int Ini_PutInt(IniText& text, std::string_view section, std::string_view tag, int32_t value);
int Ini_PutRawString(IniText& text, std::string_view section, std::string_view tag, std::string_view value);

// 1 and the value when the tag holds a whole decimal number within int32; 0 otherwise.
int Ini_GetInt(const IniText& text, std::string_view section, std::string_view tag, int32_t* value);
// 1 when found: copies at most size - 1 bytes and a terminating NUL; 0 when absent.
int Ini_GetRawStringIntoBuffer(const IniText& text, std::string_view section, std::string_view tag,
                               char* buffer, std::size_t size);
std::optional<std::string> Ini_GetRawString(const IniText& text, std::string_view section,
                                            std::string_view tag);

int Ini_NumberOfSections(const IniText& text);
