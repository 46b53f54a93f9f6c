// Runs the X tools (xprop, xwininfo, xdotool) the desktop tests read the
// window manager's view through, and parses what they print.
#include "tests/desktop/X11Tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

// Asks about windows by running command-line tools and searching their printed text for ids,
// numbers and labels. ToolOutput starts all the processes; a tool that fails gives it no value,
// which the queries read as empty text instead of throwing, so a test can poll them until the
// window manager catches up. Nothing is cached: two calls, or two tool runs within one query, may
// see different moments. Minimise, Restore and Drag drop the result, so their failure shows only
// in a later query.
extern char** environ;

namespace {

bool OnPath(const std::string& program)
{
    std::istringstream path(std::getenv("PATH") ? std::getenv("PATH") : "");
    for (std::string folder; std::getline(path, folder, ':');)
        if (::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    return false;
}

// The form the tools take for a window id: 26 becomes 0x1a.
std::string Hex(XWindow window)
{
    std::ostringstream text;
    text << "0x" << std::hex << window;
    return text.str();
}

// The window ids in xprop's answer for a property of windows, in order.
std::vector<XWindow> WindowsIn(const std::string& answer)
{
    std::vector<XWindow> windows;
    // Ids are sought only after the '#'. An answer without one, such as a property that is not
    // set, gives an empty list; "# 0x1a, 0x2b" gives 26 and 43.
    const std::size_t list = answer.find('#');
    if (list == std::string::npos) return windows;
    const std::regex id("0x[0-9a-fA-F]+");
    for (auto it = std::sregex_iterator(answer.begin() + static_cast<std::ptrdiff_t>(list), answer.end(), id);
         it != std::sregex_iterator(); ++it)
        windows.push_back(std::stoul(it->str(), nullptr, 16));
    return windows;
}

// The integers in an answer, in order.
std::vector<long> NumbersIn(const std::string& answer)
{
    std::vector<long> numbers;
    // Digits in the property's name would count too, so this suits only names without them.
    const std::regex number("-?[0-9]+");
    for (auto it = std::sregex_iterator(answer.begin(), answer.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(std::stol(it->str()));
    return numbers;
}

// The number after the label's first occurrence, or 0 without the label. The match is
// case-sensitive, and std::stol skips the blanks before the number but throws if none follows.
long FieldOf(const std::string& answer, const std::string& label)
{
    const std::size_t at = answer.find(label);
    return at == std::string::npos ? 0 : std::stol(answer.substr(at + label.size()));
}

}  // namespace

std::string NotOnPath(const std::vector<std::string>& programs)
{
    std::string missing;
    for (const std::string& program : programs)
        if (!OnPath(program)) missing += (missing.empty() ? "" : ", ") + program;
    return missing;
}

std::optional<std::string> ToolOutput(const std::vector<std::string>& command)
{
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child runs these actions in the order added: the pipe must become its standard output
    // before the pipe's own descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string output;
    char buffer[4096];
    // Reads to the end before waiting for the child, which could otherwise block on a full pipe
    // and never exit. The end arrives only because this process has closed its own writing end.
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    // Output counts only from a tool that started, exited by itself and returned 0; partial output
    // of a failed one is dropped.
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return output;
}

std::vector<XWindow> StackingOrder()
{
    return WindowsIn(ToolOutput({"xprop", "-root", "-notype", "_NET_CLIENT_LIST_STACKING"}).value_or(""));
}

bool StandsAbove(XWindow upper, XWindow lower)
{
    const std::vector<XWindow> stack = StackingOrder();
    const auto up = std::find(stack.begin(), stack.end(), upper);
    const auto low = std::find(stack.begin(), stack.end(), lower);
    // The list runs from bottom to top, so a later place is higher. A window not listed is neither
    // above nor below another.
    return up != stack.end() && low != stack.end() && up > low;
}

bool KeptAbove(XWindow window)
{
    const std::string state = ToolOutput({"xprop", "-id", Hex(window), "-notype", "_NET_WM_STATE"}).value_or("");
    return state.find("_NET_WM_STATE_ABOVE") != std::string::npos;
}

bool Viewable(XWindow window)
{
    const std::string info = ToolOutput({"xwininfo", "-id", Hex(window)}).value_or("");
    const std::string state = ToolOutput({"xprop", "-id", Hex(window), "-notype", "_NET_WM_STATE"}).value_or("");
    // Both tests are needed, since a window manager can mark a window hidden while its map state
    // still says viewable.
    return info.find("Map State: IsViewable") != std::string::npos &&
           state.find("_NET_WM_STATE_HIDDEN") == std::string::npos;
}

XWindow ActiveWindow()
{
    const std::vector<XWindow> active = WindowsIn(ToolOutput({"xprop", "-root", "-notype", "_NET_ACTIVE_WINDOW"}).value_or(""));
    return active.empty() ? 0 : active.front();
}

QRect FrameGeometry(XWindow window)
{
    const std::string info = ToolOutput({"xwininfo", "-id", Hex(window)}).value_or("");
    const std::vector<long> extents =
        NumbersIn(ToolOutput({"xprop", "-id", Hex(window), "-notype", "_NET_FRAME_EXTENTS"}).value_or(""));
    // Without all four extents, as before the window manager has framed the window, the answer is
    // a null rectangle.
    if (extents.size() != 4) return {};
    // The property's order is left, right, top, bottom. With 1, 1, 20, 5, a client area of 640 x
    // 480 at 106, 70 has a frame of 642 x 505 at 105, 50.
    const long left = extents[0], right = extents[1], top = extents[2], bottom = extents[3];
    return QRect(static_cast<int>(FieldOf(info, "Absolute upper-left X:") - left),
                 static_cast<int>(FieldOf(info, "Absolute upper-left Y:") - top),
                 static_cast<int>(FieldOf(info, "Width:") + left + right),
                 static_cast<int>(FieldOf(info, "Height:") + top + bottom));
}

void Minimise(XWindow window) { ToolOutput({"xdotool", "windowminimize", "--sync", Hex(window)}); }

// Has no --sync, so it can return before the window is active.
void Restore(XWindow window) { ToolOutput({"xdotool", "windowactivate", Hex(window)}); }

void Drag(const QPoint& from, const QPoint& to)
{
    // A window manager starts a drag only from motion that follows the press.
    const auto step = [](std::vector<std::string> command) {
        ToolOutput(command);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    };
    const auto moveTo = [&](const QPoint& point) {
        step({"xdotool", "mousemove", "--sync", std::to_string(point.x()), std::to_string(point.y())});
    };
    moveTo(from);
    step({"xdotool", "mousedown", "1"});
    constexpr int kSteps = 5;
    // Multiplying before dividing makes the last step land exactly on `to`: an offset of -60, 40
    // goes by -12, 8 at a time.
    for (int i = 1; i <= kSteps; ++i) moveTo(from + (to - from) * i / kSteps);
    step({"xdotool", "mouseup", "1"});
}
