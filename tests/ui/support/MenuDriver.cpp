// Choosing menu commands through their access keys, as a user does.
#include "tests/ui/support/MenuDriver.h"

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "platform/ui/Forms.h"
#include "platform/ui/qt/QtPeers.h"

namespace {

// Turns characters into Qt key codes, which for letters are those of the capitals, and sends them
// first to the active form and then to the menu that opened.
Qt::Key KeyOf(char key) { return static_cast<Qt::Key>(QChar(key).toUpper().unicode()); }

}  // namespace

void ShowAndActivate(TForm& form)
{
    form.Show();
    WidgetOf(form)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(WidgetOf(form)));
}

void ChooseMenu(TForm& form, char dropDownKey, char commandKey)
{
    ShowAndActivate(form);
    QTest::keyClick(WidgetOf(form), KeyOf(dropDownKey), Qt::AltModifier);
    QMenu* menu = nullptr;
    // The popup may appear only after events have run, so this polls; a popup that is not a QMenu
    // casts to null and the wait goes on.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    })) << "Alt+" << dropDownKey << " opened no menu";
    QTest::keyClick(menu, KeyOf(commandKey));
}
