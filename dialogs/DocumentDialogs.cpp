/*
 * Wraps the file dialogs and the unsaved-changes question for plot documents. The open and save
 * dialogs share the filters from DocumentFileFilters. The save dialog loops until the user
 * cancels, picks a name that needs no extra check, or agrees to replace an existing file.
 */
#include "dialogs/DocumentDialogs.h"

#include "document/PlotDocument.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// Title of the save-changes box.
const QString Caption = QStringLiteral("Lumicor");

} // namespace

QStringList DocumentFileFilters()
{
    return {QStringLiteral("Lumicor plot (*.%1)").arg(DocumentExtension), QStringLiteral("All files (*)")};
}

QString RunOpenDocumentDialog(QWidget* parent, const QString& start)
{
    QFileDialog dialog(parent, QStringLiteral("Lumicor: Open plot"), start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(DocumentFileFilters());
    // An empty selection also counts as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString RunSaveDocumentDialog(QWidget* parent, const QString& start)
{
    QFileDialog dialog(parent, QStringLiteral("Lumicor: Save plot as"), start);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({DocumentFileFilters().constFirst()});
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        const QString chosen = dialog.selectedFiles().constFirst();
        QString fixed = chosen;
        // When FixDocumentExtension changes the name and the changed name already exists, the
        // question below is asked. No shows the file dialog again instead of returning.
        FixDocumentExtension(fixed);
        // The dialog asked about the name as typed, not about the one with the extension.
        if (fixed == chosen || !QFileInfo::exists(fixed))
            return fixed;
        const auto answer = QMessageBox::warning(
            parent, dialog.windowTitle(),
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(fixed).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            return fixed;
    }
}

QMessageBox::StandardButton AskSaveChanges(QWidget* parent, const QString& documentName)
{
    QMessageBox box(QMessageBox::Warning, Caption, QStringLiteral("Save changes to %1?").arg(documentName),
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    const int answer = box.exec();
    // Any other result, such as Escape or closing the box, becomes Cancel, so callers only ever
    // see the three buttons.
    return answer == QMessageBox::Save || answer == QMessageBox::Discard ? QMessageBox::StandardButton(answer)
                                                                         : QMessageBox::Cancel;
}
