/*
 * Drives the main window through its menus, shortcuts and modal dialogs, then checks the plot
 * model, the menu state, the render count and the pixels of the shown image after each step. Each
 * test starts from a newly shown window with temporary settings and the data folder in place, and
 * cleanup destroys it, so no state carries from one test to the next. Modal dialogs are answered
 * by callbacks queued with WhenModal before the action that opens them. TMessageBoxes scopes catch
 * message boxes. The window's function members replace the file choosers and the print dialog, so
 * no system dialog is left waiting.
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
#include "draw/GamutFill.h"
#include "plot/PlotLayer.h"
#include "plot/SizeRule.h"
#include "scene/CiePoints.h"
#include "scene/DiagramView.h"
#include "scene/PlotModel.h"
#include "scene/PlotOptions.h"
#include "tests/MainWindowTestUtil.h"
#include "tests/UiTestUtil.h"
#include "ui/ColorBox.h"
#include "ui/ErrorReport.h"
#include "ui/MenuImages.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Captions of a menu's entries, "-" for a separator.
QStringList Entries(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

// Builds an opaque QRgb from the colour's three channels. Callers mask both sides with 0xFFFFFF,
// so the alpha of an image pixel never decides a match.
QRgb Rgb(TColor c)
{
    return qRgb(RedOf(c), GreenOf(c), BlueOf(c));
}

// Two models alike in every part, the spectra compared by what they hold.
bool SameModel(const TPlotModel& a, const TPlotModel& b)
{
    // Walks a's spectra by index and reads b's slot at the same index. A slot that is filled on
    // one side and empty on the other makes the models differ, as does a different file name, name
    // or row count. Rows are compared only by how many there are, not by their values.
    for (std::size_t i = 0; i < a.Spectra.size(); ++i) {
        const TSpectrumRef &s = a.Spectra[i], &t = b.Spectra[i];
        if (bool(s) != bool(t))
            return false;
        if (s && (s->FileName != t->FileName || s->Name != t->Name || s->Rows.size() != t->Rows.size()))
            return false;
    }
    // The scene, the selection and the export settings are compared with each part's own equality.
    return a.Scene == b.Scene && a.Selection == b.Selection && a.Export == b.Export;
}

} // namespace

class MainFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainWindow> Main_;

    // Reads through the window's current model rather than a copy, so every check sees the result
    // of the latest handler.
    const TScene& Scene() const { return Main_->Model().Scene; }

    // The picture is converted to RGB32, so pixel reads and image comparisons do not depend on the
    // pixmap's own format.
    QImage Shown() const { return Main_->PlotImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32); }

    // Whether a pixel within one of the chromaticity's place has the colour.
    bool ColourNear(double x, double y, TColor color) const
    {
        // Maps the world point through the scene's viewport and scans the 3 x 3 block around that
        // pixel. image.valid skips neighbours that fall off the image, so a point on an edge is
        // still tested without reading outside it.
        const QImage image = Shown();
        const int px = WorldToPixelX(SceneViewport(Scene()), x);
        const int py = WorldToPixelY(SceneViewport(Scene()), y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.valid(px + dx, py + dy)
                    && (image.pixel(px + dx, py + dy) & 0xFFFFFF) == (Rgb(color) & 0xFFFFFF))
                    return true;
        return false;
    }

    // Whether the gamut triangle's blue-to-green side of a standard is drawn.
    bool SideDrawn(const TColorStd& std) const
    {
        // The midpoint of the blue and green primaries lies on that side of the triangle, so
        // finding the plot line's colour there shows the side is drawn. For example, a side from
        // (0.1, 0.1) to (0.3, 0.6) is probed at (0.2, 0.35).
        return ColourNear((double(std.BlueX) + std.GreenX) / 2, (double(std.BlueY) + std.GreenY) / 2,
                          Scene().Drawing.PlotLine.Color);
    }

    // A point added as the point editor's Add would, without the dialog.
    void AddPoint(const QString& label, float x, float y)
    {
        // Edits a copy of the model and hands it back through SetModel, so one call replaces the
        // plot and shows it.
        TPlotModel model = Main_->Model();
        model.Selection.Next.X = x;
        model.Selection.Next.Y = y;
        model.Selection.Next.Label = label;
        // AppendPoint takes the prepared Next entry, so its label and coordinates have to be set
        // first.
        AppendPoint(model, model.Selection.Next);
        Main_->SetModel(model);
    }

    QStringList Labels() const
    {
        QStringList out;
        // Point slots run from 1 to Count, so the loop starts at 1 and includes Count.
        for (int i = 1; i <= Scene().Points.Count; ++i)
            out << Scene().Points.List[i].Label;
        return out;
    }

    void ResizeArea(QSize area)
    {
        // The window's size minus its plot area is the room taken by the bars and the frame, and
        // adding it to the wanted area gives the window size. QTRY_COMPARE waits because the
        // resize and its layout arrive through events.
        Main_->resize(area + (Main_->size() - Main_->PlotArea()));
        QTRY_COMPARE(Main_->PlotArea(), area);
    }

private slots:
    void init()
    {
        // Settings and the data folder are put in place before the window is created and shown,
        // which is when the start model and the colour-matching table are read.
        UseTemporarySettings();
        UseDataFolder();
        QVERIFY(ShowMainForm(Main_));
    }

    // Destroying the window after each test keeps dialogs, models and render counts from reaching
    // the next test.
    void cleanup() { Main_.reset(); }

    void LargestAreaReachesBothLimitsAtOnce()
    {
        // The window's own limit, from the screen's work area.
        const QSize bars = Main_->size() - Main_->PlotArea();
        // Subtracting the bars from the largest window gives the largest plot area. Equal growth
        // over the start area in width and height means the square image meets both limits at the
        // same size.
        const QSize largest = Main_->maximumSize() - bars;
        const QSize start = TMainWindow::StartPlotArea();
        QCOMPARE(largest.width() - start.width(), largest.height() - start.height());
        // The window never grows taller than the work area of its screen.
        QVERIFY(Main_->maximumSize().height() <= Main_->screen()->availableGeometry().height());
    }

    void StartState()
    {
        QCOMPARE(Main_->windowTitle(), QStringLiteral("Lumicor"));
        QCOMPARE(Main_->StatusText(), QStringLiteral("Ready"));
        // The start area holds the 400 x 400 image at (9, 8): 9 + 400 + 9 = 418 across, and 8 +
        // 400 + 7 = 415 down.
        QCOMPARE(Main_->PlotArea(), QSize(418, 415));
        QCOMPARE(Main_->PlotImage->geometry(), QRect(9, 8, 400, 400));
        QCOMPARE(Main_->PlotImage->pixmap().size(), QSize(400, 400));
        // Showing the window costs exactly one render.
        QCOMPARE(Main_->RenderCount(), 1);
        QCOMPARE(Main_->ExportFilterIndex, 2);
        QCOMPARE(ApplicationTitle, QStringLiteral("CIE 1931 X, Y Coordinate Calculation"));
        // The minimum size equals the start size, so the window cannot shrink below the size it
        // opens at.
        QCOMPARE(Main_->minimumSize(), Main_->size());

        // The locus in its display colours, and the NTSC triangle.
        float x = 0, y = 0;
        // Probes the locus at 520 nm. Its pixel must be neither black nor the plain LocusColor,
        // which shows the locus is drawn in display colours.
        Scene().Observer->LocusXY(520, x, y);
        const TViewport view = SceneViewport(Scene());
        const QRgb locus = Shown().pixel(WorldToPixelX(view, x), WorldToPixelY(view, y)) & 0xFFFFFF;
        QVERIFY(locus != 0);
        QVERIFY(locus != (Rgb(LocusColor) & 0xFFFFFF));
        // NTSC is the start standard, so its side is drawn and EBU's is not.
        QVERIFY(SideDrawn(NTSCStd));
        QVERIFY(!SideDrawn(EBUStd));
    }

    // The window shows the application's icon, not a 20 x 20 menu picture.
    void WindowShowsTheApplicationIcon()
    {
        // The application icon is set only for this read and cleared again afterwards. The
        // window's icon must offer 256 x 256, which a 20 x 20 menu image cannot.
        QApplication::setWindowIcon(ApplicationIcon());
        const QList<QSize> sizes = Main_->windowIcon().availableSizes();
        QApplication::setWindowIcon(QIcon());
        QVERIFY2(sizes.contains(QSize(256, 256)), qPrintable(QStringLiteral("%1 sizes").arg(sizes.size())));
    }

    void MenusAndActions()
    {
        QCOMPARE(Main_->PlotMenu->title(), QStringLiteral("&Plot"));
        // Captions are compared in order with their ampersands, so a moved or renamed item fails
        // here.
        QCOMPARE(Entries(Main_->PlotMenu),
                 (QStringList{"&New", "&Open", "Recent &Files", "&Save", "Save &As", "&Export", "Plot Options",
                              "&Diagram", "&Print", "E&xit"}));
        QCOMPARE(Main_->ToolsMenu->title(), QStringLiteral("&Tools"));
        QCOMPARE(
            Entries(Main_->ToolsMenu),
            (QStringList{"Spectra To Cie", "Add CIE Point", "Modify CIE Point", "Remove CIE Point", "Point Values"}));
        QCOMPARE(Main_->ObserverMenu->title(), QStringLiteral("&Observer"));
        QCOMPARE(Entries(Main_->ObserverMenu),
                 (QStringList{"CIE 1931 2°", "CIE 1964 10°", "CIE 2015 2°", "CIE 2015 10°"}));
        QCOMPARE(Main_->HelpMenu->title(), QStringLiteral("&Help"));
        QCOMPARE(Entries(Main_->HelpMenu), (QStringList{"Lumicor Help", "-", "About"}));
        QCOMPARE(Entries(Main_->PlotImageMenu),
                 (QStringList{"Color Standard", "&Diagram", "-", "Add CIE Point", "Modify CIE Point", "Remove CIE Point", "-",
                              "Plot Options", "&Export", "-", "&Copy Image", "&Print", "-", "&View Spectra"}));
        // The first entry of the context menu is the Color Standard submenu.
        const QMenu* standards = Main_->PlotImageMenu->actions().first()->menu();
        QCOMPARE(Entries(standards),
                 (QStringList{"EBU", "NTSC", "PAL-SECAM", "SMPTE", "-", "Rec.709 / sRGB", "DCI-P3", "Display P3",
                              "Rec.2020", "Adobe RGB", "Custom\u2026"}));
        // At start only NTSC is checked, and every item except the separator belongs to the
        // exclusive standard group.
        for (const QAction* a : standards->actions()) {
            QCOMPARE(a->isChecked(), a == Main_->NtscItem);
            QCOMPARE(a->actionGroup(), a->isSeparator() ? nullptr : Main_->ColorStandardGroup);
        }
        QVERIFY(Main_->ColorStandardGroup->isExclusive());

        struct TExpected {
            QAction* Action;
            const char* Category;
            int Image;
            QKeySequence Shortcut;
            bool Enabled;
        };
        // An Image of -1 means the action has no icon; otherwise its icon must match that menu
        // image at 20 pixels. With no points at start, Modify, Remove and Point Values are
        // disabled.
        const TExpected expected[] = {
            {Main_->NewCmd, "Plot", 7, QKeySequence(QStringLiteral("Ctrl+N")), true},
            {Main_->OpenCmd, "Plot", 8, QKeySequence(QStringLiteral("Ctrl+O")), true},
            {Main_->SaveCmd, "Plot", 1, QKeySequence(QStringLiteral("Ctrl+S")), true},
            {Main_->SaveAsCmd, "Plot", -1, {}, true},
            {Main_->ExportCmd, "Plot", 10, QKeySequence(QStringLiteral("Ctrl+E")), true},
            {Main_->PlotOptions, "Plot", -1, {}, true},
            {Main_->PrintCmd, "Plot", 3, QKeySequence(QStringLiteral("Ctrl+P")), true},
            {Main_->ExitCmd, "Plot", 6, QKeySequence(QStringLiteral("Alt+X")), true},
            {Main_->SpectraToCieCmd, "Tools", -1, {}, true},
            {Main_->AddCieCmd, "Tools", 11, {}, true},
            {Main_->ModifyCieCmd, "Tools", 14, {}, false},
            {Main_->RemoveCieCmd, "Tools", 2, {}, false},
            {Main_->PointValuesCmd, "Tools", 15, {}, false},
            {Main_->HelpCmd, "Help", 13, QKeySequence(Qt::Key_F1), true},
            {Main_->AboutCmd, "Help", 12, {}, true},
        };
        for (const TExpected& e : expected) {
            const QString name = e.Action->objectName();
            // The action's object name labels each failure, so the failing action can be found.
            QVERIFY2(e.Action->property("category").toString() == QLatin1String(e.Category), qPrintable(name));
            QVERIFY2(e.Action->shortcut() == e.Shortcut, qPrintable(name));
            QVERIFY2(e.Action->isEnabled() == e.Enabled, qPrintable(name));
            if (e.Image < 0)
                QVERIFY2(e.Action->icon().isNull(), qPrintable(name));
            else
                QVERIFY2(e.Action->icon().pixmap(20).toImage() == MenuImage(e.Image).pixmap(20).toImage(),
                         qPrintable(name));
        }
        QVERIFY(!Main_->ViewSpectraCmd->isEnabled());
        QVERIFY(Main_->CopyImageCmd->isEnabled());
        QVERIFY(Main_->CopyImageCmd->icon().pixmap(20).toImage() == MenuImage(0).pixmap(20).toImage());
        // Every menu image must render at 20 x 20.
        for (int i = 0; i < MenuImageCount; ++i)
            QCOMPARE(MenuImage(i).pixmap(20).size(), QSize(20, 20));
        QCOMPARE(ApplicationIcon().availableSizes(), (QList<QSize>{{48, 48}, {128, 128}, {256, 256}}));
    }

    void ShortcutsReachTheirActions()
    {
        // Key clicks reach shortcuts only in the active window, so the test waits for activation
        // first.
        Main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Main_.get()));
        QSignalSpy news(Main_->NewCmd, &QAction::triggered);
        QTest::keyClick(Main_.get(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(news.count(), 1);
        QSignalSpy exits(Main_->ExitCmd, &QAction::triggered);
        // Alt+X triggers Exit, and the window that Exit closes is no longer visible.
        QTest::keyClick(Main_.get(), Qt::Key_X, Qt::AltModifier);
        QCOMPARE(exits.count(), 1);
        QVERIFY(!Main_->isVisible());
    }

    void EverySizeChangeRendersOnce()
    {
        const QSize start = TMainWindow::StartPlotArea();
        // Each resize must add exactly one render. The image stays square with a side of 400 plus
        // the smaller of the two growths: +100 across and +60 down gives 460, and +30 and +100
        // gives 430.
        int renders = Main_->RenderCount();
        ResizeArea(start + QSize(100, 60));
        QCOMPARE(Main_->PlotImage->size(), QSize(460, 460));
        QCOMPARE(Main_->PlotImage->pixmap().size(), QSize(460, 460));
        QCOMPARE(Scene().Width, 460);
        QCOMPARE(Main_->RenderCount(), ++renders);

        ResizeArea(start + QSize(30, 100));
        QCOMPARE(Main_->PlotImage->size(), QSize(430, 430));
        QCOMPARE(Main_->RenderCount(), ++renders);

        ResizeArea(start + QSize(50, 0)); // no higher than at the start
        // With no growth in height the image stays at 400 although the width grew by 50, and the
        // shrink back still costs one render.
        QCOMPARE(Main_->PlotImage->size(), QSize(400, 400));
        QCOMPARE(Main_->PlotImage->pixmap().size(), QSize(400, 400));
        QCOMPARE(Main_->RenderCount(), ++renders);
    }

    void ColourStandardSwitchRenders()
    {
        // Triggering a standard always renders, even the standard already in force, and the check
        // mark moves to the item that was triggered.
        int renders = Main_->RenderCount();
        Main_->EbuItem->trigger();
        QCOMPARE(Main_->RenderCount(), ++renders);
        QCOMPARE(Scene().Standard.GreenX, EBUStd.GreenX);
        QVERIFY(Main_->EbuItem->isChecked());
        QVERIFY(!Main_->NtscItem->isChecked());
        QVERIFY(SideDrawn(EBUStd));
        QVERIFY(!SideDrawn(NTSCStd));

        Main_->EbuItem->trigger(); // the one in force renders too
        QCOMPARE(Main_->RenderCount(), ++renders);

        Main_->ColorStandardClick(Main_.get()); // no standard's item: the standard stays
        QCOMPARE(Scene().Standard.GreenX, EBUStd.GreenX);
        // A sender that is not a standard's item still ends in one render.
        QCOMPARE(Main_->RenderCount(), ++renders);

        Main_->SmpteItem->trigger();
        QCOMPARE(Scene().Standard.GreenX, SMPTEStd.GreenX);
        Main_->PalSecamItem->trigger();
        QCOMPARE(Scene().Standard.GreenX, PalSecamStd.GreenX);
        Main_->NtscItem->trigger();
        QVERIFY(SideDrawn(NTSCStd));

        // Each display standard is triggered in turn. The scene's primaries must then equal that
        // item's primaries, and NTSC must lose its check mark.
        const std::pair<QAction*, const TColorStd*> display[] = {
            {Main_->Rec709Item, &Rec709Std},     {Main_->DciP3Item, &DciP3Std},     {Main_->DisplayP3Item, &DisplayP3Std},
            {Main_->AdobeRgbItem, &AdobeRgbStd}, {Main_->Rec2020Item, &Rec2020Std},
        };
        for (const auto& [item, primaries] : display) {
            renders = Main_->RenderCount();
            item->trigger();
            QVERIFY2(Scene().Standard == *primaries, qPrintable(item->text()));
            QCOMPARE(Main_->RenderCount(), renders + 1);
            QVERIFY(item->isChecked());
            QVERIFY(!Main_->NtscItem->isChecked());
        }
        QVERIFY(SideDrawn(Rec2020Std));
        QVERIFY(!SideDrawn(NTSCStd));
        // The white point's marker in the display colour of D65 under the Rec.2020 primaries.
        float R, G, B;
        // z is 1 - x - y, so XYZtoRGB gets the white point's full chromaticity. ScreenRGB then
        // turns the result into the byte colour the marker near D65 should show.
        XYZtoRGB(Rec2020Std, D65WhiteX, D65WhiteY, float(1.0 - D65WhiteX - D65WhiteY), R, G, B);
        std::uint8_t r, g, b;
        ScreenRGB(R, G, B, r, g, b);
        QVERIFY(ColourNear(D65WhiteX, D65WhiteY, RGBColor(r, g, b)));
    }

    void CustomGamutIsAskedForAndKept()
    {
        // Rec.2020 is put in force first, so the test can check that Cancel keeps a standard other
        // than the start one.
        Main_->Rec2020Item->trigger();
        int renders = Main_->RenderCount();

        // Cancel: the standard, its check mark and the picture stay.
        WhenModal([&](QWidget*) { Main_->CustomGamutDialog->CancelBtn->click(); });
        Main_->CustomItem->trigger();
        QVERIFY(Scene().Standard == Rec2020Std);
        QCOMPARE(Scene().StandardId, TStandardId::Rec2020);
        QVERIFY(Main_->Rec2020Item->isChecked());
        QVERIFY(!Main_->CustomItem->isChecked());
        QCOMPARE(Main_->RenderCount(), renders);

        // A refused gamut keeps the dialog open; a good one is put in force.
        const TColorStd panel{0.14f, 0.05f, 0.2f, 0.72f, 0.69f, 0.3f, 0.3127f, 0.329f};
        QStringList refused;
        // Within one modal run, a white x of 0.9 is refused with a message while the dialog stays
        // open. A valid gamut is then loaded and accepted.
        WhenModal([&](QWidget*) {
            TCustomGamutDialog* form = Main_->CustomGamutDialog;
            form->NameEdit->setText(QStringLiteral("Panel A"));
            form->WhiteXEdit->setText(QStringLiteral("0.9"));
            {
                // This scope catches only the refusal raised by the first OK.
                TMessageBoxes boxes;
                form->OKBtn->click();
                refused = boxes.Texts;
            }
            form->LoadGamut(TCustomGamut{QStringLiteral("Panel A"), panel});
            form->OKBtn->click();
        });
        Main_->CustomItem->trigger();
        QCOMPARE(refused, QStringList{"The white point must lie inside the triangle of the primaries."});
        QCOMPARE(Scene().StandardId, TStandardId::Custom);
        QVERIFY(Scene().Standard == panel);
        QCOMPARE(Scene().CustomGamut.Name, QStringLiteral("Panel A"));
        QVERIFY(Main_->CustomItem->isChecked());
        QCOMPARE(Main_->RenderCount(), renders + 1);
        QVERIFY(SideDrawn(panel));
        QVERIFY(!SideDrawn(Rec2020Std));

        // Kept while another standard is in force, and offered again.
        Main_->EbuItem->trigger();
        // Reopening Custom while EBU is in force shows the kept gamut's name, and its Cancel
        // leaves EBU checked and in force.
        QString name;
        WhenModal([&](QWidget*) {
            name = Main_->CustomGamutDialog->NameEdit->text();
            Main_->CustomGamutDialog->CancelBtn->click();
        });
        Main_->CustomItem->trigger();
        QCOMPARE(name, QStringLiteral("Panel A"));
        QVERIFY(Main_->EbuItem->isChecked());
        QVERIFY(Scene().Standard == EBUStd);
    }

    // Plot → Diagram: the u'v' view is drawn and checked, the point editor
    // takes u', v' there, and a model set from outside brings its own view.
    void DiagramSwitchRendersTheUvView()
    {
        // The second entry of the context menu is the Diagram submenu.
        const QMenu* diagrams = Main_->PlotImageMenu->actions()[1]->menu();
        QCOMPARE(Entries(diagrams), (QStringList{"CIE 1931 (&x, y)", "CIE 1976 (&u\u2032, v\u2032)"}));
        QVERIFY(Main_->DiagramXyItem->isChecked());
        const QImage xy = Shown();
        int renders = Main_->RenderCount();
        Main_->DiagramUvItem->trigger();
        QCOMPARE(Main_->RenderCount(), ++renders);
        QCOMPARE(Scene().Plane.Kind, TPlaneKind::Cie1976uv);
        QCOMPARE(Scene().Frame.XAxis.Caption, QStringLiteral("CIE u\u2032"));
        QVERIFY(Main_->DiagramUvItem->isChecked());
        QVERIFY(!Main_->DiagramXyItem->isChecked());
        // The triangle's blue-to-green side where the middle of its u'v' ends lies.
        const TChromaticityPlane uv{TPlaneKind::Cie1976uv};
        // The NTSC primaries are mapped to u', v' with the plane kind the scene now uses, and the
        // side is probed at their midpoint.
        const TPlanePoint b = uv.ToWorld({NTSCStd.BlueX, NTSCStd.BlueY});
        const TPlanePoint g = uv.ToWorld({NTSCStd.GreenX, NTSCStd.GreenY});
        QVERIFY(ColourNear((b.X + g.X) / 2, (b.Y + g.Y) / 2, Scene().Drawing.PlotLine.Color));
        QVERIFY(Shown() != xy);
        Main_->DiagramUvItem->trigger(); // the view in force: nothing to do
        // Unlike a colour standard, selecting the diagram already in force adds no render.
        QCOMPARE(Main_->RenderCount(), renders);

        QString caption;
        WhenModal([&](QWidget*) {
            caption = Main_->PointEditor->CieXCaption->text();
            Main_->PointEditor->CancelBtn->click();
        });
        // When the editor is opened under the u'v' view, it captions its first coordinate u'.
        Main_->AddCieCmd->trigger();
        QCOMPARE(caption, QStringLiteral("u\u2032"));

        TPlotModel model = Main_->Model();
        // Setting the xy view through SetModel moves the check mark and gives back the start
        // picture pixel for pixel.
        SelectDiagram(model.Scene, TPlaneKind::Cie1931xy);
        Main_->SetModel(model);
        QVERIFY(Main_->DiagramXyItem->isChecked());
        QCOMPARE(Shown(), xy); // back in xy, the start picture exactly
    }

    void MenuCheckFollowsTheScene()
    {
        TPlotModel model = Main_->Model();
        // The standard changes only in the model, and NTSC is checked by hand so the mark
        // disagrees with the scene. The context menu's aboutToShow must correct it.
        SelectStandard(model.Scene, TStandardId::DisplayP3);
        Main_->SetModel(model);
        Main_->NtscItem->setChecked(true); // a stale mark
        emit Main_->PlotImageMenu->aboutToShow();
        QVERIFY(Main_->DisplayP3Item->isChecked());
        QVERIFY(!Main_->NtscItem->isChecked());
    }

    // An observer's item draws its locus and captions and checks itself; the
    // loaded table comes back with 1931 2°, and a document keeps the choice.
    void ObserverSwitchRendersAndIsKept()
    {
        // Items follow the Observer menu's order: 1931 2°, 1964 10°, 2015 2° and 2015 10°.
        const QList<QAction*> items = Main_->ObserverMenu->actions();
        QVERIFY(items[0]->isChecked());
        const TObserverPtr table = Scene().Observer;
        int renders = Main_->RenderCount();
        items[1]->trigger();
        QCOMPARE(Main_->RenderCount(), ++renders);
        QCOMPARE(Scene().ObserverId, TObserverId::Cie1964_10);
        // Choosing 1964 10° puts in its published table and its axis caption.
        QCOMPARE(Scene().Observer, PublishedObserver(TObserverId::Cie1964_10));
        QCOMPARE(Scene().Frame.XAxis.Caption, QStringLiteral("CIE X₁₀"));
        QVERIFY(items[1]->isChecked() && !items[0]->isChecked());
        // The 10° locus at 520 nm lies where the picture shows it, apart from the 1931 one.
        float x = 0, y = 0, x2 = 0, y2 = 0;
        Scene().Observer->LocusXY(520, x, y);
        table->LocusXY(520, x2, y2);
        const TViewport view = SceneViewport(Scene());
        // The 10° locus at 520 nm is drawn, and its pixel is not where the loaded 1931 table puts
        // 520 nm.
        QVERIFY((Shown().pixel(WorldToPixelX(view, x), WorldToPixelY(view, y)) & 0xFFFFFF) != 0);
        QVERIFY(WorldToPixelX(view, x) != WorldToPixelX(view, x2) || WorldToPixelY(view, y) != WorldToPixelY(view, y2));

        TPlotModel model = Main_->Model();
        // SelectObserver is given the model's 1931 table, and SetModel then checks the 2015 2°
        // item. Going back to item 0 must give the very table object loaded at start.
        SelectObserver(model.Scene, TObserverId::Cie2015_2, model.Cie1931);
        Main_->SetModel(model);
        QVERIFY(items[2]->isChecked());
        items[0]->trigger();
        QCOMPARE(Scene().Observer, table);
        QCOMPARE(Scene().Frame.XAxis.Caption, QStringLiteral("CIE X"));
    }

    void AddCancelAppendsNothingAndOkAppendsAndRenders()
    {
        // Cancel adds nothing and renders nothing, and Modify stays disabled while there are no
        // points.
        int renders = Main_->RenderCount();
        QString caption;
        WhenModal([&](QWidget*) {
            caption = Main_->PointEditor->windowTitle();
            Main_->PointEditor->CancelBtn->click();
        });
        Main_->AddCieCmd->trigger();
        QCOMPARE(caption, QStringLiteral("CIEEditor - Add"));
        QCOMPARE(Scene().Points.Count, 0);
        QCOMPARE(Main_->RenderCount(), renders);
        QVERIFY(!Main_->ModifyCieCmd->isEnabled());

        // OK with the editor's defaults appends one point labelled Sample near (0.31, 0.68), drawn
        // in red, and enables Modify and Remove.
        WhenModal([&](QWidget*) { Main_->PointEditor->OKBtn->click(); });
        Main_->AddCieCmd->trigger();
        QCOMPARE(Scene().Points.Count, 1);
        QCOMPARE(Scene().Points.List[1].Label, QStringLiteral("Sample"));
        QCOMPARE(Main_->RenderCount(), ++renders);
        QVERIFY(ColourNear(0.31, 0.68, clRed));
        QVERIFY(Main_->ModifyCieCmd->isEnabled());
        QVERIFY(Main_->RemoveCieCmd->isEnabled());
    }

    void PointValuesListsEveryPointAndDrawsNothing()
    {
        // Two points enable Point Values once MenuActionsUpdate has run. The dialog lists one row
        // per point, and closing it renders nothing.
        AddPoint(QStringLiteral("one"), 0.2f, 0.2f);
        AddPoint(QStringLiteral("two"), 0.4f, 0.4f);
        Main_->MenuActionsUpdate();
        QVERIFY(Main_->PointValuesCmd->isEnabled());
        const int renders = Main_->RenderCount();
        int rows = 0;
        WhenModal([&](QWidget*) {
            rows = Main_->PointValuesDialog->Table->rowCount();
            Main_->PointValuesDialog->CloseBtn->click();
        });
        Main_->PointValuesCmd->trigger();
        QCOMPARE(rows, 2);
        QCOMPARE(Main_->RenderCount(), renders);
    }

    void ModifyOpensOnTheLastPointAndRendersOnlyAfterOk()
    {
        AddPoint(QStringLiteral("one"), 0.2f, 0.2f);
        AddPoint(QStringLiteral("two"), 0.4f, 0.4f);
        Main_->MenuActionsUpdate();
        // A render before the snapshot makes the picture show both added points.
        Main_->RenderPlot();
        const QImage before = Shown();
        int renders = Main_->RenderCount();
        QString caption, shownLabel;
        WhenModal([&](QWidget*) {
            caption = Main_->PointEditor->windowTitle();
            shownLabel = Main_->PointEditor->CieLabelEdit->text();
            // Filled is toggled on the point the editor opens on, which is the last one, and the
            // change is then cancelled.
            Main_->PointEditor->FillBox->click();
            Main_->PointEditor->CancelBtn->click();
        });
        Main_->ModifyCieCmd->trigger();
        QCOMPARE(caption, QStringLiteral("CIEEditor - Modify"));
        QCOMPARE(shownLabel, QStringLiteral("two"));
        QVERIFY(Scene().Points.List[2].Filled); // applied at once, put back by Cancel
        QCOMPARE(Main_->RenderCount(), renders);
        QCOMPARE(Shown(), before);
        Main_->NtscItem->trigger(); // a redraw for another reason shows nothing declined
        QCOMPARE(Shown(), before);
        renders = Main_->RenderCount();

        WhenModal([&](QWidget*) {
            // The same toggle confirmed with OK clears Filled on point 2 and adds one render with
            // a changed picture.
            Main_->PointEditor->FillBox->click();
            Main_->PointEditor->OKBtn->click();
        });
        Main_->ModifyCieCmd->trigger();
        QVERIFY(!Scene().Points.List[2].Filled);
        QCOMPARE(Main_->RenderCount(), ++renders);
        QVERIFY(Shown() != before);
    }

    // Each dialog edits a copy: Cancel leaves the whole plot model as it was,
    // OK makes exactly the edit made in the dialog, nothing more.
    void EveryDialogChangesThePlotOnlyByItsOk()
    {
        // A three-row spectrum file feeds the spectrum dialog's chooser. The export chooser
        // answers with nothing, so the export row ends after its size dialog.
        QTemporaryDir folder;
        const QString lamp = folder.filePath(QStringLiteral("lamp.csv"));
        {
            QFile out(lamp);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("450,0.2\n550,0.15\n650,0.9\n");
        }
        Main_->SpectrumDialog->OpenDialog = [&](QWidget*) { return lamp; };
        Main_->ChooseExportFile = [](QWidget*, int) { return std::optional<TExportFileChoice>(); };
        const TColorStd panel{0.14f, 0.05f, 0.2f, 0.72f, 0.69f, 0.3f, 0.3127f, 0.329f};

        struct Row {
            const char* Name;
            QAction* Command;
            std::function<void(bool ok)> Edit; // runs in the dialog, then closes it
            std::function<void(TPlotModel&)> Expected; // the same edit on the model
        };
        // Each row pairs an edit made in the dialog with the same edit made directly on a copy of
        // the model. After the dialog closes, the window's model must equal that copy.
        const std::vector<Row> rows = {
            {"options", Main_->PlotOptions,
             [this](bool ok) {
                 TOptionsDialog* d = Main_->OptionsDialog;
                 d->FullColorBox->click();
                 (ok ? d->OkButton : d->CancelButton)->click();
             },
             [](TPlotModel& m) {
                 m.Scene.Options.FullColor = true;
                 m.Scene.Options.GamutOnly = false;
                 SetPlotOptions(m.Scene);
             }},
            {"custom gamut", Main_->CustomItem,
             [this, panel](bool ok) {
                 TCustomGamutDialog* d = Main_->CustomGamutDialog;
                 d->LoadGamut(TCustomGamut{QStringLiteral("Panel"), panel});
                 (ok ? d->OKBtn : d->CancelBtn)->click();
             },
             [panel](TPlotModel& m) { SelectCustomGamut(m.Scene, TCustomGamut{QStringLiteral("Panel"), panel}); }},
            {"add point", Main_->AddCieCmd,
             [this](bool ok) {
                 TPointEditor* d = Main_->PointEditor;
                 d->FillBox->click();
                 (ok ? d->OKBtn : d->CancelBtn)->click();
             },
             [](TPlotModel& m) {
                 m.Selection.Next.Filled = !m.Selection.Next.Filled;
                 AppendPoint(m, m.Selection.Next);
             }},
            {"modify point", Main_->ModifyCieCmd,
             [this](bool ok) {
                 TPointEditor* d = Main_->PointEditor;
                 // The editor opens on the last point, so one step down selects the point before
                 // it, and the expected model makes that point current.
                 d->NEdit->stepDown(); // from the last point to the one before
                 d->FillBox->click();
                 (ok ? d->OKBtn : d->CancelBtn)->click();
             },
             [](TPlotModel& m) {
                 const int shown = m.Scene.Points.Count - 1;
                 m.Scene.Points.List[shown].Filled = !m.Scene.Points.List[shown].Filled;
                 m.Selection.Current = shown;
             }},
            {"delete points", Main_->RemoveCieCmd,
             [this](bool ok) {
                 TDeletePointsDialog* d = Main_->DeletePointsDialog;
                 // Entry 1 is the first point, as in RemoveFollowsTheMarks, where entry n is point
                 // n and entry 0 is All.
                 d->PointList->item(1)->setCheckState(Qt::Checked);
                 (ok ? d->DeleteBtn : d->CancelBtn)->click();
             },
             [](TPlotModel& m) { RemoveMarkedPoints(m, {false, true, false}); }},
            {"spectrum", Main_->SpectraToCieCmd,
             [this](bool ok) {
                 TSpectrumDialog* d = Main_->SpectrumDialog;
                 d->BrowseBtn->click();
                 d->CalBtn->click();
                 (ok ? d->AddButton : d->CancelButton)->click();
             },
             [lamp](TPlotModel& m) { AppendSpectrum(m, ChosenSpectrum(m.Scene.Observer, ReadSpectrumSet(lamp), 0)); }},
            {"export size", Main_->ExportCmd,
             [this](bool ok) {
                 TImageSizeDialog* d = Main_->ImageSizeDialog;
                 d->WidBar->setValue(900);
                 (ok ? d->AcceptButton : d->CancelButton)->click();
             },
             [](TPlotModel& m) { m.Export.Width = 900; }},
        };
        // Two points exist before the rows run, so Modify and Remove are enabled. The rows run in
        // order, and each starts from the model the one before left.
        AddPoint(QStringLiteral("one"), 0.2f, 0.3f);
        AddPoint(QStringLiteral("two"), 0.4f, 0.4f);
        for (const Row& row : rows) {
            // Cancel runs first on each row, then OK, and the expected model gets the edit only
            // for OK.
            for (const bool ok : {false, true}) {
                const TPlotModel before = Main_->Model();
                TPlotModel expected = before;
                if (ok)
                    row.Expected(expected);
                bool opened = false;
                WhenModal([&](QWidget*) {
                    opened = true;
                    row.Edit(ok);
                });
                // Actions are updated before each trigger because earlier rows change the point
                // count, and a disabled action would open no dialog.
                Main_->MenuActionsUpdate();
                row.Command->trigger();
                QVERIFY2(opened, row.Name);
                const QString what = QStringLiteral("%1, %2").arg(row.Name, ok ? "OK" : "Cancel");
                QVERIFY2(SameModel(Main_->Model(), expected), qPrintable(what));
                // OK must change something, so a row whose edit does nothing cannot pass just by
                // matching the model from before.
                if (ok)
                    QVERIFY2(!SameModel(Main_->Model(), before), row.Name); // the edit did change something
            }
        }
    }

    void RemoveWithOnePointAsksNothing()
    {
        // With one point, Remove deletes it at once. No WhenModal callback is queued, so any
        // dialog would block the test.
        AddPoint(QStringLiteral("only"), 0.3f, 0.3f);
        Main_->MenuActionsUpdate();
        const int renders = Main_->RenderCount();
        Main_->RemoveCieCmd->trigger(); // a dialog here would hang the test
        QCOMPARE(Scene().Points.Count, 0);
        QCOMPARE(Main_->RenderCount(), renders + 1);
        // The emptied list disables Remove and Modify again.
        QVERIFY(!Main_->RemoveCieCmd->isEnabled());
        QVERIFY(!Main_->ModifyCieCmd->isEnabled());
    }

    void RemoveFollowsTheMarks_data()
    {
        // checked lists the entries to mark (0 is All, n is point n), confirm chooses Delete or
        // Cancel, and left holds the labels that remain.
        QTest::addColumn<QList<int>>("checked");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("point 2") << QList<int>{2} << true << QStringList{"p1", "p3"};
        QTest::newRow("All with 2") << QList<int>{0, 2} << true << QStringList{};
        QTest::newRow("none") << QList<int>{} << true << QStringList{"p1", "p2", "p3"};
        QTest::newRow("cancel") << QList<int>{1, 3} << false << QStringList{"p1", "p2", "p3"};
    }

    void RemoveFollowsTheMarks()
    {
        QFETCH(QList<int>, checked);
        QFETCH(bool, confirm);
        QFETCH(QStringList, left);
        for (int i = 1; i <= 3; ++i)
            AddPoint(QStringLiteral("p%1").arg(i), 0.1f * i, 0.2f);
        Main_->MenuActionsUpdate();
        const int renders = Main_->RenderCount();
        WhenModal([&](QWidget*) {
            for (int entry : checked)
                Main_->DeletePointsDialog->PointList->item(entry)->setCheckState(Qt::Checked);
            (confirm ? Main_->DeletePointsDialog->DeleteBtn : Main_->DeletePointsDialog->CancelBtn)->click();
        });
        Main_->RemoveCieCmd->trigger();
        QCOMPARE(Labels(), left);
        // After a removal the selection stays within the remaining count.
        QVERIFY(Main_->Model().Selection.Current <= Scene().Points.Count);
        QCOMPARE(Main_->RenderCount(), renders + 1); // after Cancel too
    }

    void ModifyAfterARemovalOpensOnTheNewLastPoint()
    {
        for (int i = 1; i <= 3; ++i)
            AddPoint(QStringLiteral("p%1").arg(i), 0.1f * i, 0.2f);
        Main_->MenuActionsUpdate();
        WhenModal([&](QWidget*) {
            // Point 3 is deleted, so Modify must open on p2, the new last point.
            Main_->DeletePointsDialog->PointList->item(3)->setCheckState(Qt::Checked);
            Main_->DeletePointsDialog->DeleteBtn->click();
        });
        Main_->RemoveCieCmd->trigger();
        QString shownLabel;
        WhenModal([&](QWidget*) {
            shownLabel = Main_->PointEditor->CieLabelEdit->text();
            Main_->PointEditor->CancelBtn->click();
        });
        Main_->ModifyCieCmd->trigger();
        QCOMPARE(shownLabel, QStringLiteral("p2"));
    }

    void FullListTakesNoMorePoints()
    {
        // One point short of MaxCiePoints keeps Add enabled. The last point fills the list, and
        // the next menu preparation disables Add.
        for (int i = 1; i < MaxCiePoints; ++i)
            AddPoint(QStringLiteral("p%1").arg(i), 0.3f, 0.3f);
        emit Main_->ToolsMenu->aboutToShow();
        QVERIFY(Main_->AddCieCmd->isEnabled());
        AddPoint(QStringLiteral("last"), 0.3f, 0.3f);
        emit Main_->PlotImageMenu->aboutToShow();
        QVERIFY(!Main_->AddCieCmd->isEnabled());
        Main_->AddCieCmd->trigger(); // greyed: no editor, no point
        QCOMPARE(Scene().Points.Count, MaxCiePoints);

        // Deleting entry 1 frees one slot, and Add becomes enabled again.
        WhenModal([&](QWidget*) {
            Main_->DeletePointsDialog->PointList->item(1)->setCheckState(Qt::Checked);
            Main_->DeletePointsDialog->DeleteBtn->click();
        });
        Main_->RemoveCieCmd->trigger();
        QCOMPARE(Scene().Points.Count, MaxCiePoints - 1);
        QVERIFY(Main_->AddCieCmd->isEnabled());
    }

    void ContextMenuIsPreparedEachTime()
    {
        // The View Spectra action is given a wrong caption and enabled beforehand. Showing the
        // context menu must restore its caption and disable it, while the added point enables
        // Modify, Remove and Add.
        Main_->ViewSpectraCmd->setText(QStringLiteral("x"));
        Main_->ViewSpectraCmd->setEnabled(true);
        AddPoint(QStringLiteral("p"), 0.3f, 0.3f);
        emit Main_->PlotImageMenu->aboutToShow();
        QCOMPARE(Main_->ViewSpectraCmd->text(), QStringLiteral("&View Spectra"));
        QVERIFY(!Main_->ViewSpectraCmd->isEnabled());
        QVERIFY(Main_->ModifyCieCmd->isEnabled());
        QVERIFY(Main_->RemoveCieCmd->isEnabled());
        QVERIFY(Main_->AddCieCmd->isEnabled());
    }

    void OptionsApplyOnlyAfterOk()
    {
        // Cancel restores the full-colour choice and draws nothing. OK with a white background
        // adds one render, removes the triangle and paints the corner pixel (2, 2) white.
        int renders = Main_->RenderCount();
        WhenModal([&](QWidget*) {
            Main_->OptionsDialog->FullColorBox->click();
            Main_->OptionsDialog->CancelButton->click();
        });
        Main_->PlotOptions->trigger();
        QVERIFY(!Scene().Options.FullColor); // put back by Cancel
        QCOMPARE(Main_->RenderCount(), renders);
        QVERIFY(SideDrawn(NTSCStd)); // the picture is untouched
        Main_->NtscItem->trigger(); // and stays so at a redraw for another reason
        QVERIFY(SideDrawn(NTSCStd));
        renders = Main_->RenderCount();

        WhenModal([&](QWidget*) {
            Main_->OptionsDialog->FullColorBox->click();
            // Change is emitted by hand after SetSelected, as a user's pick would emit it.
            Main_->OptionsDialog->BackColorBox->SetSelected(clWhite);
            emit Main_->OptionsDialog->BackColorBox->Change();
            Main_->OptionsDialog->OkButton->click();
        });
        Main_->PlotOptions->trigger();
        QCOMPARE(Main_->RenderCount(), ++renders);
        QCOMPARE(Scene().Drawing.PlotBackColor, clWhite);
        QVERIFY(!SideDrawn(NTSCStd)); // a full-colour fill has no triangle
        QCOMPARE(Shown().pixel(2, 2) & 0xFFFFFF, 0xFFFFFFu);
    }

    void FailedRenderReportsAndKeepsTheLastPicture()
    {
        const QImage before = Shown();
        const TPlotModel loaded = Main_->Model();
        // A model without an observer table cannot be drawn. SetModel reports once, a standard's
        // click reports a critical box titled with the application title, and the last good
        // picture stays.
        TPlotModel without = loaded;
        without.Scene.Observer = nullptr;
        {
            TMessageBoxes boxes; // the plot set without a table cannot be drawn either
            Main_->SetModel(without);
            QCOMPARE(boxes.Texts.size(), 1);
        }
        {
            TMessageBoxes boxes;
            Main_->SmpteItem->trigger();
            QCOMPARE(boxes.Texts, QStringList{QStringLiteral("No colour-matching table is loaded (cmf1931.dat): the diagram cannot be drawn.")});
            QCOMPARE(boxes.Titles, QStringList{ApplicationTitle});
            QCOMPARE(boxes.Icons.value(0), QMessageBox::Critical);
        }
        QCOMPARE(Shown(), before);
        QVERIFY(Main_->isVisible());
        // Restoring the loaded model draws the same picture again.
        Main_->SetModel(loaded);
        QVERIFY(Shown() == before);
    }

    void MissingTableIsReportedOnceAndTheWindowOpens()
    {
        // The window is destroyed and the working directory is set to an empty folder, so the
        // start-up sequence finds no table.
        Main_.reset();
        QTemporaryDir empty;
        QDir::setCurrent(empty.path());
        TMessageBoxes boxes;
        Main_ = CreateForms();
        // The missing file is reported once while the window is created, naming the folder that
        // was searched.
        QCOMPARE(boxes.Texts.size(), 1);
        QVERIFY2(
            boxes.Texts[0].startsWith(QStringLiteral("File not found: cmf1931.dat (looked in %1").arg(empty.path())),
            qPrintable(boxes.Texts[0]));
        QCOMPARE(boxes.Titles, QStringList{ApplicationTitle});
        Main_->show();
        QVERIFY(QTest::qWaitForWindowExposed(Main_.get()));
        // The failed draw is reported only after the window is exposed, so the test waits for the
        // second box. Each later render reports again.
        QTRY_COMPARE(boxes.Texts.size(), 2);
        QCOMPARE(boxes.Texts[1], QStringLiteral("No colour-matching table is loaded (cmf1931.dat): the diagram cannot be drawn."));
        QVERIFY(Main_->isVisible());
        Main_->NtscItem->trigger();
        QCOMPARE(boxes.Texts.size(), 3);
        QCOMPARE(boxes.Texts[2], QStringLiteral("No colour-matching table is loaded (cmf1931.dat): the diagram cannot be drawn."));
        // The working directory goes back to the data folder before the temporary folder is
        // removed at the end of the scope.
        QDir::setCurrent(DataFolder());
    }

    void SpectrumPointIsAddedAndRenderedOnlyWhenConfirmed()
    {
        QTemporaryDir folder;
        // The file name has two dots, and the point's label keeps lamp.old, so only the last
        // suffix is dropped.
        const QString file = folder.filePath(QStringLiteral("lamp.old.csv"));
        {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write("550,1\n");
        }
        TSpectrumDialog* form = Main_->SpectrumDialog;
        // The dialog's file chooser is replaced, so Browse picks this file without a system
        // dialog.
        form->OpenDialog = [&](QWidget*) { return file; };
        int renders = Main_->RenderCount();
        QWidget* asked = nullptr;
        WhenModal([&](QWidget* modal) {
            asked = modal;
            form->CancelButton->click();
        });
        Main_->SpectraToCieCmd->trigger();
        // The modal shown is the spectrum dialog itself, and its Cancel adds no point and no
        // render.
        QCOMPARE(asked, static_cast<QWidget*>(form));
        QCOMPARE(Scene().Points.Count, 0);
        QCOMPARE(Main_->RenderCount(), renders);

        WhenModal([&](QWidget*) {
            form->BrowseBtn->click();
            form->CalBtn->click();
            form->AddButton->click();
        });
        Main_->SpectraToCieCmd->trigger();
        QCOMPARE(Scene().Points.Count, 1);
        QCOMPARE(Scene().Points.List[1].Label, QStringLiteral("lamp.old"));
        QCOMPARE(Main_->RenderCount(), ++renders);
        QVERIFY(Main_->ModifyCieCmd->isEnabled());
    }

    void ExportAsksForTheSizeThenWritesTheFile()
    {
        Main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Main_.get()));
        const int renders = Main_->RenderCount();
        QWidget* asked = nullptr;
        WhenModal([&](QWidget* modal) {
            asked = modal;
            Main_->ImageSizeDialog->CancelButton->click();
        });
        // Ctrl+E opens the image size dialog first, and Cancel there leaves the status bar at
        // Ready.
        QTest::keyClick(Main_.get(), Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(asked, static_cast<QWidget*>(Main_->ImageSizeDialog));
        QCOMPARE(Main_->StatusText(), QStringLiteral("Ready"));

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("plot.bmp"));
        const TChooseExportFile saved = Main_->ChooseExportFile;
        int offered = 0;
        // The stub records the filter index it was offered and answers with the file and filter 1.
        // The window then keeps 1 for the next export.
        Main_->ChooseExportFile = [&](QWidget*, int filterIndex) -> std::optional<TExportFileChoice> {
            offered = filterIndex;
            return TExportFileChoice{file, 1};
        };
        WhenModal([&](QWidget*) { Main_->ImageSizeDialog->AcceptButton->click(); });
        Main_->ExportCmd->trigger();
        Main_->ChooseExportFile = saved;
        QCOMPARE(offered, 2);
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(Main_->ExportFilterIndex, 1);
        QCOMPARE(Main_->StatusText(), QStringLiteral("Ready"));
        QVERIFY(!Main_->WaitDialog->isVisible());
        QCOMPARE(Main_->RenderCount(), renders); // the window's picture is not redrawn
        // The export draws at its own size and leaves the scene's width at 400.
        QCOMPARE(Scene().Width, 400);
    }

    void PrintAndCopyReachTheirCommands()
    {
        const auto saved = Main_->RunPrintDialog;
        int asked = 0;
        // A print dialog that answers false is the user's cancel, and the command must still ask
        // exactly once.
        Main_->RunPrintDialog = [&](QPrinter&, QWidget*) {
            ++asked;
            return false;
        };
        Main_->PrintCmd->trigger();
        Main_->RunPrintDialog = saved;
        QCOMPARE(asked, 1);

        QApplication::clipboard()->clear();
        // Copy Image puts the shown 400 x 400 picture on the clipboard unchanged.
        Main_->CopyImageCmd->trigger();
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(400, 400));
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32), Shown());
    }

    void AboutBoxIsModelessAndSingle()
    {
        // Triggered twice, About still makes one modeless box, so no modal widget is active and
        // points can still be added.
        Main_->AboutCmd->trigger();
        Main_->AboutCmd->trigger();
        const QList<TAboutDialog*> boxes = Main_->findChildren<TAboutDialog*>();
        QCOMPARE(boxes.size(), 1);
        TAboutDialog* about = boxes.first();
        QVERIFY(about->isVisible());
        QVERIFY(!about->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(about->windowTitle(), QStringLiteral("About Lumicor"));
        QCOMPARE(about->size(), QSize(561, 399));
        QVERIFY(!about->Picture->pixmap().isNull());
        // Which colour-matching table is in use, as the window loaded it.
        const TObserverPtr& observer = Main_->Model().Scene.Observer;
        QVERIFY(observer);
        // The label's tooltip is the path of the table in use, which must not be empty.
        QCOMPARE(about->TableLabel->toolTip(), observer->Path());
        QVERIFY(!observer->Path().isEmpty());
        QVERIFY2(about->TableLabel->text().startsWith(QStringLiteral("Colour-matching table: ")),
                 qPrintable(about->TableLabel->text()));

        // Points can be added while it is open.
        WhenModal([&](QWidget*) { Main_->PointEditor->OKBtn->click(); });
        Main_->AddCieCmd->trigger();
        QCOMPARE(Scene().Points.Count, 1);
        about->CloseBtn->click();
        QVERIFY(!about->isVisible());
    }
};

// QTEST_MAIN creates the application object and runs each private slot as a test, calling init
// before each one and cleanup after.
QTEST_MAIN(MainFormTest)
#include "MainWindow_uitest.moc"
