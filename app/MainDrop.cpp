// Files dropped on the main window: spectra become points, a plot document
// is opened.

#include "app/MainWindow.h"

#include "document/PlotDocument.h"
#include "scene/SpectrumPoint.h"
#include "spectrum/readers/SpectrumFiles.h"
#include "ui/ErrorReport.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace {

QStringList LocalFiles(const QMimeData* data)
{
    QStringList files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

bool IsDocumentName(const QString& file)
{
    return QFileInfo(file).suffix().compare(DocumentExtension, Qt::CaseInsensitive) == 0;
}

QString ShownName(const QString& file)
{
    return QFileInfo(file).fileName();
}

// "name: why", or "name:line: why" for the line of a spectrum file at fault.
QString Refusal(const QString& name, const ELumicorError& e)
{
    if (const auto* spectrum = dynamic_cast<const ESpectrumFileError*>(&e); spectrum && !spectrum->Detail.isEmpty())
        return spectrum->Line > 0 ? QStringLiteral("%1:%2: %3").arg(name).arg(spectrum->Line).arg(spectrum->Detail)
                                  : QStringLiteral("%1: %2").arg(name, spectrum->Detail);
    return QStringLiteral("%1: %2").arg(name, e.Message);
}

} // namespace

void TMainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainWindow::dragMoveEvent(QDragMoveEvent* event)
{
    if (!LocalFiles(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TMainWindow::dropEvent(QDropEvent* event)
{
    const QStringList files = LocalFiles(event->mimeData());
    if (files.isEmpty())
        return;
    event->acceptProposedAction();
    Guarded(this, [&] { DropFiles(files); });
    MenuActionsUpdate();
    UpdateDocumentUi();
}

void TMainWindow::DropFiles(const QStringList& files)
{
    QStringList notAdded; // "name: why"
    const auto document = std::find_if(files.begin(), files.end(), IsDocumentName);
    if (document != files.end()) {
        // One plot at a time: the document takes the place of everything else dropped.
        if (!AskSaveChanges())
            return;
        for (const QString& other : files)
            if (other != *document)
                notAdded << QStringLiteral("%1: %2 was opened instead").arg(ShownName(other), ShownName(*document));
        OpenDocumentFile(*document);
    } else {
        int added = 0;
        for (const QString& file : files) {
            if (Model_.Scene.Points.Full()) {
                notAdded
                    << QStringLiteral("%1: the plot already holds %2 points").arg(ShownName(file)).arg(MaxCiePoints);
                continue;
            }
            try {
                // Each spectrum of the file, as the spectrum command would add it.
                const TSpectrumSet set = ReadSpectrumSet(file);
                for (std::size_t i = 0; i < set.Spectra.size(); ++i) {
                    const QString name = set.Spectra.size() == 1 ? ShownName(file) : SpectrumPointLabel(set, i);
                    if (Model_.Scene.Points.Full()) {
                        notAdded << QStringLiteral("%1: the plot already holds %2 points").arg(name).arg(MaxCiePoints);
                        continue;
                    }
                    try {
                        AppendSpectrum(Model_, ChosenSpectrum(Model_.Scene.Observer, set, i));
                        ++added;
                    } catch (const ELumicorError& e) {
                        notAdded << Refusal(name, e);
                    }
                }
            } catch (const ELumicorError& e) {
                notAdded << Refusal(ShownName(file), e);
            }
        }
        if (added > 0)
            RenderPlot();
    }
    if (!notAdded.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Lumicor"),
                             QStringLiteral("Not added to the plot:\n%1").arg(notAdded.join(QLatin1Char('\n'))));
}
