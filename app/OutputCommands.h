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
class TImageSizeDialog;
class TWaitDialog;
struct TScene;

struct TExportSize;

// The file name and type chosen in the save dialog.
struct TExportFileChoice {
    QString FileName;
    int FilterIndex = 0;
};
using TChooseExportFile = std::function<std::optional<TExportFileChoice>(QWidget* parent, int filterIndex)>;
std::optional<TExportFileChoice> RunExportSaveDialog(QWidget* parent, int filterIndex);

struct TExportUi {
    QWidget* Parent;
    TImageSizeDialog* SizeForm;
    TWaitDialog* WaitDialog;
    std::function<void(const QString&)> SetStatus;
    // How the file is asked for: the save dialog, unless a test replaces it.
    TChooseExportFile ChooseFile = RunExportSaveDialog;
};

// The whole export dialogue: size, file name and type, then the file. The
// size accepted becomes the export size once a file is chosen; cancelling
// either dialog changes nothing. The filter index (1 BMP, 2 JPEG, 3 WMF,
// 4 EMF, 5 SVG, 6 PDF, 7 PNG) is the type offered first and becomes the type
// chosen, or the one that the typed name's extension names. A failure to render or write is raised after the
// wait window has closed and the status is back to "Ready".
// The scene is drawn as a copy at the export size.
void ExportPlot(const TExportUi& ui, const TScene& scene, TExportSize& size, int& exportFilterIndex);
// The same dialogue for any picture: write puts it at the size into the file
// as the save dialog's type says.
using TWritePicture = std::function<void(TExportSize size, int filterIndex, const QString& fileName)>;
void ExportPicture(const TExportUi& ui, TExportSize& size, int& exportFilterIndex, const TWritePicture& write);
// The save dialog, set up but not shown.
std::unique_ptr<QFileDialog> CreateExportSaveDialog(QWidget* parent, int filterIndex);
// "Text (*.a)|*.a|..." as Qt's name filters.
QStringList NameFilters(const QString& filter);

// How the printer is asked for: the print dialog (ExecPrintDialog) unless a test replaces it.
using TRunPrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;
bool ExecPrintDialog(QPrinter& printer, QWidget* parent);
// How the rendered plot goes onto the page (DrawPlotOnPage; a test may stage a failure).
using TDrawPrintedPlot = std::function<void(QPainter& painter, const QRect& target, const QImage& plot)>;
void DrawPlotOnPage(QPainter& painter, const QRect& target, const QImage& plot);

// Prints the plot on one page after the print dialog; nothing when it is cancelled.
void PrintBtnClick(QWidget* parent, const TScene& scene, const TRunPrintDialog& runDialog = ExecPrintDialog,
                   const TDrawPrintedPlot& draw = DrawPlotOnPage);
// Prints the plot as a square of side S at (M, M) in the printer's pixels.
// When drawing fails after the document began, the job is aborted.
void PrintPlot(QPrinter& printer, const TScene& scene, const TDrawPrintedPlot& draw = DrawPlotOnPage);

// The scene at its own size (on screen, the image's) as an image on the clipboard.
void CopyImageToClipboard(const TScene& scene);
