/*
 * Builds the main window: a label inside the central widget that shows the rendered plot, three
 * status panels, the actions and their menus, and the model the plot is drawn from. Each command
 * runs through Handle, which runs it guarded and then refreshes the enabled actions and the
 * caption, so a failing command still leaves both up to date. Most commands change Model_ and end
 * with RenderPlot, which redraws at the label's pixel ratio through a cache and refreshes the
 * spectra panel. Resizing recomputes the square plot side, and the size limits follow the screen's
 * work area and the window frame. CreateForms makes the dialogs and marks the start plot as saved.
 */
#include "app/MainWindow.h"

#include "app/OutputCommands.h"
#include "cie/CIERoutines.h"
#include "cie/ColorStd.h"
#include "cie/Standards.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/CustomGamutDialog.h"
#include "dialogs/DeletePointsDialog.h"
#include "dialogs/ImageSizeDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/PointEditor.h"
#include "dialogs/PointValuesDialog.h"
#include "dialogs/SpectrumDialog.h"
#include "dialogs/WaitDialog.h"
#include "document/RecentFiles.h"
#include "draw/Render.h"
#include "help/HelpWindow.h"
#include "plot/SizeRule.h"
#include "scene/DiagramView.h"
#include "scene/PlotOptions.h"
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

// Offset of the plot label inside the central widget. The start area repeats ImageLeft on the
// right as well.
constexpr int ImageLeft = 9;
constexpr int ImageTop = 8;
// Room below the image, above the status bar.
constexpr int ImageBottomGap = 7;

// Makes an action owned by owner and named so that findChild can find it. A negative image gives
// no icon, and an empty shortcut gives none. The category is stored as a dynamic property.
QAction* MakeAction(QObject* owner, const char* name, const QString& category, const QString& caption, int image,
                    const QKeySequence& shortcut = {})
{
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setProperty("category", category);
    if (image >= 0)
        action->setIcon(MenuImage(image));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

} // namespace

TMainWindow::TMainWindow(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Lumicor"));
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    // The central widget never gets smaller than the start plot area, so the plot cannot shrink
    // below its start side.
    central->setMinimumSize(StartPlotArea());
    setCentralWidget(central);
    PlotImage = new QLabel(central);
    PlotImage->setObjectName(QStringLiteral("PlotImage"));
    PlotImage->setGeometry(ImageLeft, ImageTop, StartPlotSide, StartPlotSide);
    PlotImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A right click then emits customContextMenuRequested, which is connected below to pop up the
    // plot's menu.
    PlotImage->setContextMenuPolicy(Qt::CustomContextMenu);

    // Of the three panels, only the first one's text is read or written here, through StatusText
    // and SetStatusText.
    const int panelWidths[3] = {100, 100, 50};
    for (int i = 0; i < 3; ++i) {
        StatusPanels_[i] = new QLabel(this);
        StatusPanels_[i]->setFixedWidth(panelWidths[i]);
        StatusPanels_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        StatusPanels_[i]->setContentsMargins(2, 0, 2, 0);
        statusBar()->addWidget(StatusPanels_[i]);
    }

    // The order matters. The menus use the actions made first, and the dock puts its View menu
    // before ToolsMenu, which must already exist.
    CreateActions();
    CreateMenus();
    CreateSpectraDock();
    connect(PlotImage, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PlotImageMenu->popup(PlotImage->mapToGlobal(pos)); });

    FormCreate();
    // The resize event, delivered by the time the window is shown, runs FormResize, which sizes
    // the label and draws the first plot.
    resize(StartWindowSize());
}

// Defaulted here, where the types held through unique_ptr, such as TPlotCache, are complete.
TMainWindow::~TMainWindow() = default;

