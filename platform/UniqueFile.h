// Files made new under a name that no file in their folder had: a fixed prefix and suffix around six
// random letters and digits. O_EXCL refuses any name that is taken, whoever took it, so a file made
// here is never somebody else's, and the fixed parts let the program know its own files again.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// How many random letters and digits stand between the prefix and the suffix.
constexpr std::size_t UNIQUE_FILE_RANDOM_LENGTH = 6;

// A descriptor open for writing on a file just made in the folder, its path in *path; -1 when none
// could be made, errno saying why.
int CreateUniqueFile(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix,
                     std::string* path);

// Whether a file name is one that CreateUniqueFile makes with this prefix and suffix.
bool IsUniqueFileName(std::string_view name, std::string_view prefix, std::string_view suffix);
