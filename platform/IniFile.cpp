/*
 * Holds an INI document as ordered sections, each an ordered list of tag entries, with maps from
 * lower-cased trimmed names to positions. Reading parses lines into it through Set and keeps each
 * line's raw text. Puts validate and trim names, split a long value into numbered continuation
 * tags and store them through Put, and gets join those parts back. Writing renders every section
 * and entry in order, raw lines as read and others in the house form, and hands the bytes to
 * ReplaceWholeFile.
 */
#include "platform/IniFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/WholeFile.h"

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kLineSuffix = " Line";
// Common text editors put it at the start of a file they save as UTF-8.
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
// Four digits in the continuation tags.
constexpr int kMaxValueLines = 9999;
// Leaves room in a 255-byte line for " = ", a value part and the " LineNNNN" suffix.
constexpr std::size_t kMaxTagLength = INI_MAX_LINE - INI_MAX_VALUE_PER_LINE - 3 - 9;
// Room for the two brackets, leaving 253 bytes of name.
constexpr std::size_t kMaxSectionLength = INI_MAX_LINE - 2;

std::string_view Trim(std::string_view text)
{
    // Only spaces and tabs are stripped; a text of blanks alone becomes empty.
    std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// Only ASCII letters are folded, so other bytes must match exactly; the key is trimmed as well, so
// " Path" and "PATH" share one key.
std::string Key(std::string_view name)
{
    std::string key(Trim(name));
    for (char& c : key)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return key;
}

std::string ContinuationTag(std::string_view tag, int line)
{
    char digits[5];
    std::snprintf(digits, sizeof digits, "%04d", line);
    return std::string(tag) + std::string(kLineSuffix) + digits;
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Position of the first CR or LF, or npos when there is none; a lone CR ends a line too.
std::size_t FindLineEnd(std::string_view text)
{
    auto end = std::find_if(text.begin(), text.end(), IsLineEnd);
    return end == text.end() ? std::string_view::npos : static_cast<std::size_t>(end - text.begin());
}

bool HasLineBreak(std::string_view text)
{
    return FindLineEnd(text) != std::string_view::npos;
}

bool IsBlank(char c)
{
    return kBlanks.find(c) != std::string_view::npos;
}

// A reader trims every value, so a part of a long value must neither begin nor end with a blank,
// or the joined value would lose it.
std::size_t NextPartLength(std::string_view rest)
{
    // The cut starts at 80 bytes, or all that is left, and moves back while the byte before it or
    // the byte right after it is a blank. With a blank only at index 80, the cut goes from 80 to
    // 79, so this part ends on a letter and the next one starts on a letter.
    std::size_t part = std::min(rest.size(), INI_MAX_VALUE_PER_LINE);
    std::size_t cut = part;
    while (cut > 1 && (IsBlank(rest[cut - 1]) || (cut < rest.size() && IsBlank(rest[cut]))))
        --cut;
    // When no cut above 1 avoids blanks, as in a long run of them, the full-length part is kept
    // and may begin or end with a blank.
    return cut > 1 ? cut : part;
}

// A value of up to 80 bytes stays a single part. The loop stops at 10000 parts, one more than can
// be numbered, so the caller can tell a value that is too long from one that fits.
std::vector<std::string> SplitValue(std::string_view value)
{
    if (value.size() <= INI_MAX_VALUE_PER_LINE)
        return {std::string(value)};
    std::vector<std::string> parts;
    while (!value.empty() && parts.size() <= static_cast<std::size_t>(kMaxValueLines)) {
        std::size_t part = NextPartLength(value);
        parts.emplace_back(value.substr(0, part));
        value.remove_prefix(part);
    }
    return parts;
}

// A ']' or a line break would end the header early; an empty name passes, is written as "[]" and
// reads back as the same empty name.
bool ValidSection(std::string_view name)
{
    return name.size() <= kMaxSectionLength && !HasLineBreak(name) &&
        name.find(']') == std::string_view::npos;
}

// Rules out what a reader would take as something else: an '=' would split the tag, a leading '['
// starts a section and a leading ';' a comment.
bool ValidTag(std::string_view tag)
{
    return !tag.empty() && tag.size() <= kMaxTagLength && !HasLineBreak(tag) &&
        tag.find('=') == std::string_view::npos && tag.front() != '[' && tag.front() != ';';
}

// from_chars takes a '-' but no '+', so one leading '+' is stripped here and "+-5" is refused.
// Blanks, trailing bytes and numbers out of int32 range fail: "+42" gives 42, while " 5" and "5x"
// give false and leave value untouched.
bool ParseInt32(std::string_view text, int32_t& value)
{
    bool plus = !text.empty() && text.front() == '+';
    if (plus)
        text.remove_prefix(1);
    if (text.empty() || !((text.front() == '-' && !plus) || (text.front() >= '0' && text.front() <= '9')))
        return false;
    int32_t parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed, 10);
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

}  // namespace

// Positions in the index maps point into the vectors, so every change that shifts entries must
// rebuild the section's map, as Put does through Reindex.
class IniDocument {
public:
    struct Entry {
        std::string tag;
        std::string value;
        // The line as a file held it, written back as it was until the tag is put: the house form
        // of a line near the 255 bytes a reader keeps may be longer than it, and lose the value's end.
        std::string line;
    };
    struct Section {
        std::string name;
        std::vector<Entry> entries;
        // Key of each entry's tag mapped to its place in entries.
        std::unordered_map<std::string, std::size_t> index;
    };

    const std::vector<Section>& sections() const { return sections_; }

    const Section* Find(std::string_view name) const
    {
        auto found = sectionIndex_.find(Key(name));
        // The pointer goes into sections_ and is valid only until a later added section makes the
        // vector reallocate.
        return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
    }

    static const Entry* FindTag(const Section& section, std::string_view tag)
    {
        auto found = section.index.find(Key(tag));
        return found == section.index.end() ? nullptr : &section.entries[found->second];
    }

    // A new section keeps its name trimmed, in the first spelling seen; later names that differ
    // only in case or surrounding blanks reach the same section.
    Section& FindOrAdd(std::string_view name)
    {
        std::string key = Key(name);
        auto found = sectionIndex_.find(key);
        if (found != sectionIndex_.end())
            return sections_[found->second];
        sectionIndex_.emplace(std::move(key), sections_.size());
        sections_.push_back(Section{std::string(Trim(name)), {}, {}});
        return sections_.back();
    }

    // Replaces the value in place, or appends the tag at the end of its section; the line it was
    // read from, if any, goes with it.
    static void Set(Section& section, std::string_view tag, std::string_view value,
                    std::string_view line = {})
    {
        std::string key = Key(tag);
        auto found = section.index.find(key);
        if (found != section.index.end()) {
            // The entry keeps its place and its first tag spelling; a put passes no line, so from
            // then on the entry is written in the house form.
            section.entries[found->second].value = value;
            section.entries[found->second].line = line;
            return;
        }
        section.index.emplace(std::move(key), section.entries.size());
        section.entries.push_back(Entry{std::string(Trim(tag)), std::string(value), std::string(line)});
    }

    // Puts a value given as its parts: one part is a plain tag, several are the numbered
    // continuation tags of a long value. Whatever the tag held before, in either form, goes, and
    // the new entries take the place of the first old one.
    static void Put(Section& section, std::string_view tag, const std::vector<std::string>& parts)
    {
        // The in-place path is taken only when no "Line0001" part exists; otherwise the old
        // continuation run has to go, so even a single part takes the slow path.
        if (parts.size() == 1 && !FindTag(section, ContinuationTag(tag, 1))) {
            Set(section, tag, parts.front());
            return;
        }
        std::vector<Entry> replacement;
        if (parts.size() == 1) {
            replacement.push_back(Entry{std::string(tag), parts.front(), {}});
        } else {
            for (std::size_t i = 0; i < parts.size(); ++i)
                replacement.push_back(Entry{ContinuationTag(tag, static_cast<int>(i + 1)), parts[i], {}});
        }
        // For entries A, Tag Line0001, B, Tag Line0002 and a one-part put of Tag, both parts are
        // removed, at is 1, and the section becomes A, Tag, B.
        std::size_t at = RemoveTagRun(section, tag);
        section.entries.insert(section.entries.begin() + static_cast<std::ptrdiff_t>(at), replacement.begin(),
                               replacement.end());
        // The insert shifts every later entry, so all positions in the index are rebuilt.
        Reindex(section);
    }

    static std::optional<std::string> Get(const Section& section, std::string_view tag)
    {
        // A plain tag wins over continuation tags of the same name. Otherwise parts 1, 2 and so on
        // are joined up to the first missing number, so a gap drops every later part, and with no
        // part at all the result is nullopt.
        if (const Entry* entry = FindTag(section, tag))
            return entry->value;
        std::optional<std::string> joined;
        for (int line = 1; line <= kMaxValueLines; ++line) {
            const Entry* part = FindTag(section, ContinuationTag(Trim(tag), line));
            if (!part)
                break;
            joined = joined.value_or("") + part->value;
        }
        return joined;
    }

private:
    // Removes the tag and its continuation tags; returns where the first of them stood.
    static std::size_t RemoveTagRun(Section& section, std::string_view tag)
    {
        // Collects the plain key and the continuation keys present from 1 upward, stopping at the
        // first gap as Get does; every entry matching any of them is dropped.
        std::vector<std::string> keys{Key(tag)};
        for (int line = 1; line <= kMaxValueLines; ++line) {
            std::string key = Key(ContinuationTag(Trim(tag), line));
            if (!section.index.count(key))
                break;
            keys.push_back(std::move(key));
        }
        // Starting at the end means that, when nothing matches, the new entries are appended.
        std::size_t at = section.entries.size();
        std::vector<Entry> kept;
        kept.reserve(section.entries.size());
        for (std::size_t i = 0; i < section.entries.size(); ++i) {
            // The count of entries kept before the first match is where that match stands once the
            // others are gone.
            if (std::find(keys.begin(), keys.end(), Key(section.entries[i].tag)) != keys.end())
                at = std::min(at, kept.size());
            else
                kept.push_back(std::move(section.entries[i]));
        }
        section.entries = std::move(kept);
        return at;
    }

    static void Reindex(Section& section)
    {
        section.index.clear();
        for (std::size_t i = 0; i < section.entries.size(); ++i)
            section.index.emplace(Key(section.entries[i].tag), i);
    }

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> sectionIndex_;
};

void IniDocumentDelete::operator()(IniDocument* text) const
{
    delete text;
}

IniText Ini_New()
{
    return IniText(new IniDocument());
}

void Ini_Dispose(IniText& text)
{
    text.reset();
}

// Lines end at CR, LF or CR LF, and a last line needs no end. Lines that are blank, start with
// ';', or are tag lines without '=' are skipped.
int Ini_ReadFromText(IniText& text, std::string_view bytes)
{
    if (!text)
        return INI_ERR_NO_TEXT;
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    IniDocument::Section* section = nullptr;
    while (!bytes.empty()) {
        std::size_t end = FindLineEnd(bytes);
        const std::string_view whole = bytes.substr(0, end);
        // Only the first 255 bytes of a line are parsed, while whole keeps the full line as the
        // entry's raw text to write back.
        std::string_view line = whole.substr(0, INI_MAX_LINE);
        if (end == std::string_view::npos) {
            bytes = {};
        } else {
            // CR LF is one line end; an LF followed by a CR makes an empty line between them,
            // which is then skipped.
            bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
            bytes.remove_prefix(end + (crlf ? 2 : 1));
        }
        line = Trim(line);
        if (line.empty() || line.front() == ';')
            continue;
        // A header without ']' takes the rest of the line as its name, and text after ']' is
        // ignored; a repeated name adds to the earlier section.
        if (line.front() == '[') {
            std::string_view name = line.substr(1);
            section = &text->FindOrAdd(name.substr(0, name.find(']')));
            continue;
        }
        std::size_t equals = line.find('=');
        // A tag line ahead of every section belongs to none and carries nothing.
        if (equals == std::string_view::npos || !section)
            continue;
        std::string_view tag = Trim(line.substr(0, equals));
        // An empty tag is dropped; a repeated tag replaces the earlier value in place, and the
        // line read last is the one written back.
        if (!tag.empty())
            IniDocument::Set(*section, tag, Trim(line.substr(equals + 1)), whole);
    }
    return 0;
}

int Ini_ReadFromFile(IniText& text, const std::string& path)
{
    if (!text)
        return INI_ERR_NO_TEXT;
    std::string bytes;
    // The read is capped at INI_MAX_FILE_BYTES; a read error and any other outcome end as
    // INI_ERR_READ.
    switch (ReadWholeFile(path, INI_MAX_FILE_BYTES, bytes)) {
    case ReadWholeResult::Ok:
        return Ini_ReadFromText(text, bytes);
    case ReadWholeResult::CannotOpen:
        return INI_ERR_OPEN;
    case ReadWholeResult::TooLarge:
        return INI_ERR_TOO_LARGE;
    case ReadWholeResult::ReadError:
        break;
    }
    return INI_ERR_READ;
}

// A null document gives an empty string. Section "A" holding a tag "x" put as "1" renders as
// "[A]\r\nx = 1\r\n\r\n".
std::string Ini_WriteToText(const IniText& text)
{
    std::string out;
    if (!text)
        return out;
    for (const IniDocument::Section& section : text->sections()) {
        out += '[';
        out += section.name;
        out += "]\r\n";
        for (const IniDocument::Entry& entry : section.entries) {
            if (entry.line.empty()) {
                out += entry.tag;
                out += " = ";
                out += entry.value;
            } else {
                out += entry.line;
            }
            out += "\r\n";
        }
        out += "\r\n";
    }
    return out;
}

int Ini_WriteToFile(const IniText& text, const std::string& path)
{
    if (!text)
        return INI_ERR_NO_TEXT;
    const std::string bytes = Ini_WriteToText(text);
    // A file that its reader refuses would lose all it holds at the next load.
    if (bytes.size() > INI_MAX_FILE_BYTES)
        return INI_ERR_TOO_LARGE;
    return ReplaceWholeFile(path, bytes) ? 0 : INI_ERR_WRITE;
}

// Names and value are trimmed before the checks, so the trimmed forms are what get checked and
// stored. A value with a line break, or one needing more than 9999 parts, is refused and the
// document stays as it was; an 81-byte value without blanks becomes "Tag Line0001" of 80 bytes and
// "Tag Line0002" of 1.
int Ini_PutRawString(IniText& text, std::string_view section, std::string_view tag, std::string_view value)
{
    if (!text)
        return INI_ERR_NO_TEXT;
    section = Trim(section);
    tag = Trim(tag);
    value = Trim(value);
    if (!ValidSection(section) || !ValidTag(tag) || HasLineBreak(value))
        return INI_ERR_INVALID;
    std::vector<std::string> parts = SplitValue(value);
    if (parts.size() > static_cast<std::size_t>(kMaxValueLines))
        return INI_ERR_INVALID;
    IniDocument::Put(text->FindOrAdd(section), tag, parts);
    return 0;
}

int Ini_PutInt(IniText& text, std::string_view section, std::string_view tag, int32_t value)
{
    // Sixteen bytes hold any int32 in decimal, at most eleven characters with its sign, so
    // to_chars has room here.
    char digits[16];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    return Ini_PutRawString(text, section, tag,
                            std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

std::optional<std::string> Ini_GetRawString(const IniText& text, std::string_view section,
                                            std::string_view tag)
{
    if (!text)
        return std::nullopt;
    const IniDocument::Section* found = text->Find(section);
    if (!found)
        return std::nullopt;
    return IniDocument::Get(*found, tag);
}

int Ini_GetRawStringIntoBuffer(const IniText& text, std::string_view section, std::string_view tag,
                               char* buffer, std::size_t size)
{
    std::optional<std::string> value = Ini_GetRawString(text, section, tag);
    if (!value)
        return 0;
    // A null buffer or a zero size copies nothing yet still reports the tag as found; a longer
    // value is cut at size - 1 bytes.
    if (buffer && size > 0) {
        std::size_t length = std::min(value->size(), size - 1);
        std::memcpy(buffer, value->data(), length);
        buffer[length] = '\0';
    }
    return 1;
}

int Ini_GetInt(const IniText& text, std::string_view section, std::string_view tag, int32_t* value)
{
    std::optional<std::string> raw = Ini_GetRawString(text, section, tag);
    int32_t parsed = 0;
    // A missing tag and text that is not a whole int32 both give 0 and leave *value untouched.
    if (!raw || !ParseInt32(*raw, parsed))
        return 0;
    if (value)
        *value = parsed;
    return 1;
}

int Ini_NumberOfSections(const IniText& text)
{
    return text ? static_cast<int>(text->sections().size()) : 0;
}
