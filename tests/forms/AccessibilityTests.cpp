// What a screen reader is told of the three windows, read through Qt's
// accessibility interface.
#include <QAccessible>
#include <QWidget>

#include "platform/ui/qt/QtPeers.h"
#include "tests/forms/MainWindowFixture.h"

namespace {

// Qt owns the interface and hands back the same one for the same widget, so callers must not
// delete it and Related can compare pointers.
QAccessibleInterface* Readable(QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); }
QAccessibleInterface* Readable(TControl* control) { return Readable(WidgetOf(*control)); }

std::string Text(QAccessibleInterface* readable, QAccessible::Text text) { return readable->text(text).toStdString(); }

// Whether `first` is in the given relation to `second`, as `second` reports it.
bool Related(TControl* first, QAccessible::Relation relation, TControl* second)
{
    // Qt lists each related object with the part that object plays towards the one asked.
    // Related(Label1, Label, ScrollBar1) thus asks the bar and looks for Label1 marked as its
    // label.
    for (const auto& [other, kind] : Readable(second)->relations(relation))
        if (other == Readable(first) && kind == relation) return true;
    return false;
}

// One flat colour at every position; the tests here need only the picture's size.
Rgb Grey(int, int) { return {90, 90, 90}; }

}  // namespace

TEST_F(MainWindowTest, TheMainWindowIsAFrameAndTheOthersDialogsNamedByTheirCaptions)
{
    struct Case {
        TForm* form;
        QAccessible::Role role;
        std::string name;
    };
    const Case cases[] = {
        {Form1, QAccessible::Window, "Orvelin範例-Kalvosh"},
        {OKThresholdDlg, QAccessible::Dialog, "Setting Threshold Value"},
        {AboutBox, QAccessible::Dialog, "About"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* window = Readable(WidgetOf(*c.form));
        EXPECT_EQ(window->role(), c.role);
        EXPECT_EQ(Text(window, QAccessible::Name), c.name);
    }
}

TEST_F(MainWindowTest, EachPictureIsNamedForWhatItShowsAndDescribedBySize)
{
    // Width and height differ, so a description with the two swapped would not pass.
    WriteBmp24(Path("grey.bmp"), 6, 4, Grey);
    struct Case {
        TImage* image;
        std::string name, atStart, afterThresholding;
    };
    const Case cases[] = {
        {Form1->Image1, "Original image", "", "6 x 4 pixels"},
        {Form1->Image2, "Working image", "", "6 x 4 pixels"},
        {OKThresholdDlg->Image1, "Threshold preview", "", "6 x 4 pixels"},
        {AboutBox->ProgramIcon, "About picture", "153 x 133 pixels", "153 x 133 pixels"},
    };
    // This loop has to run before a file is opened: until then only the about picture has a size
    // to report.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* picture = Readable(c.image);
        EXPECT_EQ(picture->role(), QAccessible::Graphic);
        EXPECT_EQ(Text(picture, QAccessible::Name), c.name);
        EXPECT_EQ(Text(picture, QAccessible::Description), c.atStart);
    }

    // The file must be open before the last command, which would otherwise raise a message box
    // that nothing here answers. Descriptions are read again only after all three steps, when each
    // picture has its size.
    OpenTyped(Path("grey.bmp"));
    ChooseMenu(*Form1, 'p', 'g');
    ChooseMenu(*Form1, 'p', 't');
    for (const Case& c : cases) EXPECT_EQ(Text(Readable(c.image), QAccessible::Description), c.afterThresholding) << c.name;
}

TEST_F(MainWindowTest, TheThresholdBarAndTheImageSizesAreTiedToTheirLabels)
{
    QAccessibleInterface* bar = Readable(OKThresholdDlg->ScrollBar1);
    EXPECT_EQ(bar->role(), QAccessible::ScrollBar);
    // The bar has a name of its own, even though Label1 is also tied to it as its label below.
    EXPECT_EQ(Text(bar, QAccessible::Name), "Threshold");

    struct Case {
        const char* name;
        TLabel* label;
        TControl* labelled;
    };
    const Case cases[] = {
        {"threshold value", OKThresholdDlg->Label1, OKThresholdDlg->ScrollBar1},
        {"image height", Form1->Label1, Form1->Label4},
        {"image width", Form1->Label2, Form1->Label5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each side reports its own relations, so both are asked: the labelled control for its
        // label, and the label for what it labels.
        EXPECT_TRUE(Related(c.label, QAccessible::Label, c.labelled));
        EXPECT_TRUE(Related(c.labelled, QAccessible::Labelled, c.label));
    }
    // Form1's Label2 belongs to Label5, so this pair must be refused; it shows that Related does
    // not accept just any label.
    EXPECT_FALSE(Related(Form1->Label2, QAccessible::Label, Form1->Label4));
}
