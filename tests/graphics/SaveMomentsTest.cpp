// What the folder shows while a save runs and after one is cut short: a save
// killed at any moment leaves the old file or the new one and nothing else,
// and no file that the old one did not open to others appears at any moment.
#include <signal.h>
#include <sys/prctl.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/graphics/FileFixture.h"
#include "tests/graphics/OrdinaryUser.h"
#include "platform/graphics/BmpWriter.h"
#include "platform/graphics/FileIO.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/posix/NewFileBeside.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

class SaveMoments : public BmpFiles {
protected:
    void SetUp() override
    {
        BmpFiles::SetUp();
        picture.Bitmap().SetPixelFormat(pf24bit);
        picture.Bitmap().SetSize(1000, 1000);  // 3 MB: a save long enough to be cut at many moments
        newFile = EncodeBmp(picture.Bitmap());
    }

    // Starts a child process that saves the picture as "pic.bmp" and ends.
    pid_t StartSaving() const
    {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const bool saved = MessageOf<Exception>([&] { picture.SaveToFile(PathOf("pic.bmp")); }) == "(no exception)";
            ::_exit(saved ? 0 : 1);
        }
        return child;
    }

    TPicture picture;
    std::vector<std::uint8_t> newFile;
};

TEST_F(SaveMoments, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOneAndNothingElse)
{
    // Processes the killed save leaves come to this process, not to init.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    struct StopReaping {
        ~StopReaping() { ::prctl(PR_SET_CHILD_SUBREAPER, 0); }
    } stopReaping;
    const auto oldFile = Bytes({1, 2, 3});
    Write("pic.bmp", oldFile);
    const Clock::time_point start = Clock::now();
    const pid_t timed = StartSaving();
    ASSERT_GT(timed, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(timed, &status, 0), timed);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save that is not killed succeeds";
    const Clock::duration whole = Clock::now() - start;

    // The kills are spread evenly from the start of the save to twice its
    // time, as a save may take longer on a busy machine; the last round is
    // not killed, and must give the new file.
    constexpr int kRounds = 30;
    int oldKept = 0;
    for (int round = 0; round < kRounds; ++round) {
        const bool killed = round < kRounds - 1;
        const Clock::duration delay = whole * round * 2 / (kRounds - 2);
        using Milliseconds = std::chrono::duration<double, std::milli>;
        SCOPED_TRACE(testing::Message() << (killed ? "killed after " : "not killed, timed save ")
                                        << Milliseconds(killed ? delay : whole).count() << " ms of "
                                        << Milliseconds(whole).count());
        Write("pic.bmp", oldFile);
        const pid_t child = StartSaving();
        ASSERT_GT(child, 0);
        if (killed) {
            std::this_thread::sleep_for(delay);
            ::kill(child, SIGKILL);
        }
        // The save may go on in a helper process of its own, which then comes
        // to this one: all of them have ended once none is left to wait for.
        while (::waitpid(-1, &status, 0) > 0) {
        }

        EXPECT_EQ(Others({"pic.bmp"}), std::vector<std::string>{});
        const auto kept = Read("pic.bmp");
        EXPECT_TRUE(kept == oldFile || kept == newFile) << "a mix of " << kept.size() << " bytes";
        if (!killed) {
            EXPECT_TRUE(kept == newFile) << "a save that is not killed gives the new file";
        }
        oldKept += kept == oldFile;
    }
    // The kill at the very start came before the new file took the old one's place.
    EXPECT_GT(oldKept, 0);
}

// --- Who may open what the save makes ---------------------------------------

