// The language texts: two INI files beside the program, "Chinese.dat" (GBK) and "English.dat",
// section "Item", one text per item number "0001".."0348". Reading never fails visibly: a missing
// file, section or tag gives an empty text.
#pragma once

#include <cstdint>
#include <string>

#include "platform/IniFile.h"

constexpr int32_t LANGUAGE_ITEM_FIRST = 1;
constexpr int32_t LANGUAGE_ITEM_LAST = 348;
// A text keeps at most this many bytes and its terminating zero.
constexpr int32_t LANGUAGE_TEXT_MAX = 254;
constexpr int32_t LANGUAGE_BUFFER_SIZE = 256;

// The file open for one panel function or one alarm text, and its state (1 while open).
extern IniText gInifileHandle;
extern int32_t gInifileHandleState;
// The tag being read and the one text buffer every item is read into.
extern char gIniItemStr[8];
extern char gStrLanguage[LANGUAGE_BUFFER_SIZE];

// Where the language files lie: the folder "lang" beside the executable unless a test points
// elsewhere (an empty directory restores that).
void LanguageSetDirectory(const std::string& directory);
std::string LanguageFilePath(int32_t language);

// English for LANGUAGE_ENGLISH, Chinese for every other value.
int32_t OpenLanguage(int32_t language);
void CloseLanguage();
// The raw bytes of item n into buffer (a 255-byte area), never cutting a GBK character; empty when
// missing. Leaves buffer as it was when no file is open.
int32_t ReadItem(int32_t n, char* buffer);
// 1 when the open file is the Chinese one, whose texts are GBK.
int32_t LanguageOpenIsGbk();

// The language item of an alarm code below 1000; ALARM_ITEM_UNKNOWN when the code has none.
int32_t AlarmTextItems(int32_t code);
// Writes the alarm text of code into gStrLanguage, as the file of the language gives it.
void AlarmTextCompose(int32_t code, int32_t language);
