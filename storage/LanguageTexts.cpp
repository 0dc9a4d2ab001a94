/*
 * Reads numbered texts from INI language files and builds alarm texts from them, sharing one open
 * handle and one text buffer as globals. OpenLanguage closes any open file, opens the chosen one
 * and records whether its texts are GBK. ReadItem formats the item tag into gIniItemStr and copies
 * the text, trimmed by KeptLength, into the caller's buffer. AlarmTextCompose opens a file, reads
 * one item and closes it again: it maps the code to an item through a fixed table or the 610..618
 * range, adds a leading thousands digit, and writes the code's digits when the code has no item.
 */
#include "storage/LanguageTexts.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "common/Codes.h"

IniText gInifileHandle;
int32_t gInifileHandleState;
char gIniItemStr[8];
char gStrLanguage[LANGUAGE_BUFFER_SIZE];

namespace {

constexpr const char* LANGUAGE_SECTION = "Item";

// Empty means the default directory.
std::string gLanguageDirectory;
int32_t gLanguageOpenIsGbk;

// The folder "lang" beside the executable, where the build and the install put the files. The
// executable does not move while it runs: its link is read once, not on every state reply's alarm text.
const std::string& DefaultLanguageDirectory()
{
    static const std::string directory = [] {
        std::error_code error;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
        // When the link cannot be read, the path becomes "./lang".
        return (error ? std::filesystem::path(".") : exe.parent_path()).string() + "/lang";
    }();
    return directory;
}

bool IsGbkLeadByte(unsigned char c)
{
    return c >= 0x81 && c <= 0xFE;
}

// Bytes of text to keep: at most LANGUAGE_TEXT_MAX, one less when the last kept byte would be the
// first half of a double-byte character.
std::size_t KeptLength(const std::string& text, bool gbk)
{
    // With LANGUAGE_TEXT_MAX 254, a lead byte at index 253 stops at 253 bytes, and one at 252
    // keeps both halves for 254. The min trims the overshoot when a lead byte is the text's last
    // byte.
    std::size_t i = 0;
    while (i < text.size() && i < static_cast<std::size_t>(LANGUAGE_TEXT_MAX)) {
        const bool lead = gbk && IsGbkLeadByte(static_cast<unsigned char>(text[i]));
        if (lead && i + 1 >= static_cast<std::size_t>(LANGUAGE_TEXT_MAX))
            break;
        i += lead ? 2 : 1;
    }
    return std::min(i, text.size());
}

struct AlarmItem {
    int32_t code;
    int32_t item;
};

constexpr AlarmItem kAlarmItems[] = {
    {.code = 100, .item = 341}, {.code = 101, .item = 342}, {.code = ALARM_INPUT_FAULT, .item = 340},
    {.code = 201, .item = 329}, {.code = 310, .item = 343}, {.code = 311, .item = 313},
    {.code = 312, .item = 316}, {.code = 313, .item = 319}, {.code = 314, .item = 322},
    {.code = 315, .item = 325}, {.code = 340, .item = 344}, {.code = 341, .item = 314},
    {.code = 342, .item = 317}, {.code = 343, .item = 320}, {.code = 344, .item = 323},
    {.code = 345, .item = 326}, {.code = 370, .item = 345}, {.code = 371, .item = 315},
    {.code = 372, .item = 318}, {.code = 373, .item = 321}, {.code = 374, .item = 324},
    {.code = 375, .item = 327}, {.code = 410, .item = 300}, {.code = 412, .item = 303},
    {.code = 440, .item = 301}, {.code = 442, .item = 304}, {.code = 470, .item = 302},
    {.code = 472, .item = 305}, {.code = 500, .item = 306}, {.code = 600, .item = 330},
    {.code = 601, .item = 346}, {.code = 602, .item = 347},
};

// The alarm codes 610..618 take the items 331..339 in order.
constexpr int32_t ALARM_PHASE_FIRST = 610;
constexpr int32_t ALARM_PHASE_LAST = 618;
constexpr int32_t ALARM_PHASE_FIRST_ITEM = 331;

// The three digits of code at text[at..at+2]; a shorter text is padded with blanks first, so the
// digits never run into what an earlier text left in the buffer.
void PutAlarmDigits(char* text, int32_t code, std::size_t at)
{
    const std::size_t length = std::strlen(text);
    // Without a prefix, at is 1, so byte 0 keeps the text's first byte or becomes a blank.
    for (std::size_t i = length; i < at; ++i)
        text[i] = ' ';
    text[at] = static_cast<char>('0' + code / 100 % 10);
    text[at + 1] = static_cast<char>('0' + code / 10 % 10);
    text[at + 2] = static_cast<char>('0' + code % 10);
    // A text already at least at + 3 bytes long keeps its terminator, and its bytes at at..at+2
    // are replaced by the digits.
    if (length < at + 3)
        text[at + 3] = '\0';
}

}  // namespace

