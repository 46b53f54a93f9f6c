// FILE > Save on Linux: through a symbolic link, the dialog's folder and
// name, and the failures a Linux file system gives. What a save writes and
// Save with nothing opened or into a missing folder are the shared
// scenarios' (tests/scenarios).
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <sys/resource.h>
#include <unistd.h>

#include "tests/forms/MainWindowFixture.h"

namespace {

Rgb Striped(int x, int y) { return {static_cast<std::uint8_t>(40 * x), static_cast<std::uint8_t>(90 * y), 200}; }

// The pixels of a BMP file as the program reads it back, row by row.
std::vector<Rgb> PixelsOf(const std::string& path)
{
    TPicture picture;
    picture.LoadFromFile(path);
    TBitmap& bitmap = picture.Bitmap();
    // The loop below steps three bytes per pixel, which is right for this format alone.
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    std::vector<Rgb> pixels;
    for (int y = 0; y < bitmap.Height(); ++y) {
        const std::uint8_t* row = bitmap.ScanLine(y);
        // The bytes are stored blue, green, red: for x = 1 red is byte 5, green 4 and blue 3.
        for (int x = 0; x < bitmap.Width(); ++x) pixels.push_back({row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    return pixels;
}

// Rows run from the top and columns from the left as in PixelsOf, so the two vectors can be
// compared directly.
std::vector<Rgb> Expected(int width, int height, Rgb (*pixel)(int, int))
{
    std::vector<Rgb> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
    return pixels;
}

}  // namespace

// The dialog hands back the link's own name, and the status bar shows it.
TEST_F(MainWindowTest, SaveThroughASymbolicLinkWritesTheFileItLeadsTo)
{
    WriteBmp24(Path("in.bmp"), 5, 3, Striped);
    WriteText(Path("real.bmp"), "old contents");
    ASSERT_EQ(::symlink("real.bmp", Path("link.bmp").c_str()), 0);
    OpenTyped(Path("in.bmp"));
    script.TypeFileName(QString::fromStdString(Path("link.bmp")));
    ChooseMenu(*Form1, 'f', 's');

    EXPECT_EQ(PixelsOf(Path("real.bmp")), Expected(5, 3, Striped));
    EXPECT_EQ(QFileInfo(QString::fromStdString(Path("link.bmp"))).symLinkTarget().toStdString(), Path("real.bmp"));
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), Path("link.bmp"));
    EXPECT_EQ(QDir(QString::fromStdString(Path(""))).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), 3);
}

TEST_F(MainWindowTest, SaveDialogShowsTheLastFileName)
{
    WriteBmp24(Path("in.bmp"), 2, 2, Striped);
    OpenTyped(Path("in.bmp"));
    script.TypeFileName(QString::fromStdString(Path("first.bmp")));
    ChooseMenu(*Form1, 'f', 's');
    script.Then([this](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "first.bmp");
        EXPECT_EQ(QDir(dialog->directory()).absolutePath(), QFileInfo(QString::fromStdString(Path("first.bmp"))).absolutePath());
        dialog->reject();
    });
    ChooseMenu(*Form1, 'f', 's');
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), Path("first.bmp"));
}

TEST_F(MainWindowTest, SaveBeyondTheFileSizeLimitShowsTheWriteErrorAndKeepsTheOldFile)
{
    WriteBmp24(Path("in.bmp"), 64, 64, Striped);
    WriteText(Path("kept.bmp"), "old contents");
    OpenTyped(Path("in.bmp"));
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit small = before;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    script.TypeFileName(QString::fromStdString(Path("kept.bmp")));
    auto box = script.AnswerBox();
    ChooseMenu(*Form1, 'f', 's');
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_EQ(box->text, "Stream write error.");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    QFile kept(QString::fromStdString(Path("kept.bmp")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "old contents");
    EXPECT_EQ(QDir(QString::fromStdString(Path(""))).entryList(QDir::Files).size(), 2);  // no temporary left
}
