// Saving on Linux when the disk fills part-way, simulated by a file size
// limit in a child process.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "tests/graphics/BmpBuilder.h"
#include "tests/graphics/DepthCases.h"
#include "tests/graphics/FileFixture.h"
#include "platform/graphics/Picture.h"

namespace {

TEST_F(BmpFiles, SaveThatFailsPartWayLeavesTheExistingFileUnchanged)
{
    const auto original = BuildBmp(DepthCaseNamed("TwentyFour").spec);
    Write("keep.bmp", original);
    // The limit would bind every later test in this process, so only a child takes it on. Leaving
    // through _exit also skips TearDown, which would delete the folder the parent still has to
    // check.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ ends the process; when it is ignored, a write past the limit fails
        // with an error instead. The picture needs about 30 KB, well over the 4096 bytes allowed.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        TPicture picture;
        picture.Bitmap().SetPixelFormat(pf24bit);
        picture.Bitmap().SetSize(100, 100);
        int status = 1;
        try {
            picture.SaveToFile(PathOf("keep.bmp"));
        } catch (const EWriteError&) {
            status = 0;
        } catch (...) {
            status = 2;
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save succeeded, 2: another exception";
    EXPECT_EQ(Read("keep.bmp"), original);
    // The failed save may not leave a temporary file behind either.
    EXPECT_EQ(Others({"keep.bmp"}), std::vector<std::string>{});
}

}  // namespace