void TMainWindow::CreateActions()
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

    // Connects an action to a member handler that returns nothing, through Handle, so the actions
    // and the caption are refreshed after the command whether or not it failed.
    auto bind = [this](QAction* action, void (TMainWindow::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { Handle([this, handler] { (this->*handler)(); }); });
    };
    bind(PlotOptions, &TMainWindow::GetPlotOptions);
    bind(SpectraToCieCmd, &TMainWindow::SpectraToCie);
    bind(ExitCmd, &TMainWindow::ExitCmdClick);
    bind(AddCieCmd, &TMainWindow::AddCiePoint);
    bind(ModifyCieCmd, &TMainWindow::ModifyCiePoint);
    bind(RemoveCieCmd, &TMainWindow::DelCiePoint);
    bind(PointValuesCmd, &TMainWindow::PointValuesClick);
    bind(AboutCmd, &TMainWindow::AboutClick);
    bind(HelpCmd, &TMainWindow::HelpCmdClick);
    bind(NewCmd, &TMainWindow::NewCmdClick);
    bind(OpenCmd, &TMainWindow::OpenCmdClick);
    // Save and Save As return whether they saved, which bind's handler type cannot take, so they
    // are connected directly and the result is ignored.
    connect(SaveCmd, &QAction::triggered, this, [this] { Handle([this] { SaveCmdClick(); }); });
    connect(SaveAsCmd, &QAction::triggered, this, [this] { Handle([this] { SaveAsCmdClick(); }); });
    connect(ExportCmd, &QAction::triggered, this, [this] {
        Handle([this] {
            // The export asks for its size with ImageSizeDialog, reports through the first status
            // panel and picks its file with ChooseExportFile, a replaceable function member.
            const TExportUi ui{this, ImageSizeDialog, WaitDialog, [this](const QString& text) { SetStatusText(text); },
                               ChooseExportFile};
            ExportPlot(ui, Model_.Scene, Model_.Export, ExportFilterIndex);
        });
    });
    connect(PrintCmd, &QAction::triggered, this,
            [this] { Handle([this] { PrintBtnClick(this, Model_.Scene, RunPrintDialog, PrintedPlotDraw); }); });

    // Exclusive: checking one standard unchecks the rest.
    ColorStandardGroup = new QActionGroup(this);
    ColorStandardGroup->setExclusive(true);
    auto standard = [this](const char* name, const QString& caption, TStandardId id) {
        QAction* item = ColorStandardGroup->addAction(caption);
        item->setObjectName(QLatin1String(name));
        item->setCheckable(true);
        // The standard's id, kept in the action's data, lets ColorStandardClick and
        // CheckStandardItem map between actions and standards.
        item->setData(int(id));
        connect(item, &QAction::triggered, this, [this, item] { Handle([this, item] { ColorStandardClick(item); }); });
        return item;
    };
    EbuItem = standard("EbuItem", QStringLiteral("EBU"), TStandardId::EBU);
    NtscItem = standard("NtscItem", QStringLiteral("NTSC"), TStandardId::NTSC);
    PalSecamItem = standard("PalSecamItem", QStringLiteral("PAL-SECAM"), TStandardId::PalSecam);
    SmpteItem = standard("SmpteItem", QStringLiteral("SMPTE"), TStandardId::SMPTE);
    Rec709Item = standard("Rec709Item", QStringLiteral("Rec.709 / sRGB"), TStandardId::Rec709);
    DciP3Item = standard("DciP3Item", QStringLiteral("DCI-P3"), TStandardId::DciP3);
    DisplayP3Item = standard("DisplayP3Item", QStringLiteral("Display P3"), TStandardId::DisplayP3);
    Rec2020Item = standard("Rec2020Item", QStringLiteral("Rec.2020"), TStandardId::Rec2020);
    AdobeRgbItem = standard("AdobeRgbItem", QStringLiteral("Adobe RGB"), TStandardId::AdobeRgb);
    CustomItem = standard("CustomItem", QStringLiteral("Custom\u2026"), TStandardId::Custom);
    // Checked before any model exists. Once a document is shown, CheckStandardItem makes the check
    // follow the scene.
    NtscItem->setChecked(true);

    ObserverGroup = new QActionGroup(this);
    ObserverGroup->setExclusive(true);
    // The actions are added in the order of ObserverIds, which CheckObserverItem relies on to find
    // an observer's action by index.
    for (const TObserverId id : ObserverIds()) {
        QAction* item = ObserverGroup->addAction(ObserverName(id));
        // The object name is "Observer" followed by the observer's key with its hyphens removed.
        item->setObjectName(QStringLiteral("Observer") + ObserverKey(id).remove(QLatin1Char('-')));
        item->setCheckable(true);
        item->setChecked(id == TObserverId::Cie1931_2);
        connect(item, &QAction::triggered, this, [this, id] { Handle([this, id] { ObserverClick(id); }); });
    }

    CreateDiagramItems();

    CopyImageCmd = MakeAction(this, "CopyImageCmd", QString(), QStringLiteral("&Copy Image"), 0);
    connect(CopyImageCmd, &QAction::triggered, this,
            [this] { Handle([this] { CopyImageToClipboard(Model_.Scene); }); });
    ViewSpectraCmd = MakeAction(this, "ViewSpectraCmd", QString(), QStringLiteral("&View Spectra"), 5);
    // Never enabled here; PlotImageMenuPopup disables it again each time the menu opens.
    ViewSpectraCmd->setEnabled(false);
}

