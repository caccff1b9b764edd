// The main window on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2): the
// plot is drawn at the physical size and shown pixel for pixel, while the
// clipboard copy and the export keep their own sizes.

#include "app/MainWindow.h"
#include "app/OutputCommands.h"
#include "dialogs/ImageSizeDialog.h"
#include "draw/Render.h"
#include "tests/MainWindowTestUtil.h"
#include "tests/UiTestUtil.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

class HiDpiTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainWindow> Main_;

    // The pixels of a picture, whatever ratio it is marked with.
    static QImage Pixels(QImage image)
    {
        image.setDevicePixelRatio(1.0);
        return image.convertToFormat(QImage::Format_RGB32);
    }

    QImage PlotAt(int side) const
    {
        TBitmap bitmap;
        CreateBitmapPlot(SceneAtSize(Main_->Model().Scene, side, side), bitmap);
        return Pixels(bitmap.Image());
    }

private slots:
    void init()
    {
        UseDataFolder();
        QVERIFY(ShowMainForm(Main_));
    }

    void cleanup() { Main_.reset(); }

    void ShownPlotHasThePhysicalSize()
    {
        QCOMPARE(Main_->devicePixelRatioF(), 2.0);
        const QPixmap shown = Main_->PlotImage->pixmap();
        QCOMPARE(shown.devicePixelRatio(), 2.0);
        QCOMPARE(shown.size(), QSize(800, 800));
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(400, 400));
        QCOMPARE(Main_->Model().Scene.Width, 400);
        QCOMPARE(Pixels(shown.toImage()), PlotAt(800));

        // A larger window: twice its image's side.
        Main_->resize(Main_->size() + QSize(60, 60));
        QTRY_COMPARE(Main_->PlotImage->width(), 460);
        QCOMPARE(Main_->PlotImage->pixmap().size(), QSize(920, 920));
        QCOMPARE(Pixels(Main_->PlotImage->pixmap().toImage()), PlotAt(920));
    }

    void CopyAndExportKeepTheirSizes()
    {
        QApplication::clipboard()->clear();
        Main_->CopyImageCmd->trigger();
        const QImage copied = QApplication::clipboard()->image();
        QCOMPARE(copied.size(), QSize(400, 400));
        QCOMPARE(Pixels(copied), PlotAt(400));

        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("plot.bmp"));
        const TChooseExportFile saved = Main_->ChooseExportFile;
        Main_->ChooseExportFile = [&](QWidget*, int) -> std::optional<TExportFileChoice> {
            return TExportFileChoice{file, 1};
        };
        WhenModal([&](QWidget*) {
            Main_->ImageSizeDialog->WidBar->setValue(600);
            Main_->ImageSizeDialog->AcceptButton->click();
        });
        Main_->ExportCmd->trigger();
        Main_->ChooseExportFile = saved;
        QCOMPARE(QImage(file).size(), QSize(600, 400));
    }
};

int main(int argc, char** argv)
{
    // Both before the application exists, which reads them once. The default
    // offscreen screen (800 x 600) would be too small for the window at twice
    // the size, so the test brings a larger one.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 2000, "height": 1600,)"
               R"( "logicalDpi": 96, "logicalBaseDpi": 96}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HiDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "HiDpi_uitest.moc"
