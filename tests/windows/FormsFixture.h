// The three forms created as start-up creates them, the main window shown and
// active, the working-image state as at start, a folder for files, and the
// driver (support/Driver.h) that works the windows as a user does.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "forms/About.h"
#include "forms/SetThresholdValue.h"
#include "forms/Unit1.h"
#include "imaging/WorkingImages.h"
#include "platform/ui/Application.h"
#include "platform/ui/win32/Win32Peers.h"
#include "tests/windows/support/Driver.h"

using FileBytes = std::vector<std::uint8_t>;

// Files named in UTF-8, as the program names them.
FileBytes ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const FileBytes& bytes);
bool FileExists(const std::string& path);

// Makes the form visible and the foreground window, with its messages handled.
void ShowAndActivate(TForm& form);

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The full name of `name` in the test's own folder.
    std::string Path(const std::string& name) const { return folder_ + "\\" + name; }

    // A command chosen by its access keys: Alt+`dropDownKey`, `commandKey`.
    static void Choose(char dropDownKey, char commandKey);
    // FILE > Open, the name typed into the open dialog.
    static SeenFileDialog OpenTyped(const std::string& typed);
    // FILE > Save, the name typed into the save dialog.
    static SeenFileDialog SaveTyped(const std::string& typed);
    // The command, then the message box it shows, read and closed with Enter.
    static SeenBox ChooseAndReadBox(char dropDownKey, char commandKey);

    static HWND MainWindow() { return WindowOf(*Form1); }

private:
    std::string folder_;
};
