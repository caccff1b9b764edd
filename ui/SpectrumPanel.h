#pragma once
// The spectrum panel beside the diagram: the spectra of the points that came
// from files (scene/SpectrumView.h), a choice of how each is scaled, the
// wavelength and value under the mouse, and an export of the picture.

#include "scene/SpectrumView.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

// The picture itself, drawn at the widget's size.
class TSpectrumCanvas : public QWidget {
    Q_OBJECT
public:
    explicit TSpectrumCanvas(QWidget* parent = nullptr);
    void SetView(const TSpectrumView& view);
    // The view at the canvas's size, as it is drawn.
    TSpectrumView ShownView() const;
    // What the mouse at x, y points at: "532 nm: 0.81 (LED 4000K)", the
    // curve nearest in power at that wavelength; empty outside the curves' area.
    QString ReadoutAt(QPointF at) const;

signals:
    void Hovered(const QString& readout);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    TSpectrumView View_;
};

class TSpectrumPanel : public QWidget {
    Q_OBJECT
public:
    explicit TSpectrumPanel(QWidget* parent = nullptr);
    // The model's spectra, scaled as the panel's choice says.
    void ShowModel(const TPlotModel& model);
    TSpectrumScale Scale() const;
    void SetScale(TSpectrumScale scale);
    // The picture as shown, at another size (an export's).
    TSpectrumView ViewAtSize(int width, int height) const;

    TSpectrumCanvas* Canvas = nullptr;
    QComboBox* ScaleBox = nullptr;
    QPushButton* ExportButton = nullptr;
    QLabel* Readout = nullptr;

signals:
    void ExportRequested();

private:
    std::vector<TSpectrumCurve> Curves_;
    TObserverPtr Observer_;
    int First_ = 360;
    int Last_ = 830;
    void Refresh();
};
