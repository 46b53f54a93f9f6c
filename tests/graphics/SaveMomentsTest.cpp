// What the folder shows while a save runs and after one is cut short: a save
// killed at any moment leaves the old file or the new one and nothing else,
// and no file that the old one did not open to others appears at any moment.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/graphics/FileFixture.h"
#include "tests/graphics/OrdinaryUser.h"
#include "platform/graphics/BmpWriter.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/UnnamedFiles.h"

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

    // The kills are spread evenly from the start of the save to a fifth past
    // its end.
    constexpr int kKills = 30;
    int oldKept = 0;
    int newKept = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        const Clock::duration delay = whole * kill * 6 / (5 * (kKills - 1));
        using Milliseconds = std::chrono::duration<double, std::milli>;
        SCOPED_TRACE(testing::Message() << "killed after " << Milliseconds(delay).count() << " ms of "
                                        << Milliseconds(whole).count());
        Write("pic.bmp", oldFile);
        const pid_t child = StartSaving();
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(delay);
        ::kill(child, SIGKILL);
        // The save may go on in a helper process of its own, which then comes
        // to this one: all of them have ended once none is left to wait for.
        while (::waitpid(-1, &status, 0) > 0) {
        }

        EXPECT_EQ(Others({"pic.bmp"}), std::vector<std::string>{});
        const auto kept = Read("pic.bmp");
        EXPECT_TRUE(kept == oldFile || kept == newFile) << "a mix of " << kept.size() << " bytes";
        (kept == oldFile ? oldKept : newKept) += 1;
    }
    // Some kills came before the new file took the old one's place, some after.
    EXPECT_GT(oldKept, 0);
    EXPECT_GT(newKept, 0);
}

}  // namespace
