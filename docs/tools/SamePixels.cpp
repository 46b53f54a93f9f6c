// Tells whether two PNG files hold the same picture, for the test that the
// guide's figures are current: the compressed bytes depend on the zlib
// version, so the files are compared by what they decode to (size, colour or
// grey, and every pixel), with Qt's own PNG reader.
// Usage: same_pixels MADE COMMITTED (exit status 0 when they are the same)
#include <QImage>
#include <cstdio>

namespace {

const char* Kind(const QImage& image)
{
    return image.format() == QImage::Format_Grayscale8 ? "grey" : "colour";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s MADE COMMITTED\n", argv[0]);
        return 2;
    }
    const QImage made(QString::fromLocal8Bit(argv[1]), "PNG");
    const QImage committed(QString::fromLocal8Bit(argv[2]), "PNG");
    if (made.isNull() || committed.isNull()) {
        std::fprintf(stderr, "%s is not a PNG file that can be read\n", made.isNull() ? argv[1] : argv[2]);
        return 1;
    }
    if (made.size() != committed.size() || made.format() != committed.format()) {
        std::fprintf(stderr, "%s is a %s picture of %d x %d, %s a %s one of %d x %d\n", argv[2], Kind(committed),
                     committed.width(), committed.height(), argv[1], Kind(made), made.width(), made.height());
        return 1;
    }
    for (int y = 0; y < made.height(); ++y)
        for (int x = 0; x < made.width(); ++x)
            if (made.pixel(x, y) != committed.pixel(x, y)) {
                std::fprintf(stderr, "%s differs from %s first at pixel %d, %d\n", argv[2], argv[1], x, y);
                return 1;
            }
    return 0;
}
