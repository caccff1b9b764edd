// View → Spectra: the dock beside the diagram, what it shows of the model,
// the readout under the mouse and its export.

#include "app/MainWindow.h"
#include "dialogs/ImageSizeDialog.h"
#include "draw/SpectrumPlot.h"
#include "scene/PlotModel.h"
#include "tests/MainWindowTestUtil.h"
#include "tests/UiTestUtil.h"
#include "ui/SpectrumPanel.h"

#include <QComboBox>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Builds a shared, read-only spectrum; every test spectrum carries the same file name, so only the
// name and the rows tell two of them apart.
TSpectrumRef Spectrum(const char* name, std::vector<TRawPoint> rows)
{
    return std::make_shared<const TLoadedSpectrum>(
        TLoadedSpectrum{QStringLiteral("f.csv"), QString::fromLatin1(name), std::move(rows)});
}

// Starts from StartCie so every field other than label and colour keeps its start value; the label
// is what the panel's curve and readout show, and the colour is what the curve is drawn in.
TCieData Point(const char* label, TColor color)
{
    TCieData p = StartCie();
    p.Label = QString::fromLatin1(label);
    p.Color = color;
    return p;
}

// Texts are compared exactly, mnemonic ampersand included, so callers pass "&View" rather than
// "View"; a miss gives null, which the callers check with QVERIFY before use.
QAction* MenuAction(QMenuBar* bar, const QString& menu, const QString& item)
{
    for (QAction* m : bar->actions())
        if (m->text() == menu && m->menu())
            for (QAction* a : m->menu()->actions())
                if (a->text() == item)
                    return a;
    return nullptr;
}

} // namespace

// Qt Test runs init before and cleanup after each private slot, so every test starts with a new
// main window whose spectra dock is hidden.
class SpectraTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainWindow> Main_;
    // Exported files land here; the folder lives as long as the test object.
    QTemporaryDir Dir_;

    // Two points from spectra around a typed one; the second spectrum current.
    void ShowThreePoints()
    {
        // The model is copied, changed and handed back whole; the window only sees the new points
        // once SetModel is called.
        TPlotModel m = Main_->Model();
        AppendPoint(m, Point("lamp", clRed), Spectrum("lamp", {{450, 0.2f}, {550, 0.5f}, {650, 1.0f}}));
        // This point has no spectrum, so the panel shows two curves for three points.
        AppendPoint(m, Point("typed", clGreen));
        AppendPoint(m, Point("led", clBlue), Spectrum("led", {{400, 2}, {560, 4}, {700, 8}}));
        Main_->SetModel(m);
    }

