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
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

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

int TimeToChangedPicture(int x, int y, int width, int height, const QString& command)
{
    // xdotool reads commands from its input one line at a time: started and
    // answering first, it presses the key the moment the line arrives, so
    // that starting a program is not timed.
    QProcess xdotool;
    xdotool.start("xdotool", {"-"});
    xdotool.write("getmouselocation\n");
    if (!xdotool.waitForStarted() || !xdotool.waitForReadyRead(10000)) {
        std::fprintf(stderr, "xdotool does not answer\n");
        return 1;
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    const auto grab = [&] { return screen->grabWindow(0, x, y, width, height).toImage(); };
    QImage last = grab();
    xdotool.write((command + "\n").toLocal8Bit());
    xdotool.waitForBytesWritten();
    const Clock::time_point pressed = Clock::now();
    Clock::time_point changed{};
    bool anyChange = false;
    for (;;) {
        const QImage now = grab();
        const Clock::time_point at = Clock::now();
        if (now != last) {
            last = now;
            changed = at;
            anyChange = true;
        }
        const Clock::time_point quietSince = anyChange ? changed : pressed;
        if (at - quietSince > std::chrono::seconds(anyChange ? 2 : 20))
            break;
    }
    xdotool.closeWriteChannel();
    xdotool.waitForFinished();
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
    if (argc == 7 && std::strcmp(argv[1], "time") == 0) {
        QGuiApplication application(argc, argv);
        return TimeToChangedPicture(std::stoi(argv[2]), std::stoi(argv[3]), std::stoi(argv[4]), std::stoi(argv[5]),
                                    QString::fromLocal8Bit(argv[6]));
    }
    std::fprintf(stderr, "usage: %s write-bmp FILE WIDTH HEIGHT\n       %s time X Y WIDTH HEIGHT XDOTOOL-COMMAND\n",
                 argv[0], argv[0]);
    return 2;
}
