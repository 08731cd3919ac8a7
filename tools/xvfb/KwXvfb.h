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

        // Well away from :0, where programs without a DISPLAY connect by default: one that
        // found this server there would die with it.
        const int base = 1000 + (int) (::getpid() % 20000);
        std::string number;
        for (int attempt = 0; attempt < 40 && number.empty(); ++attempt)
            number = startOn (xvfb, base + attempt, width, height, error);
        if (number.empty())
            return false;

        ::setenv ("DISPLAY", (":" + number).c_str(), 1);
        started = true;
        return true;
    }

    bool ownsServer() const noexcept { return started; }

    void stop()
    {
        if (pid > 0)
        {
            ::kill (pid, SIGTERM);
            int status = 0;
            while (::waitpid (pid, &status, 0) < 0 && errno == EINTR) {}
            pid = -1;
        }
        if (started)
            ::unsetenv ("DISPLAY");
        started = false;
    }

private:
    // Starts Xvfb on display n; its number once it accepts connections, empty when the
    // display is taken or the server did not start.
    std::string startOn (const std::string& xvfb, int n, int width, int height, std::string& error)
    {
        int fds[2];
        if (::pipe (fds) != 0)
        {
            error = "cannot create a pipe for Xvfb";
            return {};
        }

        const auto display = ":" + std::to_string (n);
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
            ::execl (xvfb.c_str(), "Xvfb", display.c_str(), "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(),
                     "-nolisten", "tcp", "-noreset", (char*) nullptr);
            ::_exit (127);
        }
        ::close (fds[1]);
        if (pid < 0)
        {
            ::close (fds[0]);
            error = "cannot start Xvfb";
            return {};
        }

        // Xvfb writes the display number once it accepts connections; a taken display
        // makes it end without writing.
        std::string number;
        pollfd p { fds[0], POLLIN, 0 };
        while (::poll (&p, 1, 15000) > 0)
        {
            char c = 0;
            if (::read (fds[0], &c, 1) != 1 || c == '\n')
                break;
            number += c;
        }
        ::close (fds[0]);
        if (number.empty())
        {
            stop();
            error = "Xvfb did not start";
        }
        return number;
    }

    pid_t pid = -1;
    bool started = false;
};
} // namespace kwx

#endif
