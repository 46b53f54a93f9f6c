// Saves a rectangle of the X display's screen as a PNG file, for the README's
// screenshot (docs/make-screenshot.sh drives the program and calls this).
// Usage: grab_screen LEFT TOP WIDTH HEIGHT FILE
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s LEFT TOP WIDTH HEIGHT FILE\n", argv[0]);
        return 2;
    }
    const int left = std::atoi(argv[1]), top = std::atoi(argv[2]);
    const int width = std::atoi(argv[3]), height = std::atoi(argv[4]);
    const QString fileName = QString::fromLocal8Bit(argv[5]);
    QGuiApplication application(argc, argv);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, left, top, width, height);
    // Quality 0 asks the PNG writer for its strongest compression.
    if (shot.isNull() || !shot.save(fileName, "PNG", 0)) {
        std::fprintf(stderr, "%s: cannot grab the screen or write %s\n", argv[0], argv[5]);
        return 1;
    }
    return 0;
}
