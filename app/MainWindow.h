#pragma once
// The main window: the plot image, the menus and actions, the status bar, the
// size rule, and the handlers that end in one render.

#include "app/OutputCommands.h"
#include "dialogs/DocumentDialogs.h"
#include "scene/PlotModel.h"

#include <QJsonObject>
#include <QMainWindow>
#include <QMargins>
#include <QStringList>

#include <memory>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScreen;
class TAboutDialog;
class TPointEditor;
class TCustomGamutDialog;
class TDeletePointsDialog;
class TImageSizeDialog;
class TOptionsDialog;
class TPlotCache;
class TPointValuesDialog;
class QDockWidget;
class TSpectrumPanel;
class TSpectrumDialog;
class TWaitDialog;

class TMainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Runs FormCreate: the start model and the colour-matching table. A table
    // that cannot be loaded is reported, and the window opens all the same.
    explicit TMainWindow(QWidget* parent = nullptr);
    ~TMainWindow() override;

    // The dialogs, created once each by CreateForms and owned by the window.
    TPointEditor* PointEditor = nullptr;
    TOptionsDialog* OptionsDialog = nullptr;
    TImageSizeDialog* ImageSizeDialog = nullptr;
    TWaitDialog* WaitDialog = nullptr;
    TDeletePointsDialog* DeletePointsDialog = nullptr;
    TSpectrumDialog* SpectrumDialog = nullptr;
    TAboutDialog* AboutDialog = nullptr;
    TCustomGamutDialog* CustomGamutDialog = nullptr;
    TPointValuesDialog* PointValuesDialog = nullptr;

    QLabel* PlotImage = nullptr;
    QMenu* PlotImageMenu = nullptr;
    QMenu* PlotMenu = nullptr;
    QMenu* ToolsMenu = nullptr;
    QMenu* HelpMenu = nullptr;

    QAction* NewCmd = nullptr;
    QAction* OpenCmd = nullptr;
    QAction* SaveCmd = nullptr;
    QAction* SaveAsCmd = nullptr;
    QAction* ExportCmd = nullptr;
    QAction* PlotOptions = nullptr;
    QAction* PrintCmd = nullptr;
    QAction* ExitCmd = nullptr;
    QAction* SpectraToCieCmd = nullptr;
    QAction* AddCieCmd = nullptr;
    QAction* ModifyCieCmd = nullptr;
    QAction* RemoveCieCmd = nullptr;
    QAction* PointValuesCmd = nullptr;
    QAction* HelpCmd = nullptr;
    QAction* AboutCmd = nullptr;

    QActionGroup* ColorStandardGroup = nullptr;
    // The Observer menu: one checkable item per observer, its id as data.
    QMenu* ObserverMenu = nullptr;
    QActionGroup* ObserverGroup = nullptr;
    QAction* EbuItem = nullptr;
    QAction* NtscItem = nullptr;
    QAction* PalSecamItem = nullptr;
    QAction* SmpteItem = nullptr;
    QAction* Rec709Item = nullptr;
    QAction* DciP3Item = nullptr;
    QAction* DisplayP3Item = nullptr;
    QAction* Rec2020Item = nullptr;
    QAction* AdobeRgbItem = nullptr;
    QAction* CustomItem = nullptr;
    QAction* CopyImageCmd = nullptr;
    QAction* ViewSpectraCmd = nullptr;

    // Diagram: CIE 1931 (x, y) or CIE 1976 (u', v'), in the Plot menu and the plot's own.
    QActionGroup* DiagramGroup = nullptr;
    QAction* DiagramXyItem = nullptr;
    QAction* DiagramUvItem = nullptr;

    int ExportFilterIndex = 2;

    // View → Spectra: the spectra of the points in a dock beside the diagram,
    // hidden at start, with an export of its own (app/MainSpectra.cpp).
    QMenu* ViewMenu = nullptr;
    QDockWidget* SpectraDock = nullptr;
    TSpectrumPanel* SpectraPanel = nullptr;
    TExportSize SpectraExport{600, 400};
    // How long a drop of files runs before it shows its progress and Cancel (ms).
    int DropProgressDelay = 500;
    int SpectraExportFilterIndex = 5;
    void ExportSpectra();

    // The plot the window shows and edits. Handlers change it; drawing only reads it.
    const TPlotModel& Model() const { return Model_; }
    // Replaces the model and shows it (tests set up a plot this way).
    void SetModel(const TPlotModel& model);

    // How the window asks for files and the printer, and puts the plot on
    // the page: the real dialogs unless a test replaces them.
    TChooseExportFile ChooseExportFile = RunExportSaveDialog;
    TRunPrintDialog RunPrintDialog = ExecPrintDialog;
    TDrawPrintedPlot PrintedPlotDraw = DrawPlotOnPage;
    std::function<QString(QWidget* parent, const QString& start)> ChooseDocumentToOpen = RunOpenDocumentDialog;
    std::function<QString(QWidget* parent, const QString& start)> ChooseDocumentToSave = RunSaveDocumentDialog;

    QString StatusText() const;
    void SetStatusText(const QString& text);

    // The area below the menu and above the status bar that holds a 400 x 400
    // image at the start size, and the window size that gives it.
    static QSize StartPlotArea();
    QSize StartWindowSize() const;
    QSize PlotArea() const;

    // Renders the model's scene (at the image's size) and shows it unscaled.
    // A failed render raises and leaves the last picture in place.
    void RenderPlot();
    // How many renders were asked for since the window was made.
    int RenderCount() const { return RenderCount_; }

    // The handlers; each one reports what it throws and goes on.
    void FormResize();
    // A standard's item puts it in force; Custom… first asks for the gamut,
    // and its Cancel leaves the standard and the check mark as they were.
    void ColorStandardClick(QObject* sender);
    // Puts the observer in force: the locus, the fill and the points from
    // spectra move to its chromaticities.
    void ObserverClick(TObserverId id);
    void ExitCmdClick();
    void AboutClick();
    // Lumicor Help (F1): the guide at its contents.
    void HelpCmdClick();
    void AddCiePoint();
    void ModifyCiePoint();
    void DelCiePoint();
    void GetPlotOptions();
    void SpectraToCie();
    void PointValuesClick();
    void MenuActionsUpdate();
    void PlotImageMenuPopup();
    void CreateSpectraDock();
    // The panel follows the model: called wherever the plot is drawn again.
    void ShowSpectra();

    // Documents. New, Open and a recent file first ask about unsaved changes.
    QMenu* RecentMenu = nullptr;
    void NewCmdClick();
    void OpenCmdClick();
    // True when the document was written.
    bool SaveCmdClick();
    bool SaveAsCmdClick();
    // Reads the document and makes it the plot, or reports why not and leaves
    // the plot as it was. No question: callers ask first.
    void OpenDocumentFile(const QString& fileName);
    // Asks about unsaved changes, then opens the document.
    void OpenRecentFile(const QString& fileName);
    // The document's file; empty until the plot was saved or opened.
    QString DocumentFile() const { return DocumentFile_; }
    // Whether the plot differs from what was last saved, opened or started.
    bool Modified() const;
    // "Save changes to ...?" when there are unsaved changes; true when the
    // caller may go on (saved, discarded, or nothing to save).
    bool AskSaveChanges();
    // The current state is what the document holds (after start-up, New,
    // Open, Save).
    void MarkDocumentSaved();
    // Files dropped on the window: a plot document is opened (after the
    // question about unsaved changes) in place of everything else; otherwise
    // every spectrum of every file becomes a point while the list has room,
    // and one message names what was not added and why.
    void DropFiles(const QStringList& files);
    // The caption: the document's name, with "*" while there are unsaved
    // changes. Every handler ends with it.
    void UpdateDocumentUi();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void FormCreate();
    void CreateActions();
    void CreateMenus();
    // The largest window the work area of the window's screen takes.
    void UpdateSizeLimits();
    void WatchScreen();
    void WatchWorkArea(QScreen* s);
    // The check mark on the item of the scene's standard.
    void CheckStandardItem();
    void CreateDiagramItems();
    QMenu* AddDiagramMenu(QMenu* to);
    // The check mark on the scene's diagram.
    void CheckDiagramItem();
    // The check mark on the item of the scene's observer.
    void CheckObserverItem();
    // Runs a handler, reports what escapes it, and brings the actions up to date.
    template <class F>
    void Handle(F&& handler);

    void UpdateRecentMenu(const QStringList& files);
    // The document's plot on the screen and in the dialogs that show it.
    void ShowDocument();

    TPlotModel Model_;
    QLabel* StatusPanels_[3] = {};
    int RenderCount_ = 0;
    std::unique_ptr<TPlotCache> PlotCache_; // the shown plot's diagram, kept while only points change
    bool ScreenWatched_ = false;
    QMargins NormalFrame_; // the window manager's frame around the unmaximised window
    QMetaObject::Connection WorkAreaConnection_;
    QString DocumentFile_;
    QJsonObject SavedDocument_;
};

// The start-up sequence's windows, each created once and in this order: the
// main window, the point editor, the options dialog, the image size dialog,
// the please-wait window, the delete dialog, the spectrum dialog, the
// About box, the custom gamut dialog and the point values window.
std::unique_ptr<TMainWindow> CreateForms();
