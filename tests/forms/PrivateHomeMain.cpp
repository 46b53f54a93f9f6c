// The main of the settings tests: before Qt starts, HOME and XDG_CONFIG_HOME
// name fresh empty folders of their own, so that a test sees everything a run
// leaves in the user's folders. They are removed at the end.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/ui/support/GuiTestMain.h"

int main(int argc, char** argv)
{
    std::string base = (std::filesystem::temp_directory_path() / "kalvosh-home-XXXXXX").string();
    if (!::mkdtemp(base.data())) return EXIT_FAILURE;
    const std::filesystem::path home = std::filesystem::path(base) / "home";
    const std::filesystem::path config = std::filesystem::path(base) / "config";
    std::filesystem::create_directory(home);
    std::filesystem::create_directory(config);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    const int result = RunGuiTests(argc, argv);
    std::filesystem::remove_all(base);
    return result;
}
