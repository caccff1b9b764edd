// Files dropped on the main window: spectra become points, a plot document
// is opened.

#include "app/MainWindow.h"

#include "base/FileNames.h"
#include "dialogs/SpectrumDialog.h"
#include "document/PlotDocument.h"
#include "scene/SpectrumPoint.h"
#include "spectrum/readers/SpectrumFiles.h"
#include "ui/ErrorReport.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressDialog>
#include <QUrl>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace {

// Only local files count. A drop of web links or plain text gives an empty list, which the drag
// handlers and the drop all refuse.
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
    // The extension is compared without letter case, so an upper-case one opens as a document too.
    return QFileInfo(file).suffix().compare(DocumentExtension, Qt::CaseInsensitive) == 0;
}

QString ShownName(const QString& file)
{
    return QFileInfo(file).fileName();
}

// "name: why", or "name:line: why" for the line of a spectrum file at fault.
QString Refusal(const QString& name, const ELumicorError& e)
{
    // A spectrum error with a detail gives, for example, "a.csv:12: bad value" when Line is
    // positive and "a.csv: bad value" otherwise. Any other error, or an empty detail, uses the
    // error's message.
    if (const auto* spectrum = dynamic_cast<const ESpectrumFileError*>(&e); spectrum && !spectrum->Detail.isEmpty())
        return spectrum->Line > 0 ? QStringLiteral("%1:%2: %3").arg(name).arg(spectrum->Line).arg(spectrum->Detail)
                                  : QStringLiteral("%1: %2").arg(name, spectrum->Detail);
    return QStringLiteral("%1: %2").arg(name, e.Message);
}

bool IsFolder(const QString& name)
{
    struct stat st { };
    // stat follows symbolic links, so a link to a folder counts as a folder. A name that cannot be
    // examined counts as a file and goes on to the reader.
    return ::stat(EncodeFileName(name).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The spectrum files of a folder (by the open dialog's patterns, in any letter
// case; not its subfolders), in the order of their names' bytes. Read with
// the system's own calls, so a name that is no UTF-8 keeps its bytes.
QStringList FolderSpectrumFiles(const QString& folder)
{
    QStringList suffixes;
    for (const QString& pattern : SpectrumFilePatterns())
        suffixes << pattern.mid(1); // ".csv"
    std::vector<QByteArray> names;
    const QByteArray path = EncodeFileName(folder);
    if (DIR* dir = ::opendir(path.constData())) {
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArray name(entry->d_name);
            const QString decoded = DecodeFileName(name);
            const bool spectrum = std::any_of(suffixes.begin(), suffixes.end(), [&](const QString& s) {
                // The name must be longer than the suffix, so a file named only by the suffix is
                // skipped.
                return decoded.endsWith(s, Qt::CaseInsensitive) && decoded.size() > s.size();
            });
            struct stat st { };
            // Only regular files, after links are followed. Subfolders and special files are
            // skipped even when their names match.
            if (spectrum && ::stat((path + '/' + name).constData(), &st) == 0 && S_ISREG(st.st_mode))
                names.push_back(name);
        }
        ::closedir(dir);
    }
    // Sorted by the encoded bytes, so a folder always adds its points in the same order, ASCII
    // capitals before small letters.
    std::sort(names.begin(), names.end());
    QStringList files;
    for (const QByteArray& name : names)
        files << DecodeFileName(path + '/' + name);
    return files;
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
    // Only the first document dropped is opened. Every other file, documents included, is listed
    // as not added.
    const auto document = std::find_if(files.begin(), files.end(), IsDocumentName);
    if (document != files.end()) {
        // One plot at a time: the document takes the place of everything else dropped.
        if (!AskSaveChanges())
            return;
        for (const QString& other : files)
            if (other != *document)
                notAdded << QStringLiteral("%1: %2 was opened instead").arg(ShownName(other), ShownName(*document));
        // If reading fails, the exception leaves DropFiles before the message at the end, so the
        // notes collected so far are not shown.
        OpenDocumentFile(*document);
    } else {
        // A folder gives its spectrum files.
        QStringList spectra;
        for (const QString& file : files) {
            // A plain file goes on whatever its extension; the reader decides, and its refusal is
            // listed.
            if (!IsFolder(file)) {
                spectra << file;
                continue;
            }
            const QStringList inside = FolderSpectrumFiles(file);
            if (inside.isEmpty())
                notAdded << QStringLiteral("%1: a folder without spectrum files").arg(ShownName(file));
            spectra << inside;
        }
        // A long drop can be stopped: the dialog comes up after DropProgressDelay.
        QProgressDialog progress(QStringLiteral("Adding spectra\u2026"), QStringLiteral("Cancel"), 0,
                                 int(spectra.size()), this);
        progress.setObjectName(QStringLiteral("DropProgress"));
        progress.setWindowModality(Qt::WindowModal);
        // Short drops end before the dialog would appear.
        progress.setMinimumDuration(DropProgressDelay);
        // With autoReset off, the dialog keeps its value and its cancelled state until it goes out
        // of scope.
        progress.setAutoReset(false);
        int added = 0;
        for (qsizetype k = 0; k < spectra.size(); ++k) {
            const QString& file = spectra[k];
            // For a modal progress dialog, setValue also processes events. This is how a Cancel
            // click is seen between two files.
            progress.setValue(int(k));
            if (progress.wasCanceled()) {
                // Counts the current file too: with 10 files and a cancel seen at k = 3, the note
                // reads "7 more files: cancelled".
                notAdded << QStringLiteral("%1 more files: cancelled").arg(spectra.size() - k);
                break;
            }
            // Checked before the file is read, so nothing more is read once no point fits. Each
            // remaining file still gets its own note.
            if (Model_.Scene.Points.Full()) {
                notAdded
                    << QStringLiteral("%1: the plot already holds %2 points").arg(ShownName(file)).arg(MaxCiePoints);
                continue;
            }
            try {
                // Each spectrum of the file, as the spectrum command would add it.
                const TSpectrumSet set = ReadSpectrumSet(file);
                for (std::size_t i = 0; i < set.Spectra.size(); ++i) {
                    // A file with one spectrum names the point after the file. A file with several
                    // uses each spectrum's own label.
                    const QString name = set.Spectra.size() == 1 ? ShownName(file) : SpectrumPointLabel(set, i);
                    if (Model_.Scene.Points.Full()) {
                        notAdded << QStringLiteral("%1: the plot already holds %2 points").arg(name).arg(MaxCiePoints);
                        continue;
                    }
                    // Each spectrum is caught on its own, so one bad spectrum leaves the file's
                    // other spectra added.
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
        // Redrawn once for the whole drop, and only if a point was added.
        if (added > 0)
            RenderPlot();
    }
    if (!notAdded.isEmpty())
        QMessageBox::warning(this, QStringLiteral("Lumicor"),
                             QStringLiteral("Not added to the plot:\n%1").arg(notAdded.join(QLatin1Char('\n'))));
}
