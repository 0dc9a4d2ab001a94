#include "platform/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/DiskFlush.h"
#include "platform/UniqueFile.h"

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    // errno stays as it was: a failure's reason outlives the clean-up after it.
    ~Descriptor()
    {
        if (fd_ < 0)
            return;
        const int error = errno;
        ::close(fd_);
        errno = error;
    }
    Descriptor(Descriptor&& other) noexcept
        : fd_(std::exchange(other.fd_, -1))
    {
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }

private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string FolderOf(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// As many links as the kernel follows in one path before it gives up with ELOOP.
constexpr int kMaxLinksFollowed = 40;

// Symbolic links are followed, so the operator's link stays and the file it names is replaced, or
// made where it is not there yet (which the C library's realpath refuses). None, errno ELOOP, for
// links that lead round and name no file.
std::optional<std::string> ResolveTarget(const std::string& path)
{
    std::filesystem::path target = path;
    for (int followed = 0; followed <= kMaxLinksFollowed; ++followed) {
        std::error_code ec;
        const std::filesystem::path named = std::filesystem::read_symlink(target, ec);
        if (ec)
            return target.string();
        target = target.parent_path() / named;
    }
    errno = ELOOP;
    return std::nullopt;
}

// A replacement's temporary file is "<name>.QorxSave-XXXXXX.tmp" beside its target: the target's
// name ties it to the target, and the fixed parts around the random ones to the program.
constexpr std::string_view kTemporaryMark = ".QorxSave-";
constexpr std::string_view kTemporarySuffix = ".tmp";
// Of a target's name, as much as leaves room in a name of NAME_MAX bytes for the rest.
constexpr std::size_t kTemporaryNameRoom =
    NAME_MAX - kTemporaryMark.size() - UNIQUE_FILE_RANDOM_LENGTH - kTemporarySuffix.size();

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name too long for the marks after it keeps its start, cut between two UTF-8 characters, so that
// any name the folder takes can be saved. The start of a name still ties a leftover to its target,
// and at worst to another of the program's own whose name starts alike.
std::string TemporaryPrefixOf(const std::string& target)
{
    std::string name = NameOf(target);
    if (name.size() > kTemporaryNameRoom) {
        std::size_t cut = kTemporaryNameRoom;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return name + std::string(kTemporaryMark);
}

// Whether the path still names the file open at fd: another process may have removed or renamed it.
bool NamesFile(const std::string& path, int fd)
{
    struct stat opened { };
    struct stat named { };
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
        opened.st_ino == named.st_ino;
}

bool LockExclusive(int fd, int how)
{
    while (::flock(fd, how) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

// A clean-up running beside a replacement takes its new file before the lock now and then, but
// seldom many times running; the bound only keeps a file system that never agrees from looping.
constexpr int kTemporaryAttempts = 100;

// A new file of this replacement's own, locked while it is written so that a leftover clean-up
// leaves it alone. A clean-up may take it between its making and the lock, which it holds only for
// a moment: then the name no longer names it, and another file is made.
Descriptor CreateTemporary(const std::string& target, std::string* tempPath)
{
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        Descriptor temp(
            CreateUniqueFile(FolderOf(target), TemporaryPrefixOf(target), kTemporarySuffix, tempPath));
        if (!temp.ok())
            return temp;
        if (!LockExclusive(temp.get(), LOCK_EX)) {
            if (NamesFile(*tempPath, temp.get()))
                ::unlink(tempPath->c_str());
            return Descriptor(-1);
        }
        if (NamesFile(*tempPath, temp.get()))
            return temp;
    }
    return Descriptor(-1);
}

// Only a plain file of the program's naming that no replacement holds goes, and only while its name
// still names the file found unlocked: a writer may have renamed it over its target meanwhile. A
// replacement's file never has a second name, so one that has is somebody else's.
bool RemoveIfLeftover(const std::string& tempPath)
{
    struct stat named { };
    if (::lstat(tempPath.c_str(), &named) != 0)
        return errno == ENOENT;
    if (!S_ISREG(named.st_mode) || named.st_nlink != 1)
        return false;
    // Opened for writing: a replacement makes its file only where it can write.
    Descriptor temp(::open(tempPath.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!temp.ok() || !LockExclusive(temp.get(), LOCK_EX | LOCK_NB) || !NamesFile(tempPath, temp.get()))
        return false;
    return ::unlink(tempPath.c_str()) == 0;
}

bool RemoveLeftoversOf(const std::string& target)
{
    const std::string prefix = TemporaryPrefixOf(target);
    std::error_code ec;
    std::vector<std::string> found;
    for (auto entry = std::filesystem::directory_iterator(FolderOf(target), ec);
         !ec && entry != std::filesystem::directory_iterator(); entry.increment(ec))
        if (IsUniqueFileName(entry->path().filename().string(), prefix, kTemporarySuffix))
            found.push_back(entry->path().string());
    if (ec)
        return ec == std::errc::no_such_file_or_directory;
    bool allGone = true;
    for (const std::string& tempPath : found)
        allGone = RemoveIfLeftover(tempPath) && allGone;
    return allGone;
}

}  // namespace

bool FileExists(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0;
}

ReadWholeResult ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!file.ok())
        return ReadWholeResult::CannotOpen;
    struct stat info { };
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return ReadWholeResult::CannotOpen;
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return ReadWholeResult::TooLarge;
    // The file may grow while it is read; one byte more than allowed tells that it did.
    bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t total = 0;
    while (total <= maxBytes) {
        if (total == bytes.size())
            bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
        ssize_t got = ::read(file.get(), bytes.data() + total, bytes.size() - total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            bytes.clear();
            return ReadWholeResult::ReadError;
        }
        if (got == 0)
            break;
        total += static_cast<std::size_t>(got);
    }
    if (total > maxBytes) {
        bytes.clear();
        return ReadWholeResult::TooLarge;
    }
    bytes.resize(total);
    return ReadWholeResult::Ok;
}

namespace {

// Permissions are checked here because a rename would replace a read-only file anyway, and an
// operator who write-protected a file means it to stay (the bits count for root too, who passes
// every access test).
bool Replaceable(const std::string& target, const struct stat& old)
{
    return S_ISREG(old.st_mode) && (old.st_mode & 0222) != 0 && ::access(target.c_str(), W_OK) == 0;
}

}  // namespace

bool WholeFileReplaceable(const std::string& path)
{
    const std::optional<std::string> target = ResolveTarget(path);
    if (!target)
        return false;
    struct stat old { };
    if (::stat(target->c_str(), &old) != 0 || Replaceable(*target, old))
        return true;
    errno = EPERM;
    return false;
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes)
{
    const std::optional<std::string> resolved = ResolveTarget(path);
    if (!resolved)
        return false;
    const std::string& target = *resolved;
    struct stat old { };
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !Replaceable(target, old)) {
        errno = EPERM;
        return false;
    }
    // What an earlier write of this target left when it was killed goes first, so that writes
    // killed one after another leave no more than one file.
    RemoveLeftoversOf(target);
    std::string tempPath;
    Descriptor temp = CreateTemporary(target, &tempPath);
    if (!temp.ok())
        return false;
    // The flush reports what a close would report of delayed writes. The rename or the removal
    // happens while the lock is held, so no clean-up can take the file in between.
    const bool ok = (!exists || ::fchmod(temp.get(), old.st_mode & 07777) == 0) &&
        WriteAll(temp.get(), bytes) && FlushFileToDisk(temp.get()) &&
        ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        const int error = errno;
        ::unlink(tempPath.c_str());
        errno = error;
        return false;
    }
    FlushFolderToDisk(FolderOf(target));
    return true;
}

bool RemoveLeftoverTemporary(const std::string& target)
{
    // Links that lead round name no file of their own, so only the name itself can have leftovers.
    return RemoveLeftoversOf(ResolveTarget(target).value_or(target));
}
