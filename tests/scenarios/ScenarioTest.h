// The fixture of the shared scenarios: the three forms created as start-up
// creates them, the main window shown and active, the working-image state as
// at start, a folder for files, and the back end's user (User.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "forms/About.h"
#include "forms/SetThresholdValue.h"
#include "forms/Unit1.h"
#include "imaging/WorkingImages.h"
#include "platform/ui/Application.h"
#include "tests/scenarios/Files.h"
#include "tests/scenarios/Pictures.h"
#include "tests/scenarios/User.h"

class ScenarioTest : public ::testing::Test {
protected:
    // The user is there from the start, for the fixtures built on this one.
    ScenarioTest() : user(MakeUser()) {}
    void SetUp() override;
    void TearDown() override;

    std::string Path(const std::string& name) const { return folder_->Path(name); }
    std::string Path(const std::string& subfolder, const std::string& name) const
    {
        return folder_->Path(subfolder, name);
    }
    int FilesInFolder() const { return folder_->EntryCount(); }
    // How the program names the file at `path` it opened or saved: by its
    // full path, or its name alone where files have no paths (User.h).
    std::string NameGiven(const std::string& path) const;

    // FILE > Open, the name typed into the open dialog.
    ShownFileDialog OpenTyped(const std::string& typed);
    // FILE > Save, the name typed into the save dialog.
    ShownFileDialog SaveTyped(const std::string& typed);
    // The colour picture (Pictures.h) opened and made grey.
    void OpenGreyed();

    const std::unique_ptr<User> user;

private:
    std::unique_ptr<TestFolder> folder_;
};
