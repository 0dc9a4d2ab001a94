/*
 * Forces a file's data or a folder's entries to the disk with fsync, retrying any call a signal
 * interrupted.
 */
#include "platform/DiskFlush.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool FlushFileToDisk(int fd)
{
    while (::fsync(fd) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

void FlushFolderToDisk(const std::string& folder)
{
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    FlushFileToDisk(dir);
    ::close(dir);
}
