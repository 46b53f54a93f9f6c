// The program reads and writes no settings: its file dialogs neither follow
// what another Qt program left in the user's settings nor store their own.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include "tests/forms/MainWindowFixture.h"

namespace {

QString FolderNamed(const char* variable) { return qEnvironmentVariable(variable); }

// Every file and folder under `folder`, as paths relative to it.
QStringList Everything(const QString& folder)
{
    QStringList found;
    // Hidden and system entries are listed too, since a dot file is just what a dialog might leave
    // in a home folder.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(folder).relativeFilePath(it.next());
    return found;
}

QByteArray ContentsOf(const QString& path)
{
    QFile file(path);
    // A file that can't be opened reads as empty, which never equals the stored settings, so a
    // deleted file fails the last check.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(MainWindowTest, FileDialogsReadNoSettingsAndLeaveNoneBehind)
{
    const QString home = FolderNamed("HOME");
    const QString config = FolderNamed("XDG_CONFIG_HOME");
    // The test goes on to write into the config folder, so it stops here unless both variables
    // point to folders with the expected prefix.
    ASSERT_TRUE(home.contains("kalvosh-home-") && config.contains("kalvosh-home-")) << "run by its own main only";
    ASSERT_EQ(Everything(home), QStringList());

    // What Qt's file dialogs of another program would have stored.
    const QString elsewhere = QString::fromStdString(Path("elsewhere"));
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    const QString stored = config + "/QtProject.conf";
    const QByteArray url = QUrl::fromLocalFile(elsewhere).toString().toUtf8();
    const QByteArray settings = "[FileDialog]\nhistory=" + url + "\nlastVisited=" + url + "\nshortcuts=" + url +
                                "\nsidebarWidth=120\n";
    QFile file(stored);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(settings);
    // Closing flushes the bytes to disk before a dialog can look for them.
    file.close();

    const QString image = QString::fromStdString(Path("in.bmp"));
    WriteBmp24(image.toStdString(), 2, 2, [](int, int) { return Rgb{1, 2, 3}; });
    // The step is queued before the menu is chosen, because the dialog it answers opens inside
    // that call.
    script.Then([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        // Inside a lambda this leaves only the lambda, not the test.
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(QDir(dialog->directory()).absolutePath(), elsewhere);
        EXPECT_FALSE(dialog->history().contains(elsewhere));
        EXPECT_FALSE(dialog->sidebarUrls().contains(QUrl::fromLocalFile(elsewhere)));
        ModalScript::TypeInto(*dialog, image);
        // fileNameEdit is the object name Qt gives the name field of its own, non-native dialog.
        QTest::keyClick(dialog->findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    });
    ChooseMenu(*Form1, 'f', 'o');
    ASSERT_EQ(Form1->StatusBar1->SimpleText(), image.toStdString());

    // Saving runs the second kind of dialog, so both have had their chance to store something.
    script.TypeFileName(QString::fromStdString(Path("out.bmp")));
    ChooseMenu(*Form1, 'f', 's');
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(Path("out.bmp"))));

    EXPECT_EQ(Everything(home), QStringList());
    EXPECT_EQ(Everything(config), QStringList("QtProject.conf"));
    // The list of files would not reveal a rewritten QtProject.conf, so its bytes are compared as
    // well.
    EXPECT_EQ(ContentsOf(stored), settings);
}
