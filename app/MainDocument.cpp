// The main window's document commands: New, Open, Save, Save As, the recent
// files, the caption and the question about unsaved changes.

#include "app/MainWindow.h"

#include "base/Errors.h"
#include "dialogs/DocumentDialogs.h"
#include "dialogs/ImageSizeDialog.h"
#include "document/PlotDocument.h"
#include "document/RecentFiles.h"
#include "output/Export.h"
#include "ui/ErrorReport.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>

namespace {

const QString Untitled = QStringLiteral("Untitled");

QJsonObject ModelDocument(const TPlotModel& model)
{
    return DocumentObject(model.Scene, model.Export.Width, model.Export.Height, model.Spectra);
}

} // namespace

bool TMainWindow::Modified() const
{
    // A plot that could not even be saved is no saved one.
    try {
        return ModelDocument(Model_) != SavedDocument_;
    } catch (const ELumicorError&) {
        return true;
    }
}

void TMainWindow::MarkDocumentSaved()
{
    SavedDocument_ = ModelDocument(Model_);
    UpdateDocumentUi();
}

void TMainWindow::UpdateDocumentUi()
{
    // The start plot has nothing to name; once it is changed it is an untitled one.
    const bool modified = Modified();
    if (DocumentFile_.isEmpty() && !modified) {
        setWindowTitle(QStringLiteral("Lumicor"));
        return;
    }
    const QString name = DocumentFile_.isEmpty() ? Untitled : QFileInfo(DocumentFile_).fileName();
    setWindowTitle(name + (modified ? QStringLiteral("*") : QString()) + QStringLiteral(" - Lumicor"));
}

void TMainWindow::UpdateRecentMenu(const QStringList& files)
{
    // An entry may be the one being triggered: it goes once its signal is done.
    for (QAction* old : RecentMenu->actions()) {
        RecentMenu->removeAction(old);
        old->deleteLater();
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString file = files[i];
        // "&" in a name is no mnemonic.
        QString shown = QDir::toNativeSeparators(file);
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = RecentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        connect(entry, &QAction::triggered, this, [this, file] {
            Guarded(this, [&] { OpenRecentFile(file); });
            MenuActionsUpdate();
            UpdateDocumentUi();
        });
    }
    RecentMenu->setEnabled(!files.isEmpty());
}

bool TMainWindow::AskSaveChanges()
{
    if (!Modified())
        return true;
    const QString name = DocumentFile_.isEmpty() ? Untitled : QFileInfo(DocumentFile_).fileName();
    switch (::AskSaveChanges(this, name)) {
    case QMessageBox::Save: {
        bool saved = false;
        Guarded(this, [&] { saved = SaveCmdClick(); });
        return saved;
    }
    case QMessageBox::Discard: return true;
    default: return false;
    }
}

void TMainWindow::ShowDocument()
{
    CheckStandardItem();
    RenderPlot();
}

void TMainWindow::NewCmdClick()
{
    if (!AskSaveChanges())
        return;
    TPlotModel model = StartModel(Model_.Scene.Width, Model_.Scene.Height);
    model.Cie1931 = Model_.Cie1931; // the table loaded, not part of a document
    SelectObserver(model.Scene, model.Scene.ObserverId, model.Cie1931);
    model.Selection.Next = Model_.Selection.Next; // the editor's next point is no part of a plot
    Model_ = model;
    DocumentFile_.clear();
    MarkDocumentSaved();
    ShowDocument();
}

void TMainWindow::OpenCmdClick()
{
    if (!AskSaveChanges())
        return;
    const QString start = DocumentFile_.isEmpty() ? QString() : QFileInfo(DocumentFile_).absolutePath();
    const QString name = ChooseDocumentToOpen(this, start);
    if (!name.isEmpty())
        OpenDocumentFile(name);
}

void TMainWindow::OpenRecentFile(const QString& fileName)
{
    if (AskSaveChanges())
        OpenDocumentFile(fileName);
}

void TMainWindow::OpenDocumentFile(const QString& fileName)
{
    TPlotDocument doc;
    try {
        doc = ReadDocumentFile(fileName);
    } catch (const ELumicorError& e) {
        // A recent file that has gone is no use in the list.
        if (!QFileInfo::exists(fileName))
            UpdateRecentMenu(RemoveRecentFile(fileName));
        throw ELumicorError(
            QStringLiteral("Cannot open \"%1\": %2").arg(QDir::toNativeSeparators(fileName), e.Message));
    }
    TPlotModel model = StartModel(Model_.Scene.Width, Model_.Scene.Height);
    model.Scene = SceneAtSize(doc.Scene, Model_.Scene.Width, Model_.Scene.Height);
    model.Cie1931 = Model_.Cie1931;
    SelectObserver(model.Scene, model.Scene.ObserverId, model.Cie1931);
    model.Selection.Current = model.Scene.Points.Count;
    model.Selection.Next = Model_.Selection.Next;
    model.Export = TExportSize{doc.ExportWidth, doc.ExportHeight};
    std::copy(doc.Spectra.begin(), doc.Spectra.end(), model.Spectra.begin());
    Model_ = model;
    // Absolute, so that the recent files still find it from another folder.
    DocumentFile_ = QFileInfo(fileName).absoluteFilePath();
    MarkDocumentSaved();
    UpdateRecentMenu(AddRecentFile(DocumentFile_));
    ShowDocument();
}

bool TMainWindow::SaveCmdClick()
{
    if (DocumentFile_.isEmpty())
        return SaveAsCmdClick();
    WriteDocumentFile(DocumentFile_, Model_.Scene, Model_.Export.Width, Model_.Export.Height, Model_.Spectra);
    MarkDocumentSaved();
    UpdateRecentMenu(AddRecentFile(DocumentFile_));
    return true;
}

bool TMainWindow::SaveAsCmdClick()
{
    const QString start = DocumentFile_.isEmpty() ? QString() : DocumentFile_;
    const QString name = ChooseDocumentToSave(this, start);
    if (name.isEmpty())
        return false;
    WriteDocumentFile(name, Model_.Scene, Model_.Export.Width, Model_.Export.Height, Model_.Spectra);
    DocumentFile_ = QFileInfo(name).absoluteFilePath();
    MarkDocumentSaved();
    UpdateRecentMenu(AddRecentFile(name));
    return true;
}

void TMainWindow::closeEvent(QCloseEvent* event)
{
    bool close = false;
    Guarded(this, [&] { close = AskSaveChanges(); });
    if (close)
        event->accept();
    else
        event->ignore();
}
