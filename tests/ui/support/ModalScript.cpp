// The scripted answers to modal windows, polled for from inside their own
// event loops.
#include "tests/ui/support/ModalScript.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

ModalScript::ModalScript()
{
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

ModalScript::~ModalScript() = default;

void ModalScript::Then(std::function<void(QWidget*)> answer) { answers_.push_back(std::move(answer)); }

void ModalScript::TypeFileName(const QString& name)
{
    Then([name](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "expected a file dialog, got " << window->windowTitle().toStdString();
        dialog->activateWindow();
        // Qt counts a window active while the one it belongs to has the focus,
        // so qWaitForWindowActive could end before the dialog has it; without
        // the focus the dialog would not take the Enter typed into it.
        EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 15000));
        TypeInto(*dialog, name);
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        QTest::keyClick(edit, Qt::Key_Return);
        // Still open, the dialog would block the test for good, so it is reported and then
        // rejected.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the file dialog did not accept " << name.toStdString();
            dialog->reject();
        }
    });
}

void ModalScript::TypeInto(QFileDialog& dialog, const QString& name)
{
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    auto* list = dialog.findChild<QListView*>("listView");
    ASSERT_TRUE(edit && list);
    // As a user would, wait for the folder to show: the dialog selects the
    // name it was opened with only once the folder has loaded.
    EXPECT_TRUE(QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) > 0; }));
    QTest::qWait(20);
    edit->setFocus();
    edit->selectAll();
    // Characters beyond ASCII, which QTest has no key for, come as the text
    // of a key event, as an input method hands them on.
    for (const QChar character : name) {
        if (character.unicode() < 128)
            QTest::keyClick(edit, character.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(character), Qt::NoModifier);
    }
}

void ModalScript::CancelFileDialog()
{
    Then([](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr) << "expected a file dialog, got " << window->windowTitle().toStdString();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
}

void ModalScript::AnswerBox(std::shared_ptr<SeenBox> seen, Qt::Key key)
{
    Then([seen, key](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        ASSERT_NE(box, nullptr) << "expected a message box, got " << window->windowTitle().toStdString();
        *seen = {box->windowTitle(), box->text(), box->icon(), static_cast<int>(box->buttons().size())};
        QTest::keyClick(box, key);
        if (box->isVisible()) {
            ADD_FAILURE() << "the message box did not close on the key";
            box->done(0);
        }
    });
}

std::shared_ptr<SeenBox> ModalScript::AnswerBox(Qt::Key key)
{
    // Shared with the queued answer, so a caller may drop its pointer before the box appears.
    auto seen = std::make_shared<SeenBox>();
    AnswerBox(seen, key);
    return seen;
}

void ModalScript::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    // An answer can wait in an event loop of its own, where the timer fires again; without the
    // check on answering_ the same window would use up a second answer.
    if (!modal || modal == answering_ || !modal->isVisible()) return;
    answering_ = modal;
    if (watch_) watch_(modal);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected modal window: " << modal->windowTitle().toStdString() << " "
                      << (qobject_cast<QMessageBox*>(modal) ? qobject_cast<QMessageBox*>(modal)->text().toStdString()
                                                            : std::string());
        // Closing it lets the blocked test go on and fail instead of hanging.
        modal->close();
    } else {
        // Taken off the queue before it runs, so that a poll during the answer finds the next one
        // in front.
        auto answer = std::move(answers_.front());
        answers_.pop_front();
        answer(modal);
    }
    answering_ = nullptr;
}