void TMainWindow::CreateMenus()
{
    PlotMenu = menuBar()->addMenu(QStringLiteral("&Plot"));
    PlotMenu->addActions({NewCmd, OpenCmd});
    RecentMenu = PlotMenu->addMenu(QStringLiteral("Recent &Files"));
    RecentMenu->setObjectName(QStringLiteral("RecentMenu"));
    // The stored list is read as the menu is built, so Recent Files starts disabled when the list
    // is empty.
    UpdateRecentMenu(LoadRecentFiles());
    PlotMenu->addActions({SaveCmd, SaveAsCmd, ExportCmd, PlotOptions});
    // The Diagram submenu is made twice, here and in the plot's menu. Both share DiagramGroup's
    // actions, so their checks agree.
    AddDiagramMenu(PlotMenu);
    PlotMenu->addActions({PrintCmd, ExitCmd});
    ObserverMenu = menuBar()->addMenu(QStringLiteral("&Observer"));
    ObserverMenu->setObjectName(QStringLiteral("ObserverMenu"));
    ObserverMenu->addActions(ObserverGroup->actions());
    ToolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
    ToolsMenu->addActions({SpectraToCieCmd, AddCieCmd, ModifyCieCmd, RemoveCieCmd, PointValuesCmd});
    HelpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpMenu->addAction(HelpCmd);
    HelpMenu->addSeparator();
    HelpMenu->addAction(AboutCmd);
    for (QMenu* menu : {PlotMenu, ToolsMenu, HelpMenu})
        connect(menu, &QMenu::aboutToShow, this, GuardedSlot(this, &TMainWindow::MenuActionsUpdate));

    PlotImageMenu = new QMenu(this);
    PlotImageMenu->setObjectName(QStringLiteral("PlotImageMenu"));
    QMenu* standards = PlotImageMenu->addMenu(QStringLiteral("Color Standard"));
    standards->setObjectName(QStringLiteral("ColorStandardGroup"));
    standards->addActions({EbuItem, NtscItem, PalSecamItem, SmpteItem});
    standards->addSeparator();
    standards->addActions({Rec709Item, DciP3Item, DisplayP3Item, Rec2020Item, AdobeRgbItem, CustomItem});
    AddDiagramMenu(PlotImageMenu);
    PlotImageMenu->addSeparator();
    PlotImageMenu->addActions({AddCieCmd, ModifyCieCmd, RemoveCieCmd});
    PlotImageMenu->addSeparator();
    PlotImageMenu->addActions({PlotOptions, ExportCmd});
    PlotImageMenu->addSeparator();
    PlotImageMenu->addActions({CopyImageCmd, PrintCmd});
    PlotImageMenu->addSeparator();
    PlotImageMenu->addAction(ViewSpectraCmd);
    // Refreshes the checks and the enabled states each time the plot's menu is about to open.
    connect(PlotImageMenu, &QMenu::aboutToShow, this, GuardedSlot(this, &TMainWindow::PlotImageMenuPopup));

    // Without a mouse: F10 opens the first menu, as on Windows; Shift+F10 and
    // the menu key open the plot's menu, the only way to the colour standard
    // and Copy Image.
    auto* firstMenu = new QAction(this);
    firstMenu->setShortcut(QKeySequence(Qt::Key_F10));
    // Making the bar's Plot entry active opens its popup, as a click on it would.
    connect(firstMenu, &QAction::triggered, this, [this] { menuBar()->setActiveAction(PlotMenu->menuAction()); });
    // Added to the window, so the shortcut fires while any widget inside the window has the focus.
    addAction(firstMenu);
    auto* plotMenu = new QAction(this);
    plotMenu->setShortcuts({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    connect(plotMenu, &QAction::triggered, this, [this] {
        // There is no mouse position to use, so the menu opens a quarter of the way into the
        // label, a point inside the plot.
        PlotImageMenu->popup(PlotImage->mapToGlobal(QPoint(PlotImage->width() / 4, PlotImage->height() / 4)));
    });
    addAction(plotMenu);
}

void TMainWindow::FormCreate()
{
    // The start size is only provisional; FormResize replaces it with the label's side.
    Model_ = StartModel(StartPlotSide, StartPlotSide);
    SetStatusText(QStringLiteral("Ready"));
    ExportFilterIndex = 2;
    // The colour matching table is loaded guarded. If it fails, the window is still made, with the
    // start model.
    Guarded(this, [this] {
        Model_.Cie1931 = LoadCmf();
        SelectObserver(Model_.Scene, Model_.Scene.ObserverId, Model_.Cie1931);
    });
}

QString TMainWindow::StatusText() const
{
    return StatusPanels_[0]->text();
}

void TMainWindow::SetStatusText(const QString& text)
{
    StatusPanels_[0]->setText(text);
}

QSize TMainWindow::StartPlotArea()
{
    // The left margin on both sides, and the top margin plus the bottom gap. For a side of 400
    // this gives 418 × 415.
    return {ImageLeft + StartPlotSide + ImageLeft, ImageTop + StartPlotSide + ImageBottomGap};
}

QSize TMainWindow::StartWindowSize() const
{
    // The menu bar and the status bar take what the style gives them.
    return StartPlotArea() + QSize(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
}

QSize TMainWindow::PlotArea() const
{
    // The central widget's size, which is the window without the menu bar, the status bar and any
    // dock.
    return centralWidget()->size();
}

// Defined in this file, so only its own calls can use it. The refresh runs after Guarded returns,
// because most commands may change the points or the document.
template <class F>
void TMainWindow::Handle(F&& handler)
{
    Guarded(this, std::forward<F>(handler));
    MenuActionsUpdate();
    UpdateDocumentUi();
}

void TMainWindow::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // Every resize recomputes the plot side and redraws, guarded like a command.
    Handle([this] { FormResize(); });
}

void TMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The native window exists only once the window is shown, so screen watching starts here.
    // ScreenWatched_ keeps a later show from connecting twice.
    WatchScreen();
    UpdateSizeLimits();
}

void TMainWindow::WatchScreen()
{
    QWindow* window = windowHandle();
    if (!window || ScreenWatched_)
        return;
    ScreenWatched_ = true;
    // Another screen may have another work area and another pixel ratio.
    connect(window, &QWindow::screenChanged, this, [this](QScreen* s) {
        // On moving to another screen: a connection to the new work area, new limits, and a redraw
        // at the new screen's pixel ratio.
        Handle([this, s] {
            WatchWorkArea(s);
            UpdateSizeLimits();
            RenderPlot();
        });
    });
    WatchWorkArea(window->screen());
}

void TMainWindow::WatchWorkArea(QScreen* s)
{
    // The old screen's connection is dropped first, so only the current screen's work area changes
    // the limits.
    disconnect(WorkAreaConnection_);
    if (s)
        WorkAreaConnection_
            = connect(s, &QScreen::availableGeometryChanged, this, [this] { Handle([this] { UpdateSizeLimits(); }); });
}

void TMainWindow::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // The window manager's frame is known only once it has placed the window.
    // Its size is taken then, once, in the normal state: later moves, and a
    // maximised window's thinner frame, change no limit.
    if (!NormalFrame_.isNull() || windowState() != Qt::WindowNoState || !windowHandle())
        return;
    NormalFrame_ = windowHandle()->frameMargins();
    // A null margin means the frame is not known yet. NormalFrame_ stays null, so the next move
    // tries again.
    if (!NormalFrame_.isNull())
        UpdateSizeLimits();
}

