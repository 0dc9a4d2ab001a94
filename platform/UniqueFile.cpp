/*
 * CreateUniqueFile draws names made of prefix, random part and suffix, and lets open with O_EXCL
 * decide whether a name is free, retrying only on EEXIST. IsUniqueFileName checks length and
 * alphabet against the same constants, so it accepts the shape CreateUniqueFile produces.
 */
#include "platform/UniqueFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <random>

namespace {

constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLength = UNIQUE_FILE_RANDOM_LENGTH;
// Taken names are tried again only while another is likely to be free.
constexpr int kAttempts = 100;

std::string RandomPart()
{
    // Each of the six characters is drawn uniformly from 62, giving 62^6, about 5.7e10, possible
    // names.
    std::random_device random;
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    std::string part;
    for (std::size_t i = 0; i < kRandomLength; ++i)
        part += kChars[pick(random)];
    return part;
}

}  // namespace

int CreateUniqueFile(const std::filesystem::path& folder, std::string_view prefix, std::string_view suffix,
                     std::string* path)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string name =
            (folder / (std::string(prefix) + RandomPart() + std::string(suffix))).string();
        // The 0666 mode is further reduced by the umask.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *path = name;
            return fd;
        }
        // Any other error, such as EACCES, would repeat for every name, so it stops at once.
        if (errno != EEXIST)
            return -1;
    }
    errno = EEXIST;
    return -1;
}

bool IsUniqueFileName(std::string_view name, std::string_view prefix, std::string_view suffix)
{
    // The length test comes first so that substr stays in range: prefix "a." and suffix ".tmp"
    // need a 12-byte name.
    if (name.size() != prefix.size() + kRandomLength + suffix.size() || !name.starts_with(prefix) ||
        !name.ends_with(suffix))
        return false;
    const std::string_view random = name.substr(prefix.size(), kRandomLength);
    return std::all_of(random.begin(), random.end(),
                       [](char c) { return kChars.find(c) != std::string_view::npos; });
}
