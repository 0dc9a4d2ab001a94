// A headless Wayland compositor (weston) of the test's own, its socket in the runtime folder it is
// given, as a Wayland desktop session offers one to its programs. The test ends it under the program,
// as a crash of the compositor does; otherwise it goes with the object.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/ui/support/ProgramProcess.h"
#include "tests/core/BusyMachine.h"

class PrivateWaylandCompositor {
public:
    // The socket's name, as WAYLAND_DISPLAY gives it to programs.
    static constexpr const char* kSocket = "wayland-test";

    explicit PrivateWaylandCompositor(const std::string& runtimeFolder)
    {
        const std::string socketArgument = std::string("--socket=") + kSocket;
        pid_ = fork();
        if (pid_ == 0) {
            setenv("XDG_RUNTIME_DIR", runtimeFolder.c_str(), 1);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            // The kiosk shell starts no helper programs of its own (a panel, an on-screen keyboard)
            // that could outlive the compositor.
            execlp("weston", "weston", "--no-config", "--backend=headless-backend.so",
                   "--shell=kiosk-shell.so", socketArgument.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        up_ = pid_ > 0 && Listens(runtimeFolder + "/" + kSocket);
    }
    ~PrivateWaylandCompositor() { Stop(SIGKILL); }
    PrivateWaylandCompositor(const PrivateWaylandCompositor&) = delete;
    PrivateWaylandCompositor& operator=(const PrivateWaylandCompositor&) = delete;

    // Its socket is there for programs to connect to.
    bool Up() const { return up_; }

    // Ends the compositor with the signal and waits for it.
    void Stop(int signal) { EndAndReap(pid_, signal); }

private:
    // Waits until the socket takes connections; false when the compositor ended first or never got there.
    bool Listens(const std::string& socket)
    {
        using namespace std::chrono_literals;
        const auto deadline = std::chrono::steady_clock::now() + busymachine::Slack(10s);
        while (!Connects(socket)) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = 0;
                return false;
            }
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }

    static bool Connects(const std::string& socket)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        socket.copy(address.sun_path, sizeof(address.sun_path) - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const bool connected =
            fd >= 0 && connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
        if (fd >= 0)
            close(fd);
        return connected;
    }

    pid_t pid_ = 0;
    bool up_ = false;
};