void TMainWindow::UpdateSizeLimits()
{
    // Set only when the screen, its work area or the frame becomes known:
    // changing the limits while the window manager moved or maximised the
    // window once left it at its largest size, unmaximised and hanging below
    // the screen. The bars' heights come from their hints, which do not
    // change in the middle of a resize.
    const QScreen* s = screen();
    // Skipped while hidden; showEvent calls it again once the window is visible.
    if (!s || !isVisible())
        return;
    const QSize bars(0, menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    // The height left for the plot area. For example, a work area of 1040 less a frame of 30 + 8
    // and bars of 40 leaves 962.
    const int maxAreaHeight
        = s->availableGeometry().height() - NormalFrame_.top() - NormalFrame_.bottom() - bars.height();
    // The largest plot area for that height, with the bars added back, is the window's largest
    // size.
    setMaximumSize(LargestPlotArea(maxAreaHeight, StartPlotArea()) + bars);
}

void TMainWindow::FormResize()
{
    // The label stays square, with its side taken from the area now available. A window 60 pixels
    // larger each way turns a 400 side into 460.
    const int side = PlotImageSide(PlotArea(), StartPlotArea());
    PlotImage->resize(side, side);
    // The scene keeps the logical size, which the clipboard copy uses too.
    Model_.Scene.Width = side;
    Model_.Scene.Height = side;
    RenderPlot();
}

void TMainWindow::RenderPlot()
{
    ++RenderCount_;
    // Made on first use and kept for every later redraw.
    if (!PlotCache_)
        PlotCache_ = std::make_unique<TPlotCache>();
    // Drawn at the label's pixel ratio, so at ratio 2 a label with a 400 side gets an 800-pixel
    // image, shown pixel for pixel.
    PlotImage->setPixmap(
        QPixmap::fromImage(RenderShownPlot(Model_.Scene, PlotImage->devicePixelRatioF(), *PlotCache_)));
    // The spectra panel follows each redraw, but only while it is visible.
    ShowSpectra();
}

void TMainWindow::SetModel(const TPlotModel& model)
{
    Model_ = model;
    // The model may come from elsewhere, so the scene takes the label's size and draws at the size
    // shown.
    Model_.Scene.Width = PlotImage->width();
    Model_.Scene.Height = PlotImage->height();
    CheckStandardItem();
    CheckDiagramItem();
    CheckObserverItem();
    // Guarded here because SetModel does not run through Handle.
    Guarded(this, [this] { RenderPlot(); });
    MenuActionsUpdate();
    UpdateDocumentUi();
}

void TMainWindow::ColorStandardClick(QObject* sender)
{
    auto* item = qobject_cast<QAction*>(sender);
    if (item && item == CustomItem) {
        // Custom runs its dialog on the current gamut, and the scene changes only when the dialog
        // returns one.
        const std::optional<TCustomGamut> gamut = CustomGamutDialog->Run(Model_.Scene.CustomGamut);
        if (gamut)
            SelectCustomGamut(Model_.Scene, *gamut);
        CheckStandardItem(); // after Cancel, back on the one in force
        if (!gamut)
            return;
    } else if (item && item->actionGroup() == ColorStandardGroup) {
        // Any other standard comes from the id in the action's data. A sender that is neither
        // leaves the scene as it was and only redraws.
        SelectStandard(Model_.Scene, TStandardId(item->data().toInt()));
    }
    RenderPlot();
}

void TMainWindow::ObserverClick(TObserverId id)
{
    // A spectrum without light in the new observer's range leaves all as it was.
    try {
        SelectObserver(Model_, id);
    } catch (...) {
        // The check goes back to the observer still in force, and the error goes on to Handle.
        CheckObserverItem();
        throw;
    }
    CheckObserverItem();
    RenderPlot();
}

void TMainWindow::CheckObserverItem()
{
    const QList<QAction*> items = ObserverGroup->actions();
    // Index i of ObserverIds matches action i, because the actions were added in that order.
    for (std::size_t i = 0; i < ObserverIds().size(); ++i)
        if (ObserverIds()[i] == Model_.Scene.ObserverId)
            items[qsizetype(i)]->setChecked(true);
}

void TMainWindow::CheckStandardItem()
{
    for (QAction* item : ColorStandardGroup->actions())
        if (TStandardId(item->data().toInt()) == Model_.Scene.StandardId)
            item->setChecked(true);
}

void TMainWindow::CreateDiagramItems()
{
    DiagramGroup = new QActionGroup(this);
    DiagramGroup->setExclusive(true);
    const auto item = [this](const char* name, const QString& caption, TPlaneKind kind) {
        QAction* action = DiagramGroup->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setCheckable(true);
        action->setData(int(kind));
        connect(action, &QAction::triggered, this, [this, kind] {
            Handle([this, kind] {
                // Choosing the diagram already shown does nothing, with no redraw.
                if (Model_.Scene.Plane.Kind == kind)
                    return;
                SelectDiagram(Model_.Scene, kind);
                RenderPlot();
            });
        });
        return action;
    };
    DiagramXyItem = item("DiagramXyItem", QStringLiteral("CIE 1931 (&x, y)"), TPlaneKind::Cie1931xy);
    DiagramUvItem = item("DiagramUvItem", QStringLiteral("CIE 1976 (&u\u2032, v\u2032)"), TPlaneKind::Cie1976uv);
    DiagramXyItem->setChecked(true);
}

QMenu* TMainWindow::AddDiagramMenu(QMenu* to)
{
    QMenu* menu = to->addMenu(QStringLiteral("&Diagram"));
    menu->addActions(DiagramGroup->actions());
    return menu;
}

void TMainWindow::CheckDiagramItem()
{
    for (QAction* item : DiagramGroup->actions())
        if (TPlaneKind(item->data().toInt()) == Model_.Scene.Plane.Kind)
            item->setChecked(true);
}

void TMainWindow::ExitCmdClick()
{
    close();
}

void TMainWindow::HelpCmdClick()
{
    ShowHelp(this, HelpSection::Contents);
}

void TMainWindow::AboutClick()
{
    // The dialog is modeless; each time it opens it gets the table currently loaded.
    AboutDialog->Observer = Model_.Cie1931; // the table loaded and where from
    AboutDialog->show();
    AboutDialog->raise();
    AboutDialog->activateWindow();
}

namespace {

// What the point editor starts from: the plot's points, the next point to
// add, and in modify mode the last point shown.
TPointEdit PointEditOf(const TPlotModel& model, bool modify)
{
    TPointEdit edit;
    edit.Modify = modify;
    edit.Next = model.Selection.Next;
    edit.Points = model.Scene.Points;
    edit.Current = model.Scene.Points.Count;
    edit.Observer = ColorimetryObserver(model.Scene);
    edit.Plane = model.Scene.Plane.Kind;
    return edit;
}

} // namespace

void TMainWindow::AddCiePoint()
{
    const std::optional<TPointEdit> result = PointEditor->Run(PointEditOf(Model_, false));
    if (!result)
        return;
    // The point added is where the next Add starts.
    Model_.Selection.Next = result->Next;
    AppendPoint(Model_, result->Next);
    RenderPlot();
}

void TMainWindow::ModifyCiePoint()
{
    if (Model_.Scene.Points.Count == 0)
        return; // the action is disabled then: there is nothing to edit
    const std::optional<TPointEdit> result = PointEditor->Run(PointEditOf(Model_, true));
    if (!result)
        return;
    // The editor may change any point, so its whole list replaces the scene's, and its current
    // point becomes the selection.
    Model_.Scene.Points = result->Points;
    Model_.Selection.Current = result->Current;
    RenderPlot();
}

void TMainWindow::DelCiePoint()
{
    const int count = Model_.Scene.Points.Count;
    // With one point or none there is nothing to choose, so all are cleared without the dialog.
    if (count <= 1) {
        ClearPoints(Model_);
    } else if (const auto marks = DeletePointsDialog->Run(std::vector<bool>(std::size_t(count) + 1, false))) {
        RemoveMarkedPoints(Model_, *marks);
    }
    RenderPlot();
}

void TMainWindow::GetPlotOptions()
{
    if (const std::optional<TPlotOptions> options = OptionsDialog->Run(Model_.Scene.Options)) {
        Model_.Scene.Options = *options;
        // SetPlotOptions applies the new options to the rest of the scene before the redraw.
        SetPlotOptions(Model_.Scene);
        RenderPlot();
    }
}

void TMainWindow::SpectraToCie()
{
    // The dialog itself refuses to add to a full list; it still calculates.
    SpectrumDialog->Cie1931Values = Model_.Scene.ObserverId == TObserverId::Cie1931_2;
    // The dialog is told whether the list is full. A spectrum it returns is appended and drawn.
    if (const std::optional<TChosenSpectrum> choice = SpectrumDialog->Run(Model_.Scene.Observer, Model_.Scene.Points.Full())) {
        AppendSpectrum(Model_, *choice);
        RenderPlot();
    }
}

void TMainWindow::PointValuesClick()
{
    PointValuesDialog->Execute(Model_.Scene.Points, ColorimetryObserver(Model_.Scene));
}

void TMainWindow::MenuActionsUpdate()
{
    const TCiePoints& points = Model_.Scene.Points;
    // Modify, Remove and Point Values need at least one point.
    ModifyCieCmd->setEnabled(points.Count > 0);
    RemoveCieCmd->setEnabled(points.Count > 0);
    PointValuesCmd->setEnabled(points.Count > 0);
    // A full list takes no more points, from any command.
    AddCieCmd->setEnabled(!points.Full());
}

void TMainWindow::PlotImageMenuPopup()
{
    MenuActionsUpdate();
    CheckStandardItem();
    CheckDiagramItem();
    // Caption, icon and state are reset on every popup, and the item stays disabled.
    ViewSpectraCmd->setText(QStringLiteral("&View Spectra"));
    ViewSpectraCmd->setIcon(MenuImage(4));
    ViewSpectraCmd->setEnabled(false);
}

std::unique_ptr<TMainWindow> CreateForms()
{
    // Every dialog is parented to the main window, so it is destroyed with it. Help is attached to
    // those that have a section, which leaves out the wait and About dialogs.
    auto mainForm = std::make_unique<TMainWindow>();
    mainForm->PointEditor = new TPointEditor(mainForm.get());
    mainForm->OptionsDialog = new TOptionsDialog(mainForm.get());
    mainForm->ImageSizeDialog = new TImageSizeDialog(mainForm.get());
    mainForm->WaitDialog = new TWaitDialog(mainForm.get());
    mainForm->DeletePointsDialog = new TDeletePointsDialog(mainForm.get());
    mainForm->SpectrumDialog = new TSpectrumDialog(mainForm.get());
    mainForm->AboutDialog = new TAboutDialog(mainForm.get());
    mainForm->CustomGamutDialog = new TCustomGamutDialog(mainForm.get());
    mainForm->PointValuesDialog = new TPointValuesDialog(mainForm.get());
    AttachHelp(mainForm->PointEditor, HelpSection::Points);
    AttachHelp(mainForm->OptionsDialog, HelpSection::Options);
    AttachHelp(mainForm->ImageSizeDialog, HelpSection::Export);
    AttachHelp(mainForm->DeletePointsDialog, HelpSection::RemovePoints);
    AttachHelp(mainForm->SpectrumDialog, HelpSection::Spectra);
    AttachHelp(mainForm->CustomGamutDialog, HelpSection::Standards);
    AttachHelp(mainForm->PointValuesDialog, HelpSection::Numbers);
    // This is the unchanged plot.
    mainForm->MarkDocumentSaved();
    return mainForm;
}
