#include "platform/WholeFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd)
        : fd_(fd)
    {
    }
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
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

// A symbolic link is followed, so the operator's link stays and the file it names is replaced.
std::string ResolveTarget(const std::string& path)
{
    struct stat link { };
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
        return path;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr)
        return path;
    return resolved;
}

// One temporary name per target, so that a write killed half-way leaves at most one stray file,
// which the next write of that target takes over. The lock keeps two writers of one target from
// sharing it; a writer that dies releases its lock with its descriptor. A link or anything else
// planted at the temporary name is removed, never written through.
Descriptor OpenTemporary(const std::string& tempPath)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        Descriptor temp(
            ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
        if (!temp.ok()) {
            // A link (ELOOP) or a pipe without a reader (ENXIO) is no file of ours.
            if (errno != ELOOP && errno != ENXIO)
                return temp;
            ::unlink(tempPath.c_str());
            continue;
        }
        if (::flock(temp.get(), LOCK_EX | LOCK_NB) != 0)
            return Descriptor(-1);
        // Another writer may have renamed the file away between the open and the lock.
        struct stat opened { };
        struct stat named { };
        if (::fstat(temp.get(), &opened) != 0 || ::lstat(tempPath.c_str(), &named) != 0 ||
            opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
            continue;
        // A second name of the file would be truncated with it.
        if (!S_ISREG(opened.st_mode) || opened.st_nlink != 1) {
            ::unlink(tempPath.c_str());
            continue;
        }
        if (::ftruncate(temp.get(), 0) != 0)
            return Descriptor(-1);
        return temp;
    }
    return Descriptor(-1);
}

std::string TemporaryPathOf(const std::string& target)
{
    return target + ".tmp";
}

void SyncFolder(const std::string& folder)
{
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.ok())
        ::fsync(dir.get());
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
    const std::string target = ResolveTarget(path);
    struct stat old { };
    return ::stat(target.c_str(), &old) != 0 || Replaceable(target, old);
}

bool ReplaceWholeFile(const std::string& path, std::string_view bytes)
{
    const std::string target = ResolveTarget(path);
    struct stat old { };
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (exists && !Replaceable(target, old))
        return false;
    const std::string tempPath = TemporaryPathOf(target);
    Descriptor temp = OpenTemporary(tempPath);
    if (!temp.ok())
        return false;
    // The fsync reports what a close would report of delayed writes. The rename or the removal
    // happens while the lock is held, so no other writer can take the file in between.
    const bool ok = (!exists || ::fchmod(temp.get(), old.st_mode & 07777) == 0) &&
        WriteAll(temp.get(), bytes) && ::fsync(temp.get()) == 0 &&
        ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(FolderOf(target));
    return true;
}

bool RemoveLeftoverTemporary(const std::string& target)
{
    const std::string tempPath = TemporaryPathOf(ResolveTarget(target));
    struct stat named { };
    if (::lstat(tempPath.c_str(), &named) != 0)
        return errno == ENOENT;
    if (!S_ISREG(named.st_mode))
        return false;
    // Opened as the writer opens it: a replacement writes only where its target can be written.
    Descriptor temp(::open(tempPath.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!temp.ok() || ::flock(temp.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    // The name must still be the file locked: a writer may have renamed it over its target.
    struct stat opened { };
    if (::fstat(temp.get(), &opened) != 0 || ::lstat(tempPath.c_str(), &named) != 0 ||
        opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return false;
    return ::unlink(tempPath.c_str()) == 0;
}
