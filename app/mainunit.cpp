/*
 * Builds the main window: a label that shows the rendered plot, three status panels, the actions
 * with their menus and the plot's context menu. Every action, the resize event and the screen
 * signals route their work through Handle, which runs it under Guarded and then refreshes which
 * commands are enabled and the document's UI. A resize fits a square image into the central widget
 * and renders it again through a cache kept by the form. Maximum size is recomputed only when the
 * screen, its work area or the window frame becomes known. CreateForms makes the window first,
 * then the dialogs it owns, and marks the document saved last.
 */
#include "app/mainunit.h"

#include "app/About.h"
#include "app/SizeRule.h"
#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "cie/CustomGamutForm.h"
#include "cie/Standards.h"
#include "document/RecentFiles.h"
#include "help/HelpWindow.h"
#include "options/POptions.h"
#include "options/plotoptions.h"
#include "output/ImageSize.h"
#include "output/OutputCommands.h"
#include "output/WaitDialogUnit.h"
#include "points/CIEEditor.h"
#include "points/DelPointsUnit.h"
#include "points/PointValuesForm.h"
#include "points/ciedata.h"
#include "scene/CurrentScene.h"
#include "scene/Render.h"
#include "spectrum/SpecForm.h"
#include "ui/ErrorReport.h"
#include "ui/MenuImages.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>

#include <utility>

namespace {

// Offsets of the image inside the central widget; StartPlotArea adds ImageLeft on both sides, so
// the margin is equal left and right.
constexpr int ImageLeft = 9;
constexpr int ImageTop = 8;
// Room below the image, above the status bar.
constexpr int ImageBottomGap = 7;

// Each action is a child of owner, so Qt deletes it with the form. The name becomes its object
// name, and the caption category is kept as a dynamic property.
QAction* MakeAction(QObject* owner, const char* name, const QString& category, const QString& caption, int image,
                    const QKeySequence& shortcut = {})
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setProperty("category", category);
    // A negative image index means no icon, as Save As and Plot Options use.
    if (image >= 0)
        action->setIcon(MenuImage(image));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

} // namespace

// The order matters: actions must exist before CreateMenus adds them, and ImageMenu1 must exist
// before the context-menu lambda can pop it up.
TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Lumicor"));
    setAcceptDrops(true);
    setWindowIcon(MenuImage(4));

    auto* central = new QWidget(this);
    central->setMinimumSize(StartPlotArea());
    setCentralWidget(central);
    // Image1 has no layout and is placed by hand; FormResize keeps it square inside the central
    // widget.
    Image1 = new QLabel(central);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(ImageLeft, ImageTop, StartPlotSide, StartPlotSide);
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without CustomContextMenu, customContextMenuRequested would not be emitted and the plot's
    // menu could not open on a right click.
    Image1->setContextMenuPolicy(Qt::CustomContextMenu);

    // Only the first panel is written in this file, through SetStatusText.
    const int panelWidths[3] = {100, 100, 50};
    for (int i = 0; i < 3; ++i) {
        StatusPanels_[i] = new QLabel(this);
        StatusPanels_[i]->setFixedWidth(panelWidths[i]);
        StatusPanels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusPanels_[i]->setContentsMargins(2, 0, 2, 0);
        statusBar()->addWidget(StatusPanels_[i]);
    }

    CreateActions();
    CreateMenus();
    connect(Image1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { ImageMenu1->popup(Image1->mapToGlobal(pos)); });

    FormCreate();
    // Resizing last sends a resize event, and FormResize then renders the first plot.
    resize(StartWindowSize());
}

TMainForm::~TMainForm() = default;