// A folder of the user's own that others may look into, where a private
// file is saved with no file creation mask to hide a fault.
class PrivateSaves : public BmpFiles, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        BmpFiles::SetUp();
        fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        Write("pic.bmp", Bytes({1, 2, 3}));
        ASSERT_EQ(::chmod(PathOf("pic.bmp").c_str(), 0600), 0);
        mask = ::umask(0);
        AllowUnnamedFiles(GetParam());
        picture.Bitmap().SetPixelFormat(pf24bit);
        picture.Bitmap().SetSize(100, 2000);  // rows short enough to come in several batches
    }
    void TearDown() override
    {
        AllowUnnamedFiles(true);
        ::umask(mask);
        BmpFiles::TearDown();
    }

    // Saves the picture over "pic.bmp", calling `look` before each batch of it
    // is written.
    void Save(const std::function<void()>& look)
    {
        BmpFilePieces pieces(picture.Bitmap());
        const std::string name = PathOf("pic.bmp");
        ReplaceFile(name, name, pieces.FileSize(), [&] {
            look();
            return pieces.Next();
        });
    }

    mode_t mask = 0;
    TPicture picture;
};

TEST_P(PrivateSaves, NoFileOpenToOthersAppearsInTheFolder)
{
    // While the file is written, the folder holds nothing else than the old
    // file, or, where the file system has no unnamed files, the new file under
    // a name of its own, which no one else may open.
    int looks = 0;
    Save([&] {
        ++looks;
        for (const std::string& name : Others({"pic.bmp"})) {
            EXPECT_FALSE(GetParam()) << "an unnamed file has no name: " << name;
            struct stat status {};
            ASSERT_EQ(::lstat(PathOf(name).c_str(), &status), 0);
            EXPECT_EQ(status.st_mode, S_IFREG | 0600) << name;
            EXPECT_EQ(status.st_uid, ::geteuid()) << name;
        }
    });
    EXPECT_GT(looks, 2);
    EXPECT_EQ(Others({"pic.bmp"}), std::vector<std::string>{});

    // Every moment in between, as another user who opens whatever appears in
    // the folder the moment it appears, while it is saved into 200 times.
    if (::geteuid() != 0)
        return;
    int stop[2];
    int report[2];
    ASSERT_EQ(::pipe(stop), 0);
    ASSERT_EQ(::pipe(report), 0);
    std::fflush(nullptr);
    const pid_t watcher = ::fork();
    if (watcher == 0) {
        ::close(stop[1]);
        ::close(report[0]);
        if (!BecomeOrdinaryUser())
            ::_exit(kCannotChangeUser);
        // Each name is opened as soon as the system tells that it appeared.
        const int watch = ::inotify_init1(IN_CLOEXEC);
        if (watch < 0 || ::inotify_add_watch(watch, dir_.c_str(), IN_CREATE | IN_MOVED_TO) < 0)
            ::_exit(1);
        const char ready = 1;  // the saving end starts once the watch is set
        if (::write(report[1], &ready, 1) != 1)
            ::_exit(1);
        int opened = 0;
        pollfd waits[2] = {{watch, POLLIN, 0}, {stop[0], POLLIN, 0}};
        while (::poll(waits, 2, -1) > 0 && !waits[1].revents) {  // until the saving end closes the pipe
            alignas(inotify_event) char events[4096];
            const ssize_t got = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                const int fd = ::open(PathOf(event->name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0)
                    ++opened, ::close(fd);
                at += static_cast<ssize_t>(sizeof *event + event->len);
            }
        }
        ::_exit(::write(report[1], &opened, sizeof opened) == sizeof opened ? 0 : 1);
    }
    ::close(stop[0]);
    ::close(report[1]);
    char ready = 0;
    if (::read(report[0], &ready, 1) == 1) {
        picture.Bitmap().SetSize(100, 100);
        for (int save = 0; save < 200; ++save)
            Save([] {});
    }
    ::close(stop[1]);
    int opened = -1;
    const ssize_t got = ::read(report[0], &opened, sizeof opened);
    ::close(report[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(watcher, &status, 0), watcher);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotChangeUser)
        GTEST_SKIP() << kNoOrdinaryUser;
    ASSERT_EQ(got, static_cast<ssize_t>(sizeof opened)) << "the watching process failed";
    EXPECT_EQ(opened, 0) << "files another user opened while the file was saved";
}

INSTANTIATE_TEST_SUITE_P(Save, PrivateSaves, testing::Bool(), [](const auto& info) {
    return info.param ? "UnnamedFile" : "NamedFile";
});

}  // namespace
