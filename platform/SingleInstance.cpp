/*
 * Locks a per-user file with a non-blocking flock. The returned descriptor is the lock itself,
 * held until SingleInstanceRelease closes it or the process ends.
 */
#include "platform/SingleInstance.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::string SingleInstanceLockPath(const std::string& name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime)
        return std::string(runtime) + "/" + name + ".lock";
    // The uid in the name keeps different users apart in the shared /tmp.
    return "/tmp/" + name + "-" + std::to_string(getuid()) + ".lock";
}

int SingleInstanceAcquire(const std::string& name)
{
    const int fd =
        open(SingleInstanceLockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

void SingleInstanceRelease(int handle)
{
    if (handle >= 0)
        close(handle);
}