void TMainForm::CreateActions()
{
    const QString plot = QStringLiteral("Plot");
    const QString tools = QStringLiteral("Tools");
    const QString help = QStringLiteral("Help");
    NewCmd = MakeAction(this, "NewCmd", plot, QStringLiteral("&New"), 7, QKeySequence(Qt::CTRL | Qt::Key_N));
    OpenCmd = MakeAction(this, "OpenCmd", plot, QStringLiteral("&Open"), 8, QKeySequence(Qt::CTRL | Qt::Key_O));
    SaveCmd = MakeAction(this, "SaveCmd", plot, QStringLiteral("&Save"), 1, QKeySequence(Qt::CTRL | Qt::Key_S));
    SaveAsCmd = MakeAction(this, "SaveAsCmd", plot, QStringLiteral("Save &As"), -1);
    ExportCmd = MakeAction(this, "ExportCmd", plot, QStringLiteral("&Export"), 10, QKeySequence(Qt::CTRL | Qt::Key_E));
    PlotOptions = MakeAction(this, "PlotOptions", plot, QStringLiteral("Plot Options"), -1);
    PrintCmd = MakeAction(this, "PrintCmd", plot, QStringLiteral("&Print"), 3, QKeySequence(Qt::CTRL | Qt::Key_P));
    ExitCmd = MakeAction(this, "ExitCmd", plot, QStringLiteral("E&xit"), 6, QKeySequence(Qt::ALT | Qt::Key_X));
    SpectraToCieCmd = MakeAction(this, "SpectraToCieCmd", tools, QStringLiteral("Spectra To Cie"), -1);
    AddCieCmd = MakeAction(this, "AddCieCmd", tools, QStringLiteral("Add CIE Point"), 11);
    ModifyCieCmd = MakeAction(this, "ModifyCieCmd", tools, QStringLiteral("Modify CIE Point"), 14);
    RemoveCieCmd = MakeAction(this, "RemoveCieCmd", tools, QStringLiteral("Remove CIE Point"), 2);
    PointValuesCmd = MakeAction(this, "PointValuesCmd", tools, QStringLiteral("Point Values"), 15);
    HelpCmd = MakeAction(this, "HelpCmd", help, QStringLiteral("Lumicor Help"), 13, QKeySequence(Qt::Key_F1));
    AboutCmd = MakeAction(this, "AboutCmd", help, QStringLiteral("About"), 12);

    // Wraps a member handler so that each trigger runs it through Handle, guarded and followed by
    // the menu and document refresh.
    auto bind = [this](QAction* action, void (TMainForm::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { Handle([this, handler] { (this->*handler)(); }); });
    };
    bind(PlotOptions, &TMainForm::GetPlotOptions);
    bind(SpectraToCieCmd, &TMainForm::SpectraToCie);
    bind(ExitCmd, &TMainForm::ExitCmdClick);
    bind(AddCieCmd, &TMainForm::AddCiePoint);
    bind(ModifyCieCmd, &TMainForm::ModifyCiePoint);
    bind(RemoveCieCmd, &TMainForm::DelCiePoint);
    bind(PointValuesCmd, &TMainForm::PointValuesClick);
    bind(AboutCmd, &TMainForm::AboutClick);
    bind(HelpCmd, &TMainForm::HelpCmdClick);
    bind(NewCmd, &TMainForm::NewCmdClick);
    bind(OpenCmd, &TMainForm::OpenCmdClick);
    connect(SaveCmd, &QAction::triggered, this, [this] { Handle([this] { SaveCmdClick(); }); });
    connect(SaveAsCmd, &QAction::triggered, this, [this] { Handle([this] { SaveAsCmdClick(); }); });
    connect(ExportCmd, &QAction::triggered, this, [this] {
        Handle([this] {
            // The export gets the dialogs it uses and a callback that writes progress to the
            // status panel; it is built anew on each click.
            const TExportUi ui{this, ImageSizeForm, WaitDialog, [this](const QString& text) { SetStatusText(text); }};
            ExportPlot(ui, CurrentScene(), ExportFilterIndex);
        });
    });
    connect(PrintCmd, &QAction::triggered, this, [this] { Handle([this] { PrintBtnClick(this, CurrentScene()); }); });

    // Exclusive, so checking one standard unchecks the rest. Each item's data holds its
    // TStandardId as an int, which ClrStd1Execute and CheckStandardItem read back.
    ColorStandard1 = new QActionGroup(this);
    ColorStandard1->setExclusive(true);
    auto standard = [this](const char* name, const QString& caption, TStandardId id) {
        QAction* item = ColorStandard1->addAction(caption);
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        item->setData(int(id));
        connect(item, &QAction::triggered, this, [this, item] { Handle([this, item] { ClrStd1Execute(item); }); });
        return item;
    };
    EBU1 = standard("EBU1", QStringLiteral("EBU"), TStandardId::EBU);
    NTSC1 = standard("NTSC1", QStringLiteral("NTSC"), TStandardId::NTSC);
    PalSecam1 = standard("PalSecam1", QStringLiteral("PAL-SECAM"), TStandardId::PalSecam);
    SMPTE1 = standard("SMPTE1", QStringLiteral("SMPTE"), TStandardId::SMPTE);
    Rec7091 = standard("Rec7091", QStringLiteral("Rec.709 / sRGB"), TStandardId::Rec709);
    DciP31 = standard("DciP31", QStringLiteral("DCI-P3"), TStandardId::DciP3);
    DisplayP31 = standard("DisplayP31", QStringLiteral("Display P3"), TStandardId::DisplayP3);
    Rec20201 = standard("Rec20201", QStringLiteral("Rec.2020"), TStandardId::Rec2020);
    AdobeRgb1 = standard("AdobeRgb1", QStringLiteral("Adobe RGB"), TStandardId::AdobeRgb);
    Custom1 = standard("Custom1", QStringLiteral("Custom\u2026"), TStandardId::Custom);
    // Only the starting check; CheckStandardItem later brings it in line with the scene's
    // StandardId.
    NTSC1->setChecked(true);

    CopyImage1 = MakeAction(this, "CopyImage1", QString(), QStringLiteral("&Copy Image"), 0);
    connect(CopyImage1, &QAction::triggered, this, [this] { Handle([] { CopyImageToClipboard(CurrentScene()); }); });
    ViewSpectra1 = MakeAction(this, "ViewSpectra1", QString(), QStringLiteral("&View Spectra"), 5);
    ViewSpectra1->setEnabled(false);
}