void LanguageSetDirectory(const std::string& directory)
{
    gLanguageDirectory = directory;
}

std::string LanguageFilePath(int32_t language)
{
    const std::string directory =
        gLanguageDirectory.empty() ? DefaultLanguageDirectory() : gLanguageDirectory;
    return directory + (language == LANGUAGE_ENGLISH ? "/English.dat" : "/Chinese.dat");
}

int32_t OpenLanguage(int32_t language)
{
    CloseLanguage();
    gInifileHandle = Ini_New();
    // The state is 1 whatever Ini_ReadFromFile returns, so ReadItem still reads from the handle
    // after a failed read.
    gInifileHandleState = 1;
    gLanguageOpenIsGbk = language == LANGUAGE_ENGLISH ? 0 : 1;
    return Ini_ReadFromFile(gInifileHandle, LanguageFilePath(language));
}

void CloseLanguage()
{
    // Once the state is 0, a further call does nothing.
    if (gInifileHandleState != 1 || !gInifileHandle)
        return;
    Ini_Dispose(gInifileHandle);
    gInifileHandleState = 0;
}

int32_t ReadItem(int32_t n, char* buffer)
{
    if (gInifileHandleState != 1 || !gInifileHandle)
        return 0;
    // Item 12 gives "0012" and 10005 gives "0005"; a negative remainder gives "0000".
    std::snprintf(gIniItemStr, sizeof gIniItemStr, "%04d", static_cast<int>(n % 10000 < 0 ? 0 : n % 10000));
    const std::string text = Ini_GetRawString(gInifileHandle, LANGUAGE_SECTION, gIniItemStr).value_or("");
    const std::size_t kept = KeptLength(text, gLanguageOpenIsGbk == 1);
    // The buffer needs kept + 1 bytes, at most 255.
    std::memcpy(buffer, text.data(), kept);
    buffer[kept] = '\0';
    return 1;
}

int32_t LanguageOpenIsGbk()
{
    return gLanguageOpenIsGbk;
}

int32_t AlarmTextItems(int32_t code)
{
    if (code >= ALARM_PHASE_FIRST && code <= ALARM_PHASE_LAST)
        return ALARM_PHASE_FIRST_ITEM + code - ALARM_PHASE_FIRST;
    for (const AlarmItem& entry : kAlarmItems)
        if (entry.code == code)
            return entry.item;
    return ALARM_ITEM_UNKNOWN;
}

void AlarmTextCompose(int32_t code, int32_t language)
{
    int32_t prefix = 0;
    if (code >= 1000) {
        // Code 2313 gives prefix 2 and item 319; only the last digit of a larger prefix is kept,
        // so 12313 starts with "2".
        prefix = code / 1000;
        code %= 1000;
    }
    OpenLanguage(language);
    const int32_t item = AlarmTextItems(code);
    const std::size_t at = prefix == 0 ? 0 : 1;
    // Empties the text before the read, so an absent item leaves an empty string.
    gStrLanguage[at] = '\0';
    ReadItem(item, gStrLanguage + at);
    if (prefix != 0)
        gStrLanguage[0] = static_cast<char>('0' + prefix % 10);
    if (item == ALARM_ITEM_UNKNOWN)
        PutAlarmDigits(gStrLanguage, code, at + 1);
    CloseLanguage();
}
