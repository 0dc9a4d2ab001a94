// Runs code on a thread of its own whose every fsync the kernel holds (a seccomp user notification)
// until the test has looked at the file and said how the fsync ends. What the file held when it was
// flushed, and what else was done by then, shows whether the flush came before a rename; a flush
// failed this way fails as a disk that lost the data fails it, with nothing else failing.
#pragma once

#include <cerrno>
#include <cstddef>
#include <functional>
#include <future>
#include <iterator>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

// A filter holds the thread that installs it alone, and is gone when that thread ends.
inline int HoldFsyncOfThisThread()
{
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_fsync, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_USER_NOTIF),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program{.len = static_cast<unsigned short>(std::size(filter)), .filter = filter};
    if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0)
        return -1;
    return static_cast<int>(
        ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, SECCOMP_FILTER_FLAG_NEW_LISTENER, &program));
}

// The descriptor is the held thread's own, open in this process while its fsync waits.
inline void AnswerFsync(int listener, const std::function<int(int fd)>& onFsync)
{
    seccomp_notif held{};
    if (::ioctl(listener, SECCOMP_IOCTL_NOTIF_RECV, &held) != 0)
        return;
    const int error = onFsync(static_cast<int>(held.data.args[0]));
    seccomp_notif_resp answer{};
    answer.id = held.id;
    answer.error = -error;
    answer.flags = error == 0 ? SECCOMP_USER_NOTIF_FLAG_CONTINUE : 0;
    ::ioctl(listener, SECCOMP_IOCTL_NOTIF_SEND, &answer);
}

// Runs work and, on the calling thread, onFsync for each fsync work makes, with the descriptor it
// flushes: 0 lets the fsync take place, an errno fails it with that errno. False when the kernel
// would not hold the fsync calls, and work was not run.
inline bool RunWatchingFsync(const std::function<void()>& work, const std::function<int(int fd)>& onFsync)
{
    const int done = ::eventfd(0, EFD_CLOEXEC);
    std::promise<int> listening;
    std::thread worker([&] {
        const int listener = HoldFsyncOfThisThread();
        listening.set_value(listener);
        if (listener >= 0)
            work();
        ::eventfd_write(done, 1);
    });
    const int listener = listening.get_future().get();
    while (listener >= 0) {
        pollfd waits[] = {{.fd = listener, .events = POLLIN, .revents = 0},
                          {.fd = done, .events = POLLIN, .revents = 0}};
        if (::poll(waits, std::size(waits), -1) < 0 && errno != EINTR)
            break;
        if (waits[0].revents & POLLIN)
            AnswerFsync(listener, onFsync);
        else if (waits[1].revents != 0 || waits[0].revents != 0)
            break;
    }
    // Closed, the listener fails an fsync still held, so the thread cannot wait for ever.
    if (listener >= 0)
        ::close(listener);
    worker.join();
    ::close(done);
    return listener >= 0;
}
