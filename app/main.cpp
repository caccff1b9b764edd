#include "cie/CIERoutines.h"
#include "plot/MyPlot.h"
#include "plot/Surface.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("CIE 1931 X, Y Coordinate Calculation"));

    FrameLeft = 15;
    FrameTop = 10;
    FrameRight = 90;
    FrameBottom = 85;
    XAxis = TAxis{false, 0.0, 0.8, 0.2, QStringLiteral("CIE X")};
    YAxis = TAxis{false, 0.0, 0.9, 0.3, QStringLiteral("CIE Y")};

    TBitmap bmp(400, 400);
    TCanvas& c = bmp.Canvas();
    c.Brush.Color = clBlack;
    c.Pen.Color = clBlack;
    c.Pen.Width = 2;
    c.Rectangle(0, 0, 400, 400);
    c.Font.Bold = true;
    c.Font.Color = clRed;
    SetViewport(c, 400, 400);
    c.Pen.Color = clRed;
    DrawXAxis(c);
    DrawYAxis(c);

    QLabel label;
    label.setWindowTitle(QStringLiteral("Lumicor"));
    label.setPixmap(QPixmap::fromImage(bmp.Image()));
    label.show();
    return app.exec();
}
