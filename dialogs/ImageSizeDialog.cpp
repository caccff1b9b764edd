/*
 * Edits an export width and height, each shown both as a slider and as a text edit kept in step.
 * Moving a slider writes its value into the edit and into Size_. Return in an edit, or the edit
 * losing focus, parses the text, clamps it to the sliders' range and moves the slider. Run shows a
 * size, runs the dialog modally and returns Size_ on Accept.
 */
#include "dialogs/ImageSizeDialog.h"
#include "ui/DialogFont.h"
#include "ui/ErrorReport.h"

#include "output/Export.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

namespace {

// Both bars share the export limits and start at StartExportSide, with a tick and a page step
// every 200 and arrow steps of 10.
QSlider* MakeSizeBar(QWidget* parent, const QString& hint)
{
    auto* bar = new QSlider(Qt::Horizontal, parent);
    bar->setRange(MinExportSide, MaxExportSide);
    bar->setSingleStep(10);
    bar->setPageStep(200);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(200);
    bar->setValue(StartExportSide);
    bar->setToolTip(hint);
    return bar;
}

} // namespace

TImageSizeDialog::TImageSizeDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Set Image Size"));
    setFixedSize(219, 168);
    setFont(DialogFont());

    HeightLabel = new QLabel(QStringLiteral("Height"), this);
    HtBar = MakeSizeBar(this, QStringLiteral("Drag to set new height"));
    HtEdit = new QLineEdit(QStringLiteral("400"), this);
    WidthLabel = new QLabel(QStringLiteral("Width"), this);
    WidBar = MakeSizeBar(this, QStringLiteral("Drag to set new width"));
    WidEdit = new QLineEdit(QStringLiteral("400"), this);
    AcceptButton = new QPushButton(QStringLiteral("Accept"), this);
    AcceptButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    for (QLineEdit* e : {HtEdit, WidEdit}) {
        e->setFixedWidth(48);
        // The dialog filters each edit's events so that leaving an edit commits its text; see
        // eventFilter.
        e->installEventFilter(this);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(HeightLabel, 0, 0, 1, 2);
    grid->addWidget(HtBar, 1, 0);
    grid->addWidget(HtEdit, 1, 1);
    grid->addWidget(WidthLabel, 2, 0, 1, 2);
    grid->addWidget(WidBar, 3, 0);
    grid->addWidget(WidEdit, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AcceptButton);
    buttons->addWidget(CancelButton);
    grid->addLayout(buttons, 4, 0, 1, 2);

    connect(HtBar, &QSlider::valueChanged, this, GuardedSlot(this, &TImageSizeDialog::HtBarChange));
    connect(WidBar, &QSlider::valueChanged, this, GuardedSlot(this, &TImageSizeDialog::WidBarChange));
    // Return takes the typed size before the default button closes the dialog.
    connect(HtEdit, &QLineEdit::returnPressed, this, GuardedSlot(this, &TImageSizeDialog::HtEditExit));
    connect(WidEdit, &QLineEdit::returnPressed, this, GuardedSlot(this, &TImageSizeDialog::WidEditExit));
    connect(AcceptButton, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::accept));
    connect(CancelButton, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::reject));
}

std::optional<TExportSize> TImageSizeDialog::Run(const TExportSize& size)
{
    ShowExportSize(size);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Size_ holds whatever the bars and edits last committed, even after Cancel; Run simply does
    // not return it then.
    return Size_;
}

void TImageSizeDialog::ShowExportSize(const TExportSize& size)
{
    Size_ = size;
    // setValue fires the bar's change slot, which copies the bar's value, held within its range,
    // into Size_.
    WidBar->setValue(size.Width);
    WidEdit->setText(QString::number(size.Width));
    HtBar->setValue(size.Height);
    HtEdit->setText(QString::number(size.Height));
    // Each bar wrote its value back, unchanged; a size outside the bars' range stays as given.
    Size_ = size;
}

void TImageSizeDialog::HtBarChange()
{
    HtEdit->setText(QString::number(HtBar->value()));
    Size_.Height = HtBar->value();
}

void TImageSizeDialog::WidBarChange()
{
    WidEdit->setText(QString::number(WidBar->value()));
    Size_.Width = WidBar->value();
}

void TImageSizeDialog::HtEditExit()
{
    EditExit(HtEdit, HtBar, Size_.Height);
}

void TImageSizeDialog::WidEditExit()
{
    EditExit(WidEdit, WidBar, Size_.Width);
}

void TImageSizeDialog::EditExit(QLineEdit* edit, QSlider* bar, int& size)
{
    bool ok = false;
    // Base 10 on the trimmed text: " 1234 " reads as 1234, while "12a" fails.
    const int typed = edit->text().trimmed().toInt(&ok, 10);
    if (!ok) {
        edit->setFocus();
        return;
    }
    const int value = std::clamp(typed, MinExportSide, MaxExportSide);
    bar->setValue(value); // no step rounding: 1234 stays 1234
    // The text is rewritten here because setValue emits nothing when the bar already holds the
    // value. For example, with the bar at MaxExportSide, a larger typed number would otherwise
    // stay in the edit.
    edit->setText(QString::number(value));
    size = value;
}

bool TImageSizeDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == HtEdit)
            HtEditExit();
        else if (watched == WidEdit)
            WidEditExit();
    }
    // Falling through to the base filter lets the edit still receive its focus-out.
    return QDialog::eventFilter(watched, event);
}
