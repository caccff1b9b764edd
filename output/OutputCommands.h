#pragma once
// The main window's output commands: export, print and copy to the clipboard.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QFileDialog;
class QImage;
class QPainter;
class QRect;
class QPrinter;
class QWidget;
class TImageSizeForm;
class TWaitDialog;
struct TScene;

struct TExportUi {
    QWidget* Parent;
    TImageSizeForm* SizeForm;
    TWaitDialog* WaitDialog;
    std::function<void(const QString&)> SetStatus;
};

// The whole export dialogue: size, file name and type, then the file. The
// filter index (1 BMP, 2 JPEG, 3 WMF, 4 EMF) is the type offered first and
// becomes the type chosen. A failure to render or write is raised after the
// wait window has closed and the status is back to "Ready".
// The scene is drawn as a copy at the export size.
void ExportPlot(const TExportUi& ui, const TScene& scene, int& exportFilterIndex);

// The file name and type chosen in the save dialog.
struct TExportFileChoice {
    QString FileName;
    int FilterIndex = 0;
};
using TChooseExportFile = std::function<std::optional<TExportFileChoice>(QWidget* parent, int filterIndex)>;
// How ExportPlot asks for the file: the save dialog, unless replaced (tests).
extern TChooseExportFile ChooseExportFile;
std::optional<TExportFileChoice> RunExportSaveDialog(QWidget* parent, int filterIndex);
// The save dialog, set up but not shown.
std::unique_ptr<QFileDialog> CreateExportSaveDialog(QWidget* parent, int filterIndex);
// "Text (*.a)|*.a|..." as Qt's name filters.
QStringList NameFilters(const QString& filter);

// Prints the plot on one page after the print dialog; nothing when it is cancelled.
void PrintBtnClick(QWidget* parent, const TScene& scene);
// How PrintBtnClick asks for the printer: the print dialog, unless replaced (tests).
extern std::function<bool(QPrinter& printer, QWidget* parent)> RunPrintDialog;
// Prints the plot as a square of side S at (M, M) in the printer's pixels.
// When drawing fails after the document began, the job is aborted.
void PrintPlot(QPrinter& printer, const TScene& scene);
// Copies the rendered plot onto the page (replaceable, so a failure can be staged).
extern std::function<void(QPainter& painter, const QRect& target, const QImage& plot)> PrintedPlotDraw;

// The scene at its own size (on screen, the image's) as an image on the clipboard.
void CopyImageToClipboard(const TScene& scene);
