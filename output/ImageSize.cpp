/*
 * Sets the export width and height, each with a slider and an edit kept in step, writing the
 * result straight into ExportWidth and ExportHeight. Moving a slider copies its value into the
 * edit and the size field. Typed text is read on Return or when the edit loses focus, clamped to
 * the slider range and pushed to both widgets. showEvent records the sizes the dialog opened with,
 * and reject puts them back, so only Accept keeps a change.
 */
#include "output/ImageSize.h"
#include "ui/DialogFont.h"
#include "ui/ErrorReport.h"

#include "output/Export.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>

namespace {

// Both sliders share this setup, so the two sizes always have the same range, steps and start
// value.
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

TImageSizeForm::TImageSizeForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Set Image Size"));
    setFixedSize(219, 168);
    setFont(DialogFont());

    Label1 = new QLabel(QStringLiteral("Height"), this);
    HtBar = MakeSizeBar(this, QStringLiteral("Drag to set new height"));
    HtEdit = new QLineEdit(QStringLiteral("400"), this);
    Label2 = new QLabel(QStringLiteral("Width"), this);
    WidBar = MakeSizeBar(this, QStringLiteral("Drag to set new width"));
    WidEdit = new QLineEdit(QStringLiteral("400"), this);
    BitBtn1 = new QPushButton(QStringLiteral("Accept"), this);
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    for (QLineEdit* e : {HtEdit, WidEdit}) {
        e->setFixedWidth(48);
        // The form filters the edits' events so that leaving an edit commits its text, as Return
        // does.
        e->installEventFilter(this);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 2);
    grid->addWidget(HtBar, 1, 0);
    grid->addWidget(HtEdit, 1, 1);
    grid->addWidget(Label2, 2, 0, 1, 2);
    grid->addWidget(WidBar, 3, 0);
    grid->addWidget(WidEdit, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    grid->addLayout(buttons, 4, 0, 1, 2);

    // GuardedSlot wraps every handler connected here, including accept and reject.
    connect(HtBar, &QSlider::valueChanged, this, GuardedSlot(this, &TImageSizeForm::HtBarChange));
    connect(WidBar, &QSlider::valueChanged, this, GuardedSlot(this, &TImageSizeForm::WidBarChange));
    // Return takes the typed size before the default button closes the dialog.
    connect(HtEdit, &QLineEdit::returnPressed, this, GuardedSlot(this, &TImageSizeForm::HtEditExit));
    connect(WidEdit, &QLineEdit::returnPressed, this, GuardedSlot(this, &TImageSizeForm::WidEditExit));
    connect(BitBtn1, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::accept));
    connect(BitBtn2, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::reject));

    // Runs after the wiring, so the size fields start at StartExportSide whatever the edits show.
    FormCreate();
}

bool TImageSizeForm::Execute()
{
    return exec() == QDialog::Accepted;
}

void TImageSizeForm::FormCreate()
{
    ExportWidth = StartExportSide;
    ExportHeight = StartExportSide;
}

void TImageSizeForm::HtBarChange()
{
    HtEdit->setText(QString::number(HtBar->value()));
    ExportHeight = HtBar->value();
}

void TImageSizeForm::WidBarChange()
{
    WidEdit->setText(QString::number(WidBar->value()));
    ExportWidth = WidBar->value();
}

void TImageSizeForm::HtEditExit()
{
    EditExit(HtEdit, HtBar, ExportHeight);
}

void TImageSizeForm::WidEditExit()
{
    EditExit(WidEdit, WidBar, ExportWidth);
}

void TImageSizeForm::EditExit(QLineEdit* edit, QSlider* bar, int& size)
{
    bool ok = false;
    // Base 10 after trimming: empty text, "12a" or a value past int's range all set ok to false.
    const int typed = edit->text().trimmed().toInt(&ok, 10);
    if (!ok) {
        edit->setFocus();
        return;
    }
    // For example, if MaxExportSide is 2000, typing 5000 stores 2000 and shows 2000 in the edit.
    ShowSize(edit, bar, size, std::clamp(typed, MinExportSide, MaxExportSide));
}

void TImageSizeForm::ShowSize(QLineEdit* edit, QSlider* bar, int& size, int value)
{
    // setValue emits valueChanged only when the value differs, so the edit and size are set here
    // too. Otherwise a clamped value equal to the slider's current value would leave the typed
    // text showing.
    bar->setValue(value); // no step rounding: 1234 stays 1234
    edit->setText(QString::number(value));
    size = value;
}

void TImageSizeForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Shows the system sends spontaneously, such as restoring the window, must not overwrite the
    // sizes recorded when the dialog was opened.
    if (event->spontaneous())
        return;
    OpenedWidth_ = ExportWidth;
    OpenedHeight_ = ExportHeight;
}

void TImageSizeForm::reject()
{
    // The edits get the sizes too, so an edit that loses the focus as the
    // dialog closes takes nothing typed.
    if (OpenedWidth_ > 0) {
        // OpenedWidth_ stays 0 until the first non-spontaneous show, so a reject before the dialog
        // was ever shown changes nothing.
        ShowSize(HtEdit, HtBar, ExportHeight, OpenedHeight_);
        ShowSize(WidEdit, WidBar, ExportWidth, OpenedWidth_);
    }
    QDialog::reject();
}

bool TImageSizeForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == HtEdit)
            HtEditExit();
        else if (watched == WidEdit)
            WidEditExit();
    }
    // The focus handling does not consume the event, so the edit still processes its own focus
    // loss.
    return QDialog::eventFilter(watched, event);
}
