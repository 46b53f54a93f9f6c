// Starting and stopping the tests' own Xvfb and openbox, and waiting for each to
// be ready, so that every desktop test has a window manager of its own.
#include "tests/desktop/PrivateDesktop.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "tests/desktop/X11Tools.h"

namespace {

// Starts `command` with its output thrown away, `environment` added to the
// process's own. It ends with the test program, however that ends.
pid_t StartServer(const std::vector<std::string>& command, const std::vector<std::pair<std::string, std::string>>& environment,
                  int keepOpen = -1)
{
    // The parent gets the child's pid, or -1 when the fork fails, which Stop later takes as
    // nothing to end.
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    // Descriptors inherited from the test program are closed up to 255. keepOpen is spared because
    // Xvfb writes its display number there; the default of -1 matches none.
    for (int fd = STDERR_FILENO + 1; fd < 256; ++fd)
        if (fd != keepOpen) ::close(fd);
    for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
}

void Stop(pid_t& pid)
{
    // Without this guard a pid of -1 would make kill signal every process the user may signal, and
    // 0 the test's own process group.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
    pid = -1;
}

}  // namespace

PrivateDesktop::PrivateDesktop(int screenWidth, int screenHeight)
{
    missing_ = NotOnPath({"Xvfb", "openbox", "xprop", "xwininfo", "xdotool"});
    if (!missing_.empty()) {
        missing_ = "not installed: " + missing_ + " (Debian: apt-get install xvfb openbox x11-utils xdotool)";
        return;
    }
    if (!StartDisplay(screenWidth, screenHeight)) {
        missing_ = "Xvfb did not start";
        return;
    }
    if (!StartWindowManager()) missing_ = "openbox did not start";
}

PrivateDesktop::~PrivateDesktop()
{
    // The window manager is a client of the display, so it goes first.
    Stop(windowManager_);
    Stop(display_);
    if (!home_.empty()) std::filesystem::remove_all(home_);
}

bool PrivateDesktop::StartDisplay(int screenWidth, int screenHeight)
{
    int number[2];
    if (::pipe(number) != 0) return false;
    display_ = StartServer({"Xvfb", "-displayfd", std::to_string(number[1]), "-screen", "0",
                            std::to_string(screenWidth) + "x" + std::to_string(screenHeight) + "x24", "-nolisten", "tcp"},
                           {}, number[1]);
    ::close(number[1]);
    // The number comes as digits and a newline: "99\n" gives DISPLAY ":99". Each byte may take up
    // to 10 seconds. With the parent's copy of the write end closed, a server that dies ends the
    // read at once.
    std::string display;
    pollfd ready{number[0], POLLIN, 0};
    char c = 0;
    while (::poll(&ready, 1, 10000) == 1 && ::read(number[0], &c, 1) == 1 && c != '\n') display += c;
    ::close(number[0]);
    if (display.empty()) return false;
    ::setenv("DISPLAY", (":" + display).c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}

bool PrivateDesktop::StartWindowManager()
{
    // openbox keeps a log in the cache folder: a home of its own keeps it out
    // of the user's.
    std::string home = (std::filesystem::temp_directory_path() / "kalvosh-openbox-XXXXXX").string();
    // mkdtemp replaces the X's within the string itself, so home_ receives the folder's real name,
    // and only once the folder exists to be removed.
    if (!::mkdtemp(home.data())) return false;
    home_ = home;
    windowManager_ = StartServer({"openbox", "--sm-disable"},
                                 {{"HOME", home}, {"XDG_CACHE_HOME", home + "/cache"}, {"XDG_CONFIG_HOME", home + "/config"}});
    // It is up once it names itself on the root window.
    for (int tries = 0; tries < 100; ++tries) {
        // xprop prints a '#' before a window id, and none while the property is unset. The sleeps
        // add up to about 10 seconds before giving up.
        if (ToolOutput({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).value_or("").find('#') != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}
