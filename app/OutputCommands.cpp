/*
 * Runs the main window's output commands: exporting a picture, printing, and copying to the
 * clipboard. ExportPlot hands a writer to ExportPicture, which runs the size dialog, then
 * ui.ChooseFile, then calls the writer while a TExportProgress keeps the wait window and status
 * up. ChooseFile defaults to RunExportSaveDialog, whose filters come from NameFilters over
 * ExportFilter(). Printing goes from PrintBtnClick's dialog to PrintPlot, which renders a square
 * bitmap sized by PrintLayout and passes it to a replaceable draw step. The clipboard copy renders
 * the scene at its own size.
 */
#include "app/OutputCommands.h"

#include "base/Errors.h"
#include "dialogs/ImageSizeDialog.h"
#include "dialogs/WaitDialog.h"
#include "draw/Render.h"
#include "output/Export.h"
#include "output/PrintLayout.h"
#include "plot/Surface.h"
#include "scene/Scene.h"
#include "ui/ErrorReport.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

const QString SaveDialogTitle = QStringLiteral("Lumicor: Choose image file name");

// Shows the wait window and status until the export ends, however it ends.
class TExportProgress {
public:
    // Each part of the UI is optional and skipped when null; the parent is repainted so the new
    // status shows before the work starts.
    explicit TExportProgress(const TExportUi& ui)
        : Ui_(ui)
    {
        if (Ui_.SetStatus)
            Ui_.SetStatus(QStringLiteral("Exporting plot ..."));
        if (Ui_.Parent)
            Ui_.Parent->repaint();
        if (Ui_.WaitDialog) {
            Ui_.WaitDialog->show();
            Ui_.WaitDialog->repaint();
        }
        // Let the window system map and paint both before the work blocks the loop.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Runs on a normal return and while an exception from the writer unwinds, so the caller always
    // sees the wait window closed and "Ready" before it handles the error.
    ~TExportProgress()
    {
        if (Ui_.WaitDialog)
            Ui_.WaitDialog->close();
        if (Ui_.SetStatus)
            Ui_.SetStatus(QStringLiteral("Ready"));
    }
    TExportProgress(const TExportProgress&) = delete;
    TExportProgress& operator=(const TExportProgress&) = delete;

private:
    // A reference, so the TExportUi must outlive this object; in ExportPicture it is the caller's
    // argument.
    const TExportUi& Ui_;
};

} // namespace

bool ExecPrintDialog(QPrinter& printer, QWidget* parent)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void DrawPlotOnPage(QPainter& painter, const QRect& target, const QImage& plot)
{
    // The source is the image's top-left region the size of the target, drawn unscaled: for a 540
    // x 540 target at (27, 27), image pixels 0..539 fill page pixels 27..566.
    painter.drawImage(target, plot, QRect(QPoint(0, 0), target.size()));
}

QStringList NameFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Parts come in text|pattern pairs, and an odd last part is dropped; "Text|*.a;*.b" gives
    // "Text (*.a *.b)", while "Bitmap file (*.bmp)|*.bmp" keeps its text because it already ends
    // with the patterns.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& text = parts[i];
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt reads the patterns from the parentheses at the end of the text.
        out << (text.endsWith(QLatin1Char('(') + patterns + QLatin1Char(')'))
                    ? text
                    : text + QStringLiteral(" (") + patterns + QLatin1Char(')'));
    }
    return out;
}

std::unique_ptr<QFileDialog> CreateExportSaveDialog(QWidget* parent, int filterIndex)
{
    auto dialog = std::make_unique<QFileDialog>(parent, SaveDialogTitle);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    const QStringList filters = NameFilters(ExportFilter());
    dialog->setNameFilters(filters);
    // The index is 1-based; anything outside 1..count leaves the dialog's own default filter
    // selected.
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog->selectNameFilter(filters[filterIndex - 1]);
    return dialog;
}

std::optional<TExportFileChoice> RunExportSaveDialog(QWidget* parent, int filterIndex)
{
    const auto dialog = CreateExportSaveDialog(parent, filterIndex);
    // Loops so that answering No to the overwrite question reopens the same dialog, keeping what
    // the user had chosen.
    for (;;) {
        if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
            return std::nullopt;
        TExportFileChoice choice;
        choice.FileName = dialog->selectedFiles().constFirst();
        // indexOf gives -1 for an unknown filter, so the index passed on is 0 in that case;
        // FilterIndexOfName then weighs it against the typed name.
        choice.FilterIndex = FilterIndexOfName(
            int(NameFilters(ExportFilter()).indexOf(dialog->selectedNameFilter())) + 1, choice.FileName);
        // The dialog asked about the name as typed; the extension appended
        // afterwards may name another file that exists, so ask about that one too.
        QString fixed = choice.FileName;
        FixImageExtension(choice.FilterIndex, fixed);
        // An unchanged name was already confirmed by the dialog itself, which keeps its own
        // overwrite prompt.
        if (fixed == choice.FileName || !QFileInfo::exists(fixed))
            return choice;
        const auto answer = QMessageBox::warning(
            parent, SaveDialogTitle,
            QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(fixed).fileName()),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer == QMessageBox::Yes)
            return choice;
    }
}

