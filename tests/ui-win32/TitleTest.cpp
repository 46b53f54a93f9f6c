// The title Windows's executables get from their names, both kinds of slash
// and letters beyond ASCII included.
#include <gtest/gtest.h>

#include "platform/ui/ApplicationTitle.h"

namespace {

// Runs TitleFromExecutable over a table of paths and expected titles, then checks ApplicationTitle
// against the name of the running test program. PrintTo makes GoogleTest name a case by its path
// when it reports one.
struct TitleCase {
    const char* path;
    const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << c.path; }

class TitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, IsTheNameCutAtItsFirstDotWithTheLettersAfterTheFirstInLowerCase)
{
    EXPECT_EQ(TitleFromExecutable(GetParam().path), GetParam().title) << GetParam().path;
}

// For C:\a.b\Kalvosh.1.0.exe the folder goes first, so the dot in a.b does not count;
// Kalvosh.1.0.exe is then cut at its first dot. A small first letter stays small, and .exe leaves
// an empty title.
INSTANTIATE_TEST_SUITE_P(
    Names, TitleTest,
    testing::Values(TitleCase{"C:\\Program Files\\Kalvosh\\Kalvosh.exe", "Kalvosh"},
                    TitleCase{"C:\\Tools\\KALVOSH.EXE", "Kalvosh"}, TitleCase{"D:/kalvosh.exe", "kalvosh"},
                    TitleCase{"C:\\a.b\\Kalvosh.1.0.exe", "Kalvosh"}, TitleCase{"\\\\server\\share\\MyTool", "Mytool"},
                    TitleCase{"C:\\ÉCOLE.exe", "École"}, TitleCase{"C:\\範例ABC.exe", "範例abc"},
                    TitleCase{"C:\\.exe", ""}));

TEST(ApplicationTitleTest, IsTheRunningExecutablesTitle)
{
    EXPECT_EQ(ApplicationTitle(), "ui_win32_tests");
}

}  // namespace
