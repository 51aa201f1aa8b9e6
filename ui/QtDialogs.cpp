/*
 * Implements the dialog service with Qt message boxes and file dialogs, and turns the program's
 * pipe-separated filter texts into Qt's filter form. The open and save dialogs share one helper.
 * It starts the dialog from a path or pattern, gives a typed name the extension of the file type,
 * and returns nothing when the operator cancels. The busy cursor is tracked, so Qt's stacked
 * override cursor is pushed and popped once per change of state.
 */
#include "ui/QtDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace zw {

namespace {

constexpr const char* Title = "ZW3185_Panel";

QString qs(std::string_view s)
{
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The directory a dialog starts in and the name it proposes, from a path or a pattern.
std::pair<QString, QString> startOf(const std::string& initialPath)
{
    const QFileInfo info(qs(initialPath));
    const QString name = info.fileName().contains('*') ? QString() : info.fileName();
    return {info.dir().exists() ? info.dir().absolutePath() : QString(), name};
}

std::optional<std::string> fileName(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode)
{
    auto [dir, name] = startOf(r.initialPath);
    QFileDialog dialog(parent, qs(r.title), dir, qs(qtFilterOf(r.filter)));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // A typed name without an extension gets the one of the file type ("*.dat" and "par" alike).
    QString suffix = qs(r.defaultExt);
    while (suffix.startsWith('*') || suffix.startsWith('.')) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!name.isEmpty()) dialog.selectFile(name);
    // Cancelling and an empty selection both give no name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

} // namespace

std::string qtFilterOf(const std::string& filter)
{
    QStringList parts = qs(filter).split('|');
    QStringList filters;
    // The parts are read in description/pattern pairs, and a last part without a partner is
    // dropped. For example, "Data |*.dat|" splits into "Data ", "*.dat" and "", which gives "Data
    // (*.dat)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString pattern = parts[i + 1].trimmed();
        // Qt takes the patterns from the parentheses, so they are added only when the description
        // does not already show them.
        if (!description.contains(pattern)) description += " (" + pattern + ")";
        filters << description;
    }
    return filters.join(";;").toStdString();
}

void QtDialogs::information(std::string_view text)
{
    QMessageBox::information(parent_, Title, qs(text));
}

bool QtDialogs::question(std::string_view text, bool warning)
{
    QMessageBox box(warning ? QMessageBox::Warning : QMessageBox::Question, Title, qs(text),
                    QMessageBox::Yes | QMessageBox::No, parent_);
    // With No as the default, pressing Enter on a warning answers No.
    if (warning) box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

std::optional<std::string> QtDialogs::openFileName(const FileDialogRequest& request)
{
    return fileName(parent_, request, QFileDialog::AcceptOpen);
}

std::optional<std::string> QtDialogs::saveFileName(const FileDialogRequest& request)
{
    return fileName(parent_, request, QFileDialog::AcceptSave);
}

void QtDialogs::setBusyCursor(bool busy)
{
    // A repeated call with the same state returns here, so restoreOverrideCursor never runs more
    // often than setOverrideCursor.
    if (busy == busy_) return;
    busy_ = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace zw
