// Faults that must lose nothing: saving under the name of a folder or into a
// folder that cannot be written, and running out of memory while opening an
// image. Each keeps the status bar and the image, leaves files as they were
// and no temporary file behind, and the program goes on working.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <fstream>

#include "tests/graphics/BmpBuilder.h"
#include "tests/forms/MainWindowFixture.h"

namespace {

Rgb Teal(int x, int y) { return {0, static_cast<std::uint8_t>(20 * x), static_cast<std::uint8_t>(30 * y)}; }

std::vector<QString> FilesIn(const std::string& folder)
{
    const QStringList names = QDir(QString::fromStdString(folder)).entryList(QDir::Files | QDir::Hidden);
    return {names.begin(), names.end()};
}

QByteArray ContentsOf(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An 8-bit run-length BMP of `width` x 1 whose data is one black pixel: a file
// of a few dozen bytes that opens as an image of `width` bytes per picture.
void WriteWideRunLengthBmp(const std::string& path, std::uint32_t width)
{
    BmpSpec spec;
    spec.width = static_cast<std::int32_t>(width);
    spec.bitCount = 8;
    spec.compression = kBiRle8;
    spec.coloursUsed = 2;
    spec.palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    spec.pixels = {1, 0, 0, 1};  // one pixel of index 0, end of bitmap
    WriteFileBytes(path, BuildBmp(spec));
}

// The address space this process has mapped now.
rlim_t MappedBytes()
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    return pages * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE));
}

// Makes a folder immutable while it lives, where the file system allows it:
// no entry may then be made, removed or renamed in it, even by the superuser,
// whom modes do not stop. Changing the flag takes the superuser.
class ImmutableFolder {
public:
    explicit ImmutableFolder(const std::string& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        held_ = fd_ >= 0 && SetFlag(true);
    }
    ImmutableFolder(const ImmutableFolder&) = delete;
    ImmutableFolder& operator=(const ImmutableFolder&) = delete;
    ~ImmutableFolder()
    {
        if (held_)
            SetFlag(false);
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool Held() const { return held_; }

private:
    bool SetFlag(bool on) const
    {
        int flags = 0;
        if (::ioctl(fd_, FS_IOC_GETFLAGS, &flags) != 0)
            return false;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0;
    }

    int fd_;
    bool held_ = false;
};

}  // namespace

class SaveFaultTest : public MainWindowTest {
protected:
    // Saves under the name typed as `typed`, expecting `message`.
    void ExpectSaveRefused(const std::string& typed, const std::string& message)
    {
        script.TypeFileName(QString::fromStdString(typed));
        auto box = script.AnswerBox();
        ChooseMenu(*Form1, 'f', 's');

        EXPECT_EQ(box->text.toStdString(), message);
        EXPECT_EQ(box->icon, QMessageBox::Critical);
        EXPECT_EQ(box->title.toStdString(), Application.Title());
        EXPECT_EQ(Form1->StatusBar1->SimpleText(), Path("in.bmp"));
    }

    // FILE > Open of `name`, the process's address space limited to
    // `headroom` bytes beyond what it maps once the name has been typed.
    std::shared_ptr<SeenBox> OpenWithin(const std::string& name, rlim_t headroom)
    {
        rlimit before{};
        EXPECT_EQ(::getrlimit(RLIMIT_AS, &before), 0);
        script.Then([this, name, headroom, before](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            ModalScript::TypeInto(*dialog, QString::fromStdString(Path(name)));
            rlimit small = before;
            small.rlim_cur = MappedBytes() + headroom;
            EXPECT_EQ(::setrlimit(RLIMIT_AS, &small), 0);
            QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
        });
        auto box = script.AnswerBox();
        ChooseMenu(*Form1, 'f', 'o');
        EXPECT_EQ(::setrlimit(RLIMIT_AS, &before), 0);
        return box;
    }
};

