// A real X server of the test's own (Xvfb), on a display number it picks itself, so that tests running
// side by side never meet; and the settings with which a desktop session starts its programs. The test
// stops the server under the program, as a logout or a crash of the display does; otherwise it goes with
// the object.
#pragma once

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/ui/support/ProgramProcess.h"

class PrivateXServer {
public:
    PrivateXServer()
    {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            // The write end stays open across exec for Xvfb to name its display on.
            const int fd = dup(ready[1]);
            const int quiet = open("/dev/null", O_WRONLY);
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            const std::string displayFd = std::to_string(fd);
            execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        display_ = ReadDisplay(ready[0]);
        close(ready[0]);
    }
    ~PrivateXServer() { Stop(SIGKILL); }
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;

    // ":N", or empty when the server did not come up.
    const std::string& Display() const { return display_; }

    // Ends the server with the signal (SIGTERM: it closes its clients and ends; SIGKILL: it is gone)
    // and waits for it.
    void Stop(int signal) { EndAndReap(pid_, signal); }

    // In a child about to exec the program: the display and the settings of a GNOME session, with which
    // Qt loads the desktop's GTK theme and would offer the desktop's own file dialog.
    void EnterGnomeSession() const
    {
        setenv("DISPLAY", display_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("XDG_CURRENT_DESKTOP", "GNOME", 1);
        setenv("XDG_SESSION_TYPE", "x11", 1);
        unsetenv("QT_QPA_PLATFORMTHEME");
    }

private:
    static std::string ReadDisplay(int fd)
    {
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        char c = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd wait{.fd = fd, .events = POLLIN, .revents = 0};
            if (poll(&wait, 1, 1000) != 1)
                continue;
            if (read(fd, &c, 1) != 1)
                return {};
            if (c == '\n')
                return number.empty() ? std::string() : ":" + number;
            number += c;
        }
        return {};
    }

    pid_t pid_ = 0;
    std::string display_;
};
