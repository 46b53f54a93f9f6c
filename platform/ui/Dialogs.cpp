#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/ui/ApplicationTitle.h"
#include "platform/ui/BusyCursor.h"

namespace {

// Qt shows each filter as "description (patterns)" and matches the patterns in
// the parentheses; its own dialog matches them without regard to case.
QStringList ToNameFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        const QString patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        const QString suffix = " (" + patterns + ")";
        filters << (description.endsWith(suffix.mid(1), Qt::CaseInsensitive) ? description : description + suffix);
    }
    return filters;
}

// Every modal window the layer opens, box or dialog, runs here, with the
// normal cursor while it waits for the user.
int RunModal(QDialog& window)
{
    const TNormalCursor normal;
    return window.exec();
}

void ShowBox(QMessageBox::Icon icon, const QString& text)
{
    QMessageBox box(icon, QString::fromStdString(ApplicationTitle()), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setEscapeButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    RunModal(box);
}

}  // namespace

void ShowMessage(const std::string& text) { ShowBox(QMessageBox::NoIcon, QString::fromStdString(text)); }

void ShowErrorBox(const std::string& message)
{
    QString text = QString::fromStdString(message);
    if (!text.isEmpty() && text.back() > u'.') text += u'.';
    ShowBox(QMessageBox::Critical, text);
}

TFileDialog::TFileDialog(QWidget* owner, bool save) : owner_(owner), save_(save) {}

bool TFileDialog::Execute()
{
    QFileDialog dialog(owner_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save_ ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (save_) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(ToNameFilters(filter_));
    dialog.setDefaultSuffix(QString::fromStdString(defaultExt_));
    if (!fileName_.empty()) dialog.selectFile(QString::fromStdString(fileName_));
    if (RunModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName_ = QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
    return true;
}
