// Opening looks at what a name is before it opens it, and takes the names
// saving takes: a FIFO with a writer waiting, a device, a folder, a link, and
// relative names longer and shorter than the system's limit on a name.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "tests/graphics/FileFixture.h"
#include "platform/graphics/BmpReader.h"
#include "platform/graphics/Picture.h"

namespace fs = std::filesystem;

namespace {

// A chain of folders below `top`, each name 249 bytes long, made and removed
// through descriptors: their full names are longer than the system takes.
class DeepFolders {
public:
    DeepFolders(const std::string& top, int depth) : top_(::open(top.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
        int folder = ::dup(top_);
        for (int level = 0; level < depth && folder >= 0; ++level) {
            ::mkdirat(folder, kName.c_str(), 0755);
            const int inner = ::openat(folder, kName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            ::close(folder);
            folder = inner;
            made_ = level + 1;
        }
        if (folder >= 0)
            ::close(folder);
    }
    DeepFolders(const DeepFolders&) = delete;
    DeepFolders& operator=(const DeepFolders&) = delete;
    // Removes the chain, and the files named `files` anywhere in it.
    ~DeepFolders()
    {
        std::vector<int> folders{::dup(top_)};
        for (int level = 0; level < made_; ++level)
            folders.push_back(::openat(folders.back(), kName.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        for (int level = made_; level >= 0; --level) {
            for (const std::string& file : files)
                ::unlinkat(folders[static_cast<std::size_t>(level)], file.c_str(), 0);
            if (level > 0)
                ::unlinkat(folders[static_cast<std::size_t>(level) - 1], kName.c_str(), AT_REMOVEDIR);
            ::close(folders[static_cast<std::size_t>(level)]);
        }
        ::close(top_);
    }
    // The relative name, below `top`, of `file` in the folder `levels` deep.
    static std::string NameOf(int levels, const std::string& file)
    {
        std::string name;
        for (int level = 0; level < levels; ++level)
            name += kName + "/";
        return name + file;
    }
    std::vector<std::string> files;

private:
    inline static const std::string kName = std::string(249, 'd');
    int top_;
    int made_ = 0;
};

// Runs in the test's folder as the current one, and back.
class InFolder {
public:
    explicit InFolder(const fs::path& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before_); }

private:
    fs::path before_;
};

TEST_F(BmpFiles, OpenAndSaveTakeTheSameNames)
{
    Write("picture.bmp", BuildBmp(DepthCaseNamed("TwentyFour").spec));
    fs::create_symlink("picture.bmp", PathOf("link.bmp"));
    fs::create_directory(PathOf("folder.bmp"));
    ASSERT_EQ(::mkfifo(PathOf("fifo.bmp").c_str(), 0666), 0);
    // The superuser makes a null device of the test's own rather than risk the system's.
    if (::geteuid() == 0) {
        ASSERT_EQ(::mknod(PathOf("device.bmp").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    } else {
        fs::create_symlink("/dev/null", PathOf("device.bmp"));
    }
    DeepFolders deep(dir_.string(), 20);
    const std::string longest = DeepFolders::NameOf(20, std::string(17, 'x') + ".bmp");
    const std::string longer = DeepFolders::NameOf(15, "picture.bmp");
    ASSERT_EQ(longest.size(), 5021u);
    ASSERT_GE(longest.size(), std::size_t{PATH_MAX});
    ASSERT_LT(longer.size(), std::size_t{PATH_MAX});
    deep.files = {"picture.bmp", "xxxxxxxxxxxxxxxxx.bmp"};
    const InFolder here(dir_);

    struct Case {
        std::string name;  // relative to the test's folder
        bool taken;        // both open and save it, or both refuse
    };
    const Case cases[] = {
        {"picture.bmp", true}, {"link.bmp", true},    {"folder.bmp", false},
        {"fifo.bmp", false},   {"device.bmp", false}, {longer, true},
        {longest, false},
    };
    TPicture picture;
    picture.Assign(DecodeBmp(BuildBmp(DepthCaseNamed("TwentyFour").spec)));
    for (const Case& c : cases) {
        const bool cut = c.name.size() > 40;
        SCOPED_TRACE(c.name.substr(0, 40) + (cut ? "… (" + std::to_string(c.name.size()) + " bytes)" : ""));
        const std::string shown = PathOf(c.name);
        EXPECT_EQ(MessageOf<Exception>([&] { picture.SaveToFile(c.name); }),
                  c.taken ? "(no exception)" : "Cannot create file " + shown);
        TPicture opened;
        EXPECT_EQ(MessageOf<Exception>([&] { opened.LoadFromFile(c.name); }),
                  c.taken ? "(no exception)" : "Cannot open file " + shown);
        if (c.taken) {
            EXPECT_EQ(opened.Bitmap().Width(), 2);
        }
    }
}

// Whether the process `pid` is still running after a while.
bool StillRunning(pid_t pid)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    int status = 0;
    return ::waitpid(pid, &status, WNOHANG) == 0;
}

// A writer waiting in open() for a reader of a FIFO would be let through by a
// reader opening it, and killed by SIGPIPE when the reader goes: opening and
// saving look at the name and leave it waiting.
TEST_F(BmpFiles, AWriterWaitingAtAFifoIsLeftWaiting)
{
    const std::string fifo = PathOf("fifo.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::function<void()> actions[] = {
        [&] { TPicture().LoadFromFile(fifo); },
        [&] {
            TPicture picture;
            picture.Bitmap().SetSize(1, 1);
            picture.SaveToFile(fifo);
        },
    };
    for (const auto& action : actions) {
        std::fflush(nullptr);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            const int fd = ::open(fifo.c_str(), O_WRONLY);
            ::_exit(fd >= 0 ? 0 : 1);
        }
        ASSERT_TRUE(StillRunning(writer)) << "the writer should be waiting for a reader";
        EXPECT_NE(MessageOf<Exception>(action), "(no exception)");
        EXPECT_TRUE(StillRunning(writer)) << "a reader opened the FIFO";
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
    }
}

}  // namespace
