/*
 * Gives each test fresh forms, reset image state and an empty folder, and clears them away
 * afterwards. The helpers that work the windows pass a script to Drive, which opens a menu command
 * and then, where one is expected, answers the dialog or box. What the script saw comes back
 * through a local variable it captures by reference.
 */
#include "tests/windows/FormsFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/ui/win32/Text.h"

namespace fs = std::filesystem;

namespace {

// Goes through UTF-16 because Windows reads a narrow path in the system's code page, which would
// garble UTF-8 names outside ASCII.
fs::path SystemPath(const std::string& utf8) { return fs::path(Utf16(utf8)); }

}  // namespace

FileBytes ReadBytes(const std::string& path)
{
    std::ifstream file(SystemPath(path), std::ios::binary);
    return FileBytes(std::istreambuf_iterator<char>(file), {});
}

void WriteBytes(const std::string& path, const FileBytes& bytes)
{
    std::ofstream file(SystemPath(path), std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed ASSERT leaves only this function: the calling test is marked as failed but runs on.
    ASSERT_TRUE(file.good()) << path;
}

bool FileExists(const std::string& path) { return fs::exists(SystemPath(path)); }

void ShowAndActivate(TForm& form)
{
    form.Show();
    ::SetForegroundWindow(WindowOf(form));
    HandlePendingMessages();
    ASSERT_EQ(::GetForegroundWindow(), WindowOf(form)) << form.Caption() << " is not the active window";
}

void FormsTest::SetUp()
{
    // These globals outlive a test, so without the reset an image loaded by one test would still
    // count as loaded in the next.
    ImageLoaded = false;
    GreyToneDone = false;
    ThresholdValue = 128;
    GreyImage = GreyBuffer();
    Application.CreateForm(Form1);
    Application.CreateForm(AboutBox);
    Application.CreateForm(OKThresholdDlg);

    // A folder of the test's own in the system's temporary folder.
    wchar_t temporary[MAX_PATH + 1] = L"";
    ::GetTempPathW(MAX_PATH + 1, temporary);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const fs::path folder = fs::path(temporary) / fs::path(Utf16(std::string("kalvosh-") + test->name()));
    // The folder's name depends only on the test's name, so files left by an earlier run that was
    // cut short would turn up here again.
    fs::remove_all(folder);
    fs::create_directories(folder);
    folder_ = Utf8(folder.wstring());
    ShowAndActivate(*Form1);
}

void FormsTest::TearDown()
{
    Application.DestroyForms();
    Form1 = nullptr;
    AboutBox = nullptr;
    OKThresholdDlg = nullptr;
    HandlePendingMessages();
    // Read-only files are made writable first, which Windows needs to delete them.
    std::error_code ignored;
    // With the error code passed, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : fs::recursive_directory_iterator(SystemPath(folder_), ignored))
        ::SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    fs::remove_all(SystemPath(folder_), ignored);
}

void FormsTest::Choose(char dropDownKey, char commandKey)
{
    Drive([&](Hands& hands) { hands.Menu(dropDownKey, commandKey); });
}

SeenFileDialog FormsTest::OpenTyped(const std::string& typed)
{
    // Declared outside the script, which fills it by reference; Drive must therefore not return
    // before the script has ended.
    SeenFileDialog seen;
    Drive([&](Hands& hands) {
        hands.Menu('F', 'O');
        seen = hands.TypeFileName(typed);
    });
    return seen;
}

SeenFileDialog FormsTest::SaveTyped(const std::string& typed)
{
    SeenFileDialog seen;
    Drive([&](Hands& hands) {
        hands.Menu('F', 'S');
        seen = hands.TypeFileName(typed);
    });
    return seen;
}

SeenBox FormsTest::ChooseAndReadBox(char dropDownKey, char commandKey)
{
    SeenBox box;
    Drive([&](Hands& hands) {
        hands.Menu(dropDownKey, commandKey);
        box = hands.AnswerBox();
    });
    return box;
}
