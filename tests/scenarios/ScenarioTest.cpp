// The shared scenarios' fixture, the same on every back end.
#include "tests/scenarios/ScenarioTest.h"

#include <chrono>

// SetUp puts the program's global state back to its start, creates the three forms and a folder
// for the test, and brings the main window to the front; TearDown takes it all down again. The
// globals outlive a single test, so what is not reset here would leak into the next one. The
// helpers in between drive the menu through user and hand back the first file dialog shown, or an
// empty one if none came up.
void ScenarioTest::SetUp()
{
    ImageLoaded = false;
    GreyToneDone = false;
    ThresholdValue = 128;
    GreyImage = GreyBuffer();
    Application.CreateForm(Form1);
    Application.CreateForm(AboutBox);
    Application.CreateForm(OKThresholdDlg);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Named after the test and the moment, so that two builds' runs of one
    // test at once each have their own.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string name = std::string(test->test_suite_name()) + "-" + test->name() + "-" + std::to_string(now);
    for (char& c : name)
        if (c == '/') c = '-';  // the parameterised tests' names
    folder_ = std::make_unique<TestFolder>(name);
    user->Activate(*Form1);
}

void ScenarioTest::TearDown()
{
    // Replies left over mean a window never appeared, which the test's own checks may not notice.
    EXPECT_TRUE(user->AllRepliesUsed()) << "a modal window the test expected did not appear";
    Application.DestroyForms();
    Form1 = nullptr;
    AboutBox = nullptr;
    OKThresholdDlg = nullptr;
    folder_.reset();
}

std::string ScenarioTest::NameGiven(const std::string& path) const
{
    if (user->FilesHaveFullPaths()) return path;
    // "a/b.bmp" gives "b.bmp"; with no separator, npos + 1 wraps to 0 and the whole name stays.
    return path.substr(path.find_last_of("/\\") + 1);
}

ShownFileDialog ScenarioTest::OpenTyped(const std::string& typed)
{
    const Shown shown = user->Choose('F', 'O', {TypeFileName(typed)});
    return shown.fileDialogs.empty() ? ShownFileDialog{} : shown.fileDialogs.front();
}

ShownFileDialog ScenarioTest::SaveTyped(const std::string& typed)
{
    const Shown shown = user->Choose('F', 'S', {TypeFileName(typed)});
    return shown.fileDialogs.empty() ? ShownFileDialog{} : shown.fileDialogs.front();
}

void ScenarioTest::OpenGreyed()
{
    WriteBytes(Path("photo.bmp"), ColourFile());
    OpenTyped(Path("photo.bmp"));
    user->Choose('P', 'G');
    // A failure here ends this helper, not the test that called it.
    ASSERT_TRUE(GreyToneDone);
}
