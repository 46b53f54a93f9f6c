#include "platform/ui/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "platform/ui/Application.h"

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

}  // namespace

void ShowMessage(const std::string& text)
{
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(Application.Title()), QString::fromStdString(text),
                    QMessageBox::Ok, QApplication::activeWindow());
    box.setEscapeButton(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName_ = QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
    return true;
}
