// What felt-times.sh measures with: the time from a key press or click to the
// changed picture on the screen, read back from the X display as a user sees
// it. Also writes the large noise BMP file that the script opens.
//
//   kalvosh_felt_probe write-bmp FILE WIDTH HEIGHT
//   kalvosh_felt_probe time X Y WIDTH HEIGHT XDOTOOL-COMMAND
//
// "time" reads the rectangle of the screen, has xdotool run the command (such
// as "key Return" or "click 1"), and reads the rectangle again and again until
// it has stayed the same for two seconds. It prints the milliseconds from the
// key press to the last change: what the user waits for until the picture is
// whole. A rectangle that never
// changes within twenty seconds prints "unchanged".
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

void PutU16(std::vector<char>& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>(value >> 8));
}

void PutU32(std::vector<char>& out, std::uint32_t value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// A 24-bit bottom-up BMP file of noise: the 14-byte file header and the
// 40-byte info header, then the rows, each padded to 4 bytes.
bool WriteNoiseBmp(const char* fileName, std::uint32_t width, std::uint32_t height)
{
    const std::uint32_t stride = (width * 3 + 3) / 4 * 4;
    const std::uint32_t pixelBytes = stride * height;
    std::vector<char> header;
    header.push_back('B');
    header.push_back('M');
    PutU32(header, 54 + pixelBytes);  // file size
    PutU32(header, 0);                // reserved
    PutU32(header, 54);               // where the pixels start
    PutU32(header, 40);               // info header size
    PutU32(header, width);
    PutU32(header, height);
    PutU16(header, 1);                // planes
    PutU16(header, 24);               // bits per pixel
    PutU32(header, 0);                // no compression
    PutU32(header, pixelBytes);
    PutU32(header, 2835);             // 72 dots per inch, in pixels per metre
    PutU32(header, 2835);
    PutU32(header, 0);                // colours used
    PutU32(header, 0);                // colours important
    std::ofstream file(fileName, std::ios::binary);
    file.write(header.data(), static_cast<std::streamsize>(header.size()));
    std::vector<char> row(stride, 0);
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    for (std::uint32_t y = 0; y < height && file; ++y) {
        for (std::uint32_t x = 0; x + 8 <= width * 3; x += 8) {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            std::memcpy(row.data() + x, &state, 8);
        }
        file.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return static_cast<bool>(file.flush());
}

// xdotool, reading its commands from a pipe one line at a time. Started and
// answering first, it presses the key the moment the command's line arrives,
// so that starting a program is not timed.
class Xdotool {
public:
    bool Start()
    {
        int input[2], output[2];
        if (::pipe(input) != 0 || ::pipe(output) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        posix_spawn_file_actions_adddup2(&actions, output[1], 1);
        posix_spawn_file_actions_addclose(&actions, input[1]);
        posix_spawn_file_actions_addclose(&actions, output[0]);
        char name[] = "xdotool", script[] = "-";
        char* argv[] = {name, script, nullptr};
        const bool started = ::posix_spawnp(&pid_, "xdotool", &actions, nullptr, argv, environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(input[0]);
        ::close(output[1]);
        commands_ = input[1];
        answers_ = output[0];
        return started && Send("getmouselocation") && Answered(10000);
    }

    bool Send(const std::string& command)
    {
        const std::string line = command + "\n";
        return ::write(commands_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    }

    // Ends its input, so that it ends too, and waits for it.
    ~Xdotool()
    {
        if (commands_ >= 0) ::close(commands_);
        if (answers_ >= 0) ::close(answers_);
        if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
    }

private:
    bool Answered(int milliseconds)
    {
        pollfd answer{answers_, POLLIN, 0};
        char text[256];
        return ::poll(&answer, 1, milliseconds) == 1 && ::read(answers_, text, sizeof text) > 0;
    }

    pid_t pid_ = -1;
    int commands_ = -1;
    int answers_ = -1;
};

// The pixels of a rectangle of the screen, in one request to the X server:
// polled as fast as the server answers, a change is seen within one round
// trip.
class ScreenRectangle {
public:
    ScreenRectangle(int x, int y, int width, int height) : x_(x), y_(y), width_(width), height_(height)
    {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
        if (screens.rem) root_ = screens.data->root;
    }

    ~ScreenRectangle() { xcb_disconnect(connection_); }

    bool Connected() const { return !xcb_connection_has_error(connection_) && root_ != 0; }

    std::vector<std::uint8_t> Read() const
    {
        const xcb_get_image_cookie_t cookie =
            xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, static_cast<std::int16_t>(x_),
                          static_cast<std::int16_t>(y_), static_cast<std::uint16_t>(width_),
                          static_cast<std::uint16_t>(height_), ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(connection_, cookie, nullptr);
        if (!reply) return {};
        const std::uint8_t* data = xcb_get_image_data(reply);
        std::vector<std::uint8_t> pixels(data, data + xcb_get_image_data_length(reply));
        std::free(reply);
        return pixels;
    }

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    int x_, y_, width_, height_;
};

int TimeToChangedPicture(int x, int y, int width, int height, const std::string& command)
{
    const ScreenRectangle screen(x, y, width, height);
    if (!screen.Connected()) {
        std::fprintf(stderr, "cannot read the X display\n");
        return 1;
    }
    Xdotool xdotool;
    if (!xdotool.Start()) {
        std::fprintf(stderr, "xdotool does not answer\n");
        return 1;
    }
    std::vector<std::uint8_t> last = screen.Read();
    if (last.empty() || !xdotool.Send(command)) {
        std::fprintf(stderr, "cannot read the screen or run the command\n");
        return 1;
    }
    const Clock::time_point pressed = Clock::now();
    Clock::time_point changed{};
    bool anyChange = false;
    for (;;) {
        std::vector<std::uint8_t> now = screen.Read();
        const Clock::time_point at = Clock::now();
        if (!now.empty() && now != last) {
            last = std::move(now);
            changed = at;
            anyChange = true;
        }
        const Clock::time_point quietSince = anyChange ? changed : pressed;
        if (at - quietSince > std::chrono::seconds(anyChange ? 2 : 20))
            break;
    }
    if (!anyChange)
        std::printf("unchanged\n");
    else
        std::printf("%.0f\n", std::chrono::duration<double, std::milli>(changed - pressed).count());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "write-bmp") == 0)
        return WriteNoiseBmp(argv[2], static_cast<std::uint32_t>(std::stoul(argv[3])),
                             static_cast<std::uint32_t>(std::stoul(argv[4]))) ? 0 : 1;
    if (argc == 7 && std::strcmp(argv[1], "time") == 0)
        return TimeToChangedPicture(std::stoi(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]),
                                    argv[6]);
    std::fprintf(stderr, "usage: %s write-bmp FILE WIDTH HEIGHT\n       %s time X Y WIDTH HEIGHT XDOTOOL-COMMAND\n",
                 argv[0], argv[0]);
    return 2;
}