void TMainForm::CreateMenus()
{
    PlotMenu = menuBar()->addMenu(QStringLiteral("&Plot"));
    PlotMenu->addActions({NewCmd, OpenCmd});
    RecentMenu = PlotMenu->addMenu(QStringLiteral("Recent &Files"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // Filled here so that Recent Files sits between Open and Save.
    UpdateRecentMenu(LoadRecentFiles());
    PlotMenu->addActions({SaveCmd, SaveAsCmd, ExportCmd, PlotOptions, PrintCmd, ExitCmd});
    ToolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
    ToolsMenu->addActions({SpectraToCieCmd, AddCieCmd, ModifyCieCmd, RemoveCieCmd, PointValuesCmd});
    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpMenu->addAction(HelpCmd);
    HelpMenu->addSeparator();
    HelpMenu->addAction(AboutCmd);
    // Enabled states are refreshed just before each menu opens, so they follow the point count
    // even after changes made outside a command.
    for (QMenu* menu : {PlotMenu, ToolsMenu, HelpMenu})
        connect(menu, &QMenu::aboutToShow, this, GuardedSlot(this, &TMainForm::MenuActionsUpdate));

    ImageMenu1 = new QMenu(this);
    ImageMenu1->setObjectName(QStringLiteral("ImageMenu1"));
    QMenu* standards = ImageMenu1->addMenu(QStringLiteral("Color Standard"));
    standards->setObjectName(QStringLiteral("ColorStandard1"));
    standards->addActions({EBU1, NTSC1, PalSecam1, SMPTE1});
    standards->addSeparator();
    standards->addActions({Rec7091, DciP31, DisplayP31, Rec20201, AdobeRgb1, Custom1});
    ImageMenu1->addSeparator();
    ImageMenu1->addActions({AddCieCmd, ModifyCieCmd, RemoveCieCmd});
    ImageMenu1->addSeparator();
    ImageMenu1->addActions({PlotOptions, ExportCmd});
    ImageMenu1->addSeparator();
    ImageMenu1->addActions({CopyImage1, PrintCmd});
    ImageMenu1->addSeparator();
    ImageMenu1->addAction(ViewSpectra1);
    connect(ImageMenu1, &QMenu::aboutToShow, this, GuardedSlot(this, &TMainForm::ImageMenu1Popup));

    // Without a mouse: F10 opens the first menu, as on Windows; Shift+F10 and
    // the menu key open the plot's menu, the only way to the colour standard
    // and Copy Image.
    auto* firstMenu = new QAction(this);
    firstMenu->setShortcut(QKeySequence(Qt::Key_F10));
    connect(firstMenu, &QAction::triggered, this, [this] { menuBar()->setActiveAction(PlotMenu->menuAction()); });
    addAction(firstMenu);
    auto* plotMenu = new QAction(this);
    plotMenu->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    connect(plotMenu, &QAction::triggered, this,
            [this] { ImageMenu1->popup(Image1->mapToGlobal(QPoint(Image1->width() / 4, Image1->height() / 4))); });
    addAction(plotMenu);
}

void TMainForm::FormCreate()
{
    // The observer's colour matching functions are loaded through Guarded, as every handler is,
    // rather than directly inside the constructor.
    SetStartState();
    SetStatusText(QStringLiteral("Ready"));
    ExportFilterIndex = 2;
    Guarded(this, [] { CurrentScene().Observer = LoadCmf(); });
}

QString TMainForm::StatusText() const
{
    return StatusPanels_[0]->text();
}

void TMainForm::SetStatusText(const QString& text)
{
    StatusPanels_[0]->setText(text);
}

// The central area that holds the image at its starting side: for a side of 500, 9 + 500 + 9 = 518
// wide and 8 + 500 + 7 = 515 high.
QSize TMainForm::StartPlotArea()
{
    return {ImageLeft + StartPlotSide + ImageLeft, ImageTop + StartPlotSide + ImageBottomGap};
}

QSize TMainForm::StartWindowSize() const
{
    // The menu bar and the status bar take what the style gives them.
    return StartPlotArea() + QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

// The room FormResize fits the square image into.
QSize TMainForm::PlotArea() const
{
    return centralWidget()->size();
}

// The refresh runs after Guarded returns, whatever the handler did, so the menus and document UI
// follow each command.
template <class F>
void TMainForm::Handle(F&& handler)
{
    Guarded(this, std::forward<F>(handler));
    MenuActionsUpdate();
    UpdateDocumentUi();
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    Handle([this] { FormResize(); });
}

// The window handle exists once the window is shown, so the screen watch is set up here and not in
// the constructor.
void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    WatchScreen();
    UpdateSizeLimits();
}

void TMainForm::WatchScreen()
{
    QWindow* window = windowHandle();
    // showEvent repeats on every show; the flag makes the screenChanged connection only once.
    if (!window || ScreenWatched_)
        return;
    ScreenWatched_ = true;
    // Another screen may have another work area and another pixel ratio.
    connect(window, &QWindow::screenChanged, this, [this](QScreen* s) {
        Handle([this, s] {
            WatchWorkArea(s);
            UpdateSizeLimits();
            RenderPlot();
        });
    });
    WatchWorkArea(window->screen());
}

void TMainForm::WatchWorkArea(QScreen* s)
{
    // Only one work-area connection is held: the old screen's is dropped before the new one's is
    // made, and a null screen leaves none.
    disconnect(WorkAreaConnection_);
    if (s)
        WorkAreaConnection_
            = connect(s, &QScreen::availableGeometryChanged, this, [this] { Handle([this] { UpdateSizeLimits(); }); });
}

void TMainForm::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The window manager's frame is known only once it has placed the window.
    // Its size is taken then, once, in the normal state: later moves, and a
    // maximised window's thinner frame, change no limit.
    if (!NormalFrame_.isNull() || windowState() != Qt::WindowNoState || !windowHandle())
        return;
    // If the margins are still null, the next move tries again.
    NormalFrame_ = windowHandle()->frameMargins();
    if (!NormalFrame_.isNull())
        UpdateSizeLimits();
}

void TMainForm::UpdateSizeLimits()
{
    // Set only when the screen, its work area or the frame becomes known:
    // changing the limits while the window manager moved or maximised the
    // window once left it at its largest size, unmaximised and hanging below
    // the screen. The bars' heights come from their hints, which do not
    // change in the middle of a resize.
    const QScreen* s = screen();
    if (!s || !isVisible())
        return;
    // Example: a work area 1040 high, a frame of 30 above and 5 below, and bars 50 high leave 1040
    // − 30 − 5 − 50 = 955 for the plot area.
    const QSize bars(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    const int maxAreaHeight
        = s->availableGeometry().height() - NormalFrame_.top() - NormalFrame_.bottom() - bars.height();
    // The bars add height only; the limit on width comes from LargestPlotArea alone.
    setMaximumSize(LargestPlotArea(maxAreaHeight, StartPlotArea()) + bars);
}

void TMainForm::FormResize()
{
    // One side for both dimensions, so the image is always square.
    const int side = PlotImageSide(PlotArea(), StartPlotArea());
    Image1->resize(side, side);
    RenderPlot();
}

void TMainForm::RenderPlot()
{
    // The count goes up once per render, whatever called it.
    ++RenderCount_;
    PlotWidth = Image1->width();
    PlotHeight = Image1->height();
    // The scene keeps the logical size, which the clipboard copy uses too.
    if (!PlotCache_)
        PlotCache_ = std::make_unique<TPlotCache>();
    // The device pixel ratio is passed so the pixmap is drawn at the screen's real resolution.
    Image1->setPixmap(QPixmap::fromImage(RenderShownPlot(CurrentScene(), Image1->devicePixelRatioF(), *PlotCache_)));
}

void TMainForm::ClrStd1Execute(QObject* sender)
{
    auto* item = qobject_cast<QAction*>(sender);
    if (item && item == Custom1) {
        // The dialog edits a copy; the scene's custom gamut changes only when the dialog is
        // accepted, and Cancel neither changes nor renders the plot.
        TCustomGamut gamut = CurrentScene().CustomGamut;
        const bool chosen = CustomGamutForm->Execute(gamut);
        if (chosen)
            SelectCustomGamut(CurrentScene(), gamut);
        CheckStandardItem(); // after Cancel, back on the one in force
        if (!chosen)
            return;
    } else if (item && item->actionGroup() == ColorStandard1) {
        // Any other standard is taken from the id stored in the item's data; a sender outside the
        // group only renders.
        SelectStandard(CurrentScene(), TStandardId(item->data().toInt()));
    }
    RenderPlot();
}

void TMainForm::CheckStandardItem()
{
    // The exclusive group unchecks the others; if no item matches the scene's id, the checks stay
    // as they were.
    for (QAction* item : ColorStandard1->actions())
        if (TStandardId(item->data().toInt()) == CurrentScene().StandardId)
            item->setChecked(true);
}

void TMainForm::ExitCmdClick()
{
    close();
}

void TMainForm::HelpCmdClick()
{
    ShowHelp(this, HelpSection::Contents);
}

void TMainForm::AboutClick()
{
    AboutForm->show();
    AboutForm->raise();
    AboutForm->activateWindow();
}

void TMainForm::AddCiePoint()
{
    ModifyMode = false;
    // The editor is run with CurrentCie at the count; the new point is appended only if the editor
    // is accepted.
    CurrentCie = CieCount;
    CIEEditor->setWindowTitle(QStringLiteral("CIEEditor - Add"));
    if (CIEEditor->Execute()) {
        AppendNewCie();
        RenderPlot();
    }
}

void TMainForm::ModifyCiePoint()
{
    if (CieCount == 0)
        return; // the action is disabled then: there is nothing to edit
    ModifyMode = true;
    CurrentCie = CieCount;
    CIEEditor->setWindowTitle(QStringLiteral("CIEEditor - Modify"));
    if (CIEEditor->Execute())
        RenderPlot();
}

void TMainForm::DelCiePoint()
{
    // With one point or none there is nothing to choose, so the list is cleared without the
    // dialog. A mark on the first entry clears every point.
    if (CieCount <= 1) {
        ClearCie();
    } else if (DelPoints->Execute(CieCount)) {
        if (DelPoints->DelMarks[0])
            ClearCie();
        else
            RemoveMarkedCie(DelPoints->DelMarks);
    }
    // Keeps CurrentCie within the shortened list: with CurrentCie 5 and 3 points left, it becomes
    // 3.
    if (CurrentCie > CieCount)
        CurrentCie = CieCount;
    // Renders even when the dialog was cancelled.
    RenderPlot();
}

void TMainForm::GetPlotOptions()
{
    // Options are applied and the plot redrawn only when the dialog is accepted.
    if (POptions->Execute()) {
        SetPlotOptions();
        RenderPlot();
    }
}

void TMainForm::SpectraToCie()
{
    // The dialog itself refuses to add to a full list; it still calculates.
    if (RunSpectraToCie(*SpecForm))
        RenderPlot();
}

void TMainForm::PointValuesClick()
{
    // The values are only shown, so no render follows.
    PointValuesForm->Execute();
}

void TMainForm::MenuActionsUpdate()
{
    ModifyCieCmd->setEnabled(CieCount > 0);
    RemoveCieCmd->setEnabled(CieCount > 0);
    PointValuesCmd->setEnabled(CieCount > 0);
    // A full list takes no more points, from any command.
    AddCieCmd->setEnabled(!CieListFull());
}

void TMainForm::ImageMenu1Popup()
{
    // The context menu gets the same enabled states as the main menus and the check on the
    // standard in force.
    MenuActionsUpdate();
    CheckStandardItem();
    ViewSpectra1->setText(QStringLiteral("&View Spectra"));
    ViewSpectra1->setIcon(MenuImage(4));
    ViewSpectra1->setEnabled(false);
}

std::unique_ptr<TMainForm> CreateForms()
{
    auto mainForm = std::make_unique<TMainForm>();
    // Each dialog is a child of the main form, so it is deleted with it.
    mainForm->CIEEditor = new TCIEEditor(mainForm.get());
    mainForm->POptions = new TPOptions(mainForm.get());
    mainForm->ImageSizeForm = new TImageSizeForm(mainForm.get());
    mainForm->WaitDialog = new TWaitDialog(mainForm.get());
    mainForm->DelPoints = new TDelPoints(mainForm.get());
    mainForm->SpecForm = new TSpecForm(mainForm.get());
    mainForm->AboutForm = new TAboutForm(mainForm.get());
    mainForm->CustomGamutForm = new TCustomGamutForm(mainForm.get());
    mainForm->PointValuesForm = new TPointValuesForm(mainForm.get());
    AttachHelp(mainForm->CIEEditor, HelpSection::Points);
    AttachHelp(mainForm->POptions, HelpSection::Options);
    AttachHelp(mainForm->ImageSizeForm, HelpSection::Export);
    AttachHelp(mainForm->DelPoints, HelpSection::RemovePoints);
    AttachHelp(mainForm->SpecForm, HelpSection::Spectra);
    AttachHelp(mainForm->CustomGamutForm, HelpSection::Standards);
    AttachHelp(mainForm->PointValuesForm, HelpSection::Numbers);
    // Only now do the options hold their defaults: this is the unchanged plot.
    mainForm->MarkDocumentSaved();
    return mainForm;
}