void ExportPlot(const TExportUi& ui, const TScene& scene, TExportSize& size, int& exportFilterIndex)
{
    // The scene is captured by reference, which works because the writer runs before ExportPicture
    // returns.
    ExportPicture(ui, size, exportFilterIndex, [&](TExportSize chosen, int filterIndex, const QString& fileName) {
        ExportPlotFile(scene, chosen, filterIndex, fileName);
    });
}

void ExportPicture(const TExportUi& ui, TExportSize& size, int& exportFilterIndex, const TWritePicture& write)
{
    // A cancelled size dialog returns nothing; the current size is only the starting value shown.
    const std::optional<TExportSize> chosen = ui.SizeForm->Run(size);
    if (!chosen)
        return;
    const auto choice = ui.ChooseFile(ui.Parent, exportFilterIndex);
    // The size is part of the document: an export cancelled at either step
    // leaves it, and the caption, as they were.
    if (!choice)
        return;
    // The size is stored only once both dialogs are accepted.
    size = *chosen;
    // Built after the size is stored, so a cancelled export never touches the status or the wait
    // window.
    const TExportProgress progress(ui);
    QString fileName = choice->FileName;
    // The same index and extension steps as in the save dialog run again, so the name written is
    // the one already checked for overwriting, and the caller's index keeps the type actually
    // used.
    exportFilterIndex = FilterIndexOfName(choice->FilterIndex, fileName);
    FixImageExtension(exportFilterIndex, fileName);
    // Only EUnsupportedFileType is reported here; any other exception reaches the caller after the
    // progress destructor.
    try {
        write(size, exportFilterIndex, fileName);
    } catch (const EUnsupportedFileType& e) {
        ReportError(ui.Parent, e.Message);
    }
}

void PrintBtnClick(QWidget* parent, const TScene& scene, const TRunPrintDialog& runDialog, const TDrawPrintedPlot& draw)
{
    QPrinter printer(QPrinter::HighResolution);
    // A false result means no painter is begun, so no job or output file is created.
    if (!runDialog(printer, parent))
        return;
    PrintPlot(printer, scene, draw);
}

void PrintPlot(QPrinter& printer, const TScene& scene, const TDrawPrintedPlot& draw)
{
    printer.setDocName(QStringLiteral("Lumicor Plot"));
    const QPageLayout page = printer.pageLayout();
    // The rectangle is in printer pixels at its resolution; its size feeds PrintLayout and its
    // corner is the painter's origin.
    const QRect printable = page.paintRectPixels(printer.resolution());
    const TPrintLayout layout
        = PrintLayout(printable.width(), printable.height(), page.orientation() == QPageLayout::Landscape);
    // Thrown before painter.begin, so no job is opened for a page that is too small.
    if (layout.S < 1)
        throw ELumicorError(QStringLiteral("The page has no room for the plot"));

    TBitmap bitmap;
    // Rendered at S x S on a copy of the scene before the job begins, so a render error opens no
    // job and the caller's scene keeps its size.
    CreateBitmapPlot(SceneAtSize(scene, layout.S, layout.S), bitmap);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ELumicorError(QStringLiteral("Printing could not be started"));
    try {
        // The painter's origin is the printable area's top left corner.
        draw(painter, layout.Target(), bitmap.Image());
    } catch (...) {
        // Never leave a half-drawn job open: drop it. Qt's PDF engine cannot
        // abort; there the painter must still end, and a half-written output
        // file goes.
        if (!printer.abort()) {
            // The painter is ended before the file is removed, so that file is no longer held open
            // by the job.
            painter.end();
            if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
                QFile::remove(printer.outputFileName());
        }
        // The original exception goes on to the caller once the job is closed.
        throw;
    }
    if (!painter.end())
        throw ELumicorError(QStringLiteral("Printing failed"));
}

void CopyImageToClipboard(const TScene& scene)
{
    TBitmap bitmap;
    // Rendered at the scene's own Width and Height, unlike the export, which uses the chosen size.
    CreateBitmapPlot(scene, bitmap);
    QGuiApplication::clipboard()->setImage(bitmap.Image());
}