private slots:
    void init()
    {
        UseDataFolder();
        // If the window cannot be shown, the test stops here, before Main_ is used.
        QVERIFY(ShowMainForm(Main_));
    }

    void cleanup() { Main_.reset(); }

    void TheDockIsHiddenUntilViewSpectra()
    {
        QVERIFY(!Main_->SpectraDock->isVisible());
        // Kept to check that the diagram gets its old size back once the dock is hidden again.
        const QSize plot = Main_->PlotImage->size();
        QAction* view = MenuAction(Main_->menuBar(), QStringLiteral("&View"), QStringLiteral("&Spectra"));
        QVERIFY(view);
        QVERIFY(view->isCheckable());
        QVERIFY(!view->isChecked());
        view->trigger();
        QTRY_VERIFY(Main_->SpectraDock->isVisible());
        QVERIFY(view->isChecked());
        // Docked beside the diagram, which makes room.
        QCOMPARE(Main_->dockWidgetArea(Main_->SpectraDock), Qt::RightDockWidgetArea);
        view->trigger();
        QTRY_VERIFY(!Main_->SpectraDock->isVisible());
        // QTRY waits because the layout settles only after queued events run.
        QTRY_COMPARE(Main_->PlotImage->size(), plot);
    }

    void ThePanelFollowsThePoints()
    {
        Main_->SpectraDock->show();
        ShowThreePoints();
        // ShownView is the data the canvas draws, so the mapping from model to curves is checked
        // without reading pixels.
        TSpectrumView v = Main_->SpectraPanel->Canvas->ShownView();
        QCOMPARE(v.Curves.size(), std::size_t(2));
        QCOMPARE(v.Curves[0].Label, QStringLiteral("lamp"));
        QCOMPARE(v.Curves[0].Color, clRed);
        QVERIFY(!v.Curves[0].Selected);
        QCOMPARE(v.Curves[1].Color, clBlue);
        QVERIFY(v.Curves[1].Selected); // the last point added is current
        QCOMPARE(v.Scale, TSpectrumScale::Peak);
        // The axis runs from 360 to 830 nm, wider than either spectrum's 400 to 700 nm, so it does
        // not follow the data.
        QCOMPARE(v.First, 360);
        QCOMPARE(v.Last, 830);
        QCOMPARE(v.Width, Main_->SpectraPanel->Canvas->width());

        // The point list changes: the panel with it.
        TPlotModel m = Main_->Model();
        // There are four flags for four points because the model already holds one point before
        // the three are added; the flag at 1 removes lamp, which leaves led as the only point with
        // a spectrum.
        RemoveMarkedPoints(m, {false, true, false, false});
        Main_->SetModel(m);
        v = Main_->SpectraPanel->Canvas->ShownView();
        QCOMPARE(v.Curves.size(), std::size_t(1));
        QCOMPARE(v.Curves[0].Label, QStringLiteral("led"));

        // The combo index picks the scale: 2 gives Absolute and 1 gives At560, while the start
        // value is Peak.
        Main_->SpectraPanel->ScaleBox->setCurrentIndex(2);
        QCOMPARE(Main_->SpectraPanel->Canvas->ShownView().Scale, TSpectrumScale::Absolute);
        Main_->SpectraPanel->ScaleBox->setCurrentIndex(1);
        QCOMPARE(Main_->SpectraPanel->Canvas->ShownView().Scale, TSpectrumScale::At560);
    }

    // The mouse over a curve shows its wavelength and value there.
    void HoverShowsWavelengthAndValue()
    {
        Main_->SpectraDock->show();
        ShowThreePoints();
        TSpectrumCanvas* canvas = Main_->SpectraPanel->Canvas;
        // Px and Py depend on the canvas size, so the test waits until layout has given the canvas
        // a real width.
        QTRY_VERIFY(canvas->isVisible() && canvas->width() > 100);
        const TSpectrumFrame f = SpectrumFrameOf(canvas->ShownView());
        // At 600 nm lamp is halfway from 0.5 to 1; led from 4 to 8 by 40 of 140 nm, over its peak 8.
        QCOMPARE(canvas->ReadoutAt(QPointF(f.Px(600), f.Py(0.75))), QStringLiteral("600.0 nm: 0.75 (lamp)"));
        // Led at 600 nm is 4 + 4 × 40/140 ≈ 5.143, and dividing by its peak 8 gives 0.6429; lamp's
        // peak is 1, so its 0.75 is unchanged.
        QCOMPARE(canvas->ReadoutAt(QPointF(f.Px(600), f.Py(0.6))), QStringLiteral("600.0 nm: 0.6429 (led)"));
        // At 380 nm neither spectrum has values, because lamp starts at 450 and led at 400, so
        // only the wavelength is shown.
        QCOMPARE(canvas->ReadoutAt(QPointF(f.Px(380), f.Py(0.5))), QStringLiteral("380.0 nm"));
        // A point outside the plot area gives no readout at all.
        QVERIFY(canvas->ReadoutAt(QPointF(1, 1)).isEmpty());
        QTest::mouseMove(canvas, QPoint(int(f.Px(600)), int(f.Py(0.75))));
        // The label is updated from the mouse-move event, so QTRY waits for its delivery.
        QTRY_VERIFY(Main_->SpectraPanel->Readout->text().endsWith(QStringLiteral("(lamp)")));
    }

    // Export writes the panel's picture at the size chosen, in the type chosen.
    void ExportWritesThePictureInTheTypeChosen()
    {
        Main_->SpectraDock->show();
        ShowThreePoints();
        const QString bmp = Dir_.filePath(QStringLiteral("spectra.bmp"));
        const QString svg = Dir_.filePath(QStringLiteral("spectra.svg"));
        for (const auto& [file, index] : {std::pair{bmp, 1}, std::pair{svg, 5}}) {
            // Replacing the chooser means no file dialog opens and blocks the test.
            Main_->ChooseExportFile = [file, index](QWidget*, int) {
                return std::optional<TExportFileChoice>(TExportFileChoice{file, index});
            };
            // The handler has to be armed before the click, because the size dialog runs modally
            // inside the click.
            WhenModal([](QWidget* modal) {
                auto* size = qobject_cast<TImageSizeDialog*>(modal);
                QVERIFY(size);
                size->ShowExportSize(TExportSize{500, 300});
                size->AcceptButton->click();
            });
            Main_->SpectraPanel->ExportButton->click();
            QVERIFY(QFile::exists(file));
        }
        const QImage written(bmp);
        QCOMPARE(written.size(), QSize(500, 300));
        // Both images are converted to RGB32 because a loaded BMP may come back in another format;
        // equal pixels mean the export draws what SpectrumImage draws for the view at that size.
        QCOMPARE(written.convertToFormat(QImage::Format_RGB32),
                 SpectrumImage(Main_->SpectraPanel->ViewAtSize(500, 300)).convertToFormat(QImage::Format_RGB32));
        QFile f(svg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("width=\"500\" height=\"300\""));
        QVERIFY(text.contains("Wavelength (nm)"));
        // The size chosen in the dialog stays on the window for the next export.
        QCOMPARE(Main_->SpectraExport, (TExportSize{500, 300}));
    }
};

QTEST_MAIN(SpectraTest)
#include "Spectra_uitest.moc"