// The save dialog never hands back the name of a folder: it opens the folder
// instead, and cancelling it there writes nothing.
TEST_F(SaveFaultTest, ANameThatIsAFolderOpensItAndWritesNothing)
{
    WriteBmp24(Path("in.bmp"), 4, 3, Teal);
    OpenTyped(Path("in.bmp"));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(Path("taken.bmp"))));
    WriteText(Path("taken.bmp/inside.txt"), "kept");

    script.Then([this](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        ModalScript::TypeInto(*dialog, QString::fromStdString(Path("taken.bmp")));
        QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(QDir(dialog->directory()).absolutePath().toStdString(), Path("taken.bmp"));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ChooseMenu(*Form1, 'f', 's');

    EXPECT_EQ(Form1->StatusBar1->SimpleText(), Path("in.bmp"));
    EXPECT_EQ(FilesIn(Path("taken.bmp")), std::vector<QString>{"inside.txt"});
    EXPECT_EQ(ContentsOf(Path("taken.bmp/inside.txt")), "kept");
    EXPECT_EQ(FilesIn(Path("")), std::vector<QString>{"in.bmp"});
}

// A new file, or one the user may not write, in a folder that cannot be
// written. Permissions stop anyone but the superuser; nobody may create files
// in /proc.
TEST_F(SaveFaultTest, SavingIntoAFolderThatCannotBeWrittenKeepsItsFile)
{
    WriteBmp24(Path("in.bmp"), 4, 3, Teal);
    OpenTyped(Path("in.bmp"));
    if (::geteuid() == 0) {
        ExpectSaveRefused("/proc/kalvosh.bmp", "Cannot create file /proc/kalvosh.bmp.");
        return;
    }
    const std::string folder = Path("locked");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    WriteText(folder + "/old.bmp", "old contents");
    ASSERT_EQ(::chmod((folder + "/old.bmp").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);

    for (const char* name : {"/new.bmp", "/old.bmp"})
        ExpectSaveRefused(folder + name, "Cannot create file " + folder + name + ".");
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(ContentsOf(folder + "/old.bmp"), "old contents");
    EXPECT_EQ(FilesIn(folder), std::vector<QString>{"old.bmp"});
}

// A file the user may write in a folder they may not is written in place, and
// the status bar names it.
TEST_F(SaveFaultTest, AWritableFileInAFolderThatCannotBeWrittenIsSavedInPlace)
{
    WriteBmp24(Path("in.bmp"), 4, 3, Teal);
    OpenTyped(Path("in.bmp"));
    const std::string folder = Path("locked");
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(folder)));
    WriteText(folder + "/old.bmp", "old contents");
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    {
        // The mode stops anyone but the superuser; the immutable flag stops
        // the superuser too.
        const ImmutableFolder immutable(folder);
        if (::geteuid() == 0 && !immutable.Held())
            GTEST_SKIP() << "the superuser may write every folder here: the file system has no immutable flag";
        script.TypeFileName(QString::fromStdString(folder + "/old.bmp"));
        ChooseMenu(*Form1, 'f', 's');
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), folder + "/old.bmp");
    EXPECT_EQ(ContentsOf(folder + "/old.bmp"), ContentsOf(Path("in.bmp")));
    EXPECT_EQ(FilesIn(folder), std::vector<QString>{"old.bmp"});
}

// The image's pixels, or the grey buffer built after them, do not fit.
TEST_F(SaveFaultTest, RunningOutOfMemoryWhileOpeningShowsTheMessageAndChangesNothing)
{
    struct Case {
        const char* what;
        std::uint32_t width;  // bytes the original picture, and the grey buffer, of the image take
        rlim_t headroom;
    };
    constexpr rlim_t kMiB = 1 << 20;
    // The working picture shares the original's pixels, so an open takes the
    // pixels once and the grey buffer.
    const Case cases[] = {
        {"the pixels", 1u << 28, 96 * kMiB},
        {"the grey buffer", 1u << 27, 192 * kMiB},
    };
    WriteBmp24(Path("in.bmp"), 4, 3, Teal);
    OpenTyped(Path("in.bmp"));
    ChooseMenu(*Form1, 'p', 'g');
    ASSERT_TRUE(GreyToneDone);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteWideRunLengthBmp(Path("wide.bmp"), c.width);
        const auto box = OpenWithin("wide.bmp", c.headroom);

        EXPECT_EQ(box->text, "Out of memory.");
        EXPECT_EQ(box->icon, QMessageBox::Critical);
        EXPECT_EQ(Form1->StatusBar1->SimpleText(), Path("in.bmp"));
        EXPECT_EQ(Form1->Label4->Caption(), "3");
        EXPECT_EQ(Form1->Label5->Caption(), "4");
        EXPECT_EQ(Form1->Image1->Picture().Bitmap().Width(), 4);
        EXPECT_EQ(Form1->Image2->Picture().Bitmap().Width(), 4);
        EXPECT_EQ(GreyImage.Width(), 4);
        EXPECT_TRUE(GreyToneDone);
    }

    // The program goes on working: the next open succeeds.
    WriteBmp24(Path("next.bmp"), 6, 5, Teal);
    OpenTyped(Path("next.bmp"));
    EXPECT_EQ(Form1->StatusBar1->SimpleText(), Path("next.bmp"));
    EXPECT_EQ(Form1->Label5->Caption(), "6");
}
