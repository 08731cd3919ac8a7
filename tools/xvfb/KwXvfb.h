#pragma once

// A private X server for programs that need a display where none may exist
// (tests, the headless host's editor pictures). Plain POSIX, no framework.
#if defined(__linux__)

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kwx
{
class PrivateXServer
{
public:
    PrivateXServer() = default;
    PrivateXServer (const PrivateXServer&) = delete;
    PrivateXServer& operator= (const PrivateXServer&) = delete;
    ~PrivateXServer() { stop(); }

    static bool hasDisplay()
    {
        const char* d = std::getenv ("DISPLAY");
        return d != nullptr && *d != 0;
    }

    static std::string findXvfb()
    {
        const char* path = std::getenv ("PATH");
        std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
        size_t start = 0;
        while (start <= dirs.size())
        {
            const auto end = dirs.find (':', start);
            const auto dir = dirs.substr (start, end == std::string::npos ? std::string::npos : end - start);
            const auto candidate = (dir.empty() ? std::string (".") : dir) + "/Xvfb";
            if (::access (candidate.c_str(), X_OK) == 0)
                return candidate;
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return {};
    }

    // Keeps a DISPLAY that is set; otherwise starts Xvfb on a free display and sets DISPLAY.
    // False, with a reason, when there is no display and none can be started.
    bool ensureDisplay (std::string& error, int width = 3200, int height = 2000)
    {
        if (hasDisplay())
            return true;

        const auto xvfb = findXvfb();
        if (xvfb.empty())
        {
            error = "no DISPLAY and no Xvfb found (install the xvfb package)";
            return false;
        }

        // Never display 0: the framework falls back to ":0.0" when DISPLAY is unset, and other
        // programs must not find, and lose, a server of ours there.
        for (int attempt = 0; attempt < 20; ++attempt)
        {
            const int number = 100 + (int) ((::getpid() * 7 + attempt * 131) % 800);
            const auto lock = "/tmp/.X" + std::to_string (number) + "-lock";
            const auto socket = "/tmp/.X11-unix/X" + std::to_string (number);
            if (::access (lock.c_str(), F_OK) == 0 || ::access (socket.c_str(), F_OK) == 0)
                continue;
            if (start (xvfb, number, width, height))
            {
                ::setenv ("DISPLAY", (":" + std::to_string (number)).c_str(), 1);
                started = true;
                return true;
            }
        }
        error = "Xvfb did not start";
        return false;
    }

    bool ownsServer() const noexcept { return started; }

    void stop()
    {
        stopServer();
        if (started)
            ::unsetenv ("DISPLAY");
        started = false;
    }

private:
    // Starts Xvfb on the given display; true once it accepts connections.
    bool start (const std::string& xvfb, int number, int width, int height)
    {
        int fds[2];
        if (::pipe (fds) != 0)
            return false;

        const auto display = ":" + std::to_string (number);
        const auto screen = std::to_string (width) + "x" + std::to_string (height) + "x24";
        const auto fdText = std::to_string (fds[1]);
        pid = ::fork();
        if (pid == 0)
        {
            ::close (fds[0]);
            const int devNull = ::open ("/dev/null", O_RDWR);
            if (devNull >= 0)
            {
                ::dup2 (devNull, 0);
                ::dup2 (devNull, 1);
                ::dup2 (devNull, 2);
            }
            // Its own process group, so a terminal's signals reach it only through us;
            // and it goes when we go, however we end.
            ::setpgid (0, 0);
            ::prctl (PR_SET_PDEATHSIG, SIGTERM);
            ::execl (xvfb.c_str(), "Xvfb", display.c_str(), "-displayfd", fdText.c_str(), "-screen", "0",
                     screen.c_str(), "-nolisten", "tcp", "-noreset", (char*) nullptr);
            ::_exit (127);
        }
        ::close (fds[1]);
        if (pid < 0)
        {
            ::close (fds[0]);
            return false;
        }

        // Xvfb writes the display number once it accepts connections; it closes the pipe
        // without a word when it cannot start (the display is taken).
        std::string written;
        pollfd p { fds[0], POLLIN, 0 };
        while (::poll (&p, 1, 15000) > 0)
        {
            char c = 0;
            if (::read (fds[0], &c, 1) != 1 || c == '\n')
                break;
            written += c;
        }
        ::close (fds[0]);

        if (written.empty())
        {
            stopServer();
            return false;
        }
        return true;
    }

    void stopServer()
    {
        if (pid > 0)
        {
            ::kill (pid, SIGTERM);
            int status = 0;
            while (::waitpid (pid, &status, 0) < 0 && errno == EINTR) {}
            pid = -1;
        }
    }

    pid_t pid = -1;
    bool started = false;
};
} // namespace kwx

#endif
