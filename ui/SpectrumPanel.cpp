/*
 * The panel keeps the model's curves, observer and wavelength range, and each Refresh hands the
 * canvas a 0 x 0 view carrying the current scale. The canvas fills in its own size, through
 * ShownView, only when it paints or reads the mouse. Changing the scale box triggers a refresh,
 * and ViewAtSize gives an exporter the same view at another size. Hover readouts go both to the
 * canvas tooltip and, through Hovered, to the panel's label.
 */
#include "ui/SpectrumPanel.h"

#include "draw/SpectrumPlot.h"
#include "scene/PlotModel.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

TSpectrumCanvas::TSpectrumCanvas(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SpectrumCanvas"));
    setMouseTracking(true);
    setMinimumSize(240, 160);
}

void TSpectrumCanvas::SetView(const TSpectrumView& view)
{
    // An unchanged view skips the repaint.
    if (view == View_)
        return;
    View_ = view;
    update();
}

TSpectrumView TSpectrumCanvas::ShownView() const
{
    TSpectrumView v = View_;
    v.Width = width();
    v.Height = height();
    return v;
}

QString TSpectrumCanvas::ReadoutAt(QPointF at) const
{
    const TSpectrumView view = ShownView();
    const TSpectrumFrame f = SpectrumFrameOf(view);
    // Outside the plot area the readout is empty, which also clears the panel's label.
    if (!f.Area.contains(at))
        return {};
    const double nm = f.Wavelength(at.x());
    // Power rises linearly from 0 at the bottom of the area to f.Top at its top. For example, with
    // a 100-pixel area, Top 2 and the mouse 25 pixels above the bottom, the power is 0.5.
    const double power = f.Top * (f.Area.bottom() - at.y()) / f.Area.height();
    QString best;
    double nearest = std::numeric_limits<double>::infinity();
    for (const TSpectrumCurve& c : view.Curves) {
        if (!c.Spectrum)
            continue;
        // Each curve is rescaled with the view's scale and range, so the comparison uses the
        // values as drawn.
        const std::optional<double> v = ValueAt(ScaledRows(*c.Spectrum, view.Scale, view.First, view.Last), nm);
        // The curve closest in absolute difference wins; because the test is strict, a tie keeps
        // the earlier curve.
        if (v && std::fabs(*v - power) < nearest) {
            nearest = std::fabs(*v - power);
            best = QStringLiteral("%1 nm: %2 (%3)")
                       .arg(QString::number(nm, 'f', 1), QString::number(*v, 'g', 4), c.Label);
        }
    }
    // When no curve has a value at this wavelength, only the wavelength is shown.
    return best.isEmpty() ? QStringLiteral("%1 nm").arg(QString::number(nm, 'f', 1)) : best;
}

void TSpectrumCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    DrawSpectrumView(ShownView(), painter);
}

void TSpectrumCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QString text = ReadoutAt(event->position());
    setToolTip(text);
    emit Hovered(text);
}

void TSpectrumCanvas::leaveEvent(QEvent*)
{
    emit Hovered(QString());
}

TSpectrumPanel::TSpectrumPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SpectrumPanel"));
    Canvas = new TSpectrumCanvas(this);
    ScaleBox = new QComboBox(this);
    ScaleBox->setObjectName(QStringLiteral("SpectrumScale"));
    ScaleBox->addItem(QStringLiteral("Each to its peak"), int(TSpectrumScale::Peak));
    ScaleBox->addItem(QStringLiteral("Each to 560 nm"), int(TSpectrumScale::At560));
    ScaleBox->addItem(QStringLiteral("As read"), int(TSpectrumScale::Absolute));
    ExportButton = new QPushButton(QStringLiteral("&Export\u2026"), this);
    ExportButton->setObjectName(QStringLiteral("SpectrumExport"));
    Readout = new QLabel(this);
    Readout->setObjectName(QStringLiteral("SpectrumReadout"));
    auto* bar = new QHBoxLayout;
    bar->addWidget(ScaleBox);
    bar->addWidget(Readout, 1);
    bar->addWidget(ExportButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(bar);
    layout->addWidget(Canvas, 1);
    connect(ScaleBox, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(ExportButton, &QPushButton::clicked, this, &TSpectrumPanel::ExportRequested);
    connect(Canvas, &TSpectrumCanvas::Hovered, Readout, &QLabel::setText);
}

void TSpectrumPanel::ShowModel(const TPlotModel& model)
{
    // Only the curves, observer and range are kept; size and scale come later from ViewAtSize, so
    // a change of the scale box needs no model.
    const TSpectrumView v = SpectrumViewOf(model, 0, 0, Scale());
    Curves_ = v.Curves;
    Observer_ = v.Observer;
    First_ = v.First;
    Last_ = v.Last;
    Refresh();
}

TSpectrumScale TSpectrumPanel::Scale() const
{
    return TSpectrumScale(ScaleBox->currentData().toInt());
}

void TSpectrumPanel::SetScale(TSpectrumScale scale)
{
    ScaleBox->setCurrentIndex(ScaleBox->findData(int(scale)));
}

TSpectrumView TSpectrumPanel::ViewAtSize(int width, int height) const
{
    TSpectrumView v;
    v.Width = width;
    v.Height = height;
    v.Scale = Scale();
    v.First = First_;
    v.Last = Last_;
    v.Observer = Observer_;
    v.Curves = Curves_;
    return v;
}

void TSpectrumPanel::Refresh()
{
    // The zero size is a placeholder that the canvas replaces with its own through ShownView.
    Canvas->SetView(ViewAtSize(0, 0));
}
