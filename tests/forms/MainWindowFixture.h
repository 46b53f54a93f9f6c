// The three forms created as start-up creates them, the main window shown and
// active, the working-image state as at start, and a folder for files.
#pragma once

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <span>
#include <string>

#include "forms/About.h"
#include "forms/SetThresholdValue.h"
#include "forms/Unit1.h"
#include "imaging/WorkingImages.h"
#include "platform/ui/Application.h"
#include "tests/ui/support/MenuDriver.h"
#include "tests/ui/support/ModalScript.h"
#include "tests/ui/support/TestBitmaps.h"

// Where a control should sit, with its name for the messages.
struct ExpectedBounds {
    const char* name;
    TControl* control;
    int left, top, width, height;
};

inline void ExpectBounds(std::span<const ExpectedBounds> cases)
{
    for (const ExpectedBounds& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->Left(), c.left);
        EXPECT_EQ(c.control->Top(), c.top);
        EXPECT_EQ(c.control->Width(), c.width);
        EXPECT_EQ(c.control->Height(), c.height);
    }
}

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ImageLoaded = false;
        GreyToneDone = false;
        ThresholdValue = 128;
        GreyImage = GreyBuffer();
        Application.CreateForm(Form1);
        Application.CreateForm(AboutBox);
        Application.CreateForm(OKThresholdDlg);
        ASSERT_TRUE(folder_.isValid());
        ShowAndActivate(*Form1);
    }

    void TearDown() override
    {
        EXPECT_TRUE(script.Done()) << "a modal window the test expected did not appear";
        Application.DestroyForms();
        Form1 = nullptr;
        AboutBox = nullptr;
        OKThresholdDlg = nullptr;
    }

    std::string Path(const std::string& name) const { return folder_.filePath(QString::fromStdString(name)).toStdString(); }

    // FILE > Open, typing `typed` into the open dialog.
    void OpenTyped(const std::string& typed)
    {
        script.TypeFileName(QString::fromStdString(typed));
        ChooseMenu(*Form1, 'f', 'o');
    }

    ModalScript script;

private:
    QTemporaryDir folder_;
};
