#pragma once
// Text is UTF-8 inside the program; the language files and the Chinese CSV headers are GBK (code
// page 936) on disk. These convert at that edge. A character with no counterpart is dropped.
#include <string>
#include <string_view>

std::string Utf8ToGbk(std::string_view utf8);
std::string GbkToUtf8(std::string_view gbk);
