/*
 * Builds and runs the dialog that edits one chromaticity point: either a record already in a list
 * or the next one to be added, with its two coordinates, its label and its plot symbol. Load
 * copies the whole edit into Edit_, and EditedRecord chooses the record that every handler writes.
 * Symbol controls write at once. The coordinate and label fields are applied when the focus moves
 * to another control of the dialog, when NEdit switches records, and on OK. Coordinates are shown
 * and typed in the edit's plane, xy or u′v′, but stored as xy. A number that cannot be read is
 * refused with a tip beside its field and keeps the dialog open on OK.
 */
#include "dialogs/PointEditor.h"
#include "ui/ChromaticityPanel.h"
#include "ui/DialogFont.h"
#include "ui/ErrorReport.h"

#include "base/CieNumber.h"
#include "ui/ColorBox.h"
#include "ui/NumberField.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolTip>
#include <QValidator>

#include <algorithm>

namespace {

// A counter whose number cannot be typed over, only stepped.
class TUpDownBox : public QSpinBox {
public:
    // Only the arrows and keys change the value, since the text part is read-only.
    explicit TUpDownBox(QWidget* parent)
        : QSpinBox(parent)
    {
        lineEdit()->setReadOnly(true);
        setAlignment(Qt::AlignRight);
    }
};

// Refuses typing beyond a number of characters, like a field's length limit,
// but leaves alone a longer text that the program sets: that one can be
// shortened, not lengthened.
class TLengthValidator : public QValidator {
public:
    TLengthValidator(int limit, QLineEdit* edit)
        : QValidator(edit),
          Limit_(limit),
          Allowed_(limit)
    {
    }
    // A text is refused once it is longer than Allowed_, which is the limit or, if longer, the
    // length of the text last set through SetText.
    State validate(QString& input, int&) const override { return input.size() <= Allowed_ ? Acceptable : Invalid; }
    void SetText(QLineEdit* edit, const QString& text)
    {
        // Example: a limit of 10 and a 14-character label give Allowed_ 14, so the user may delete
        // and retype up to 14 characters but not a 15th. Setting a short text brings Allowed_ back
        // to 10.
        Allowed_ = std::max(Limit_, text.size());
        edit->setText(text);
    }

private:
    qsizetype Limit_;
    qsizetype Allowed_;
};

// Shows a text that may be longer than the field lets the user type.
void SetFieldText(QLineEdit* edit, const QString& text)
{
    // validator() returns a const pointer, so it is cast to reach SetText; fields without a length
    // validator are set directly.
    if (auto* limit = dynamic_cast<TLengthValidator*>(const_cast<QValidator*>(edit->validator())))
        limit->SetText(edit, text);
    else
        edit->setText(text);
}

QLabel* CaptionLeftOf(QWidget* control, const QString& text)
{
    auto* label = new QLabel(text, control->parentWidget());
    const int width = label->sizeHint().width();
    // The label ends 4 pixels left of the control, with the control's top and height; several
    // callers then move it to a fixed left column.
    label->setGeometry(control->x() - width - 4, control->y(), width, control->height());
    label->setBuddy(control);
    return label;
}

} // namespace

TPointEditor::TPointEditor(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CIEEditor"));
    setWindowTitle(QStringLiteral("CIE Editor"));
    setFont(DialogFont());
    setFixedSize(241, 225);

    auto* cie = new QLabel(QStringLiteral("CIE"), this);
    cie->move(8, 12);
    CieXEdit = new QLineEdit(this);
    CieXEdit->setGeometry(56, 8, 73, 24);
    CieXCaption = CaptionLeftOf(CieXEdit, QStringLiteral("X"));
    CieYEdit = new QLineEdit(this);
    CieYEdit->setGeometry(160, 8, 73, 24);
    CieYCaption = CaptionLeftOf(CieYEdit, QStringLiteral("Y"));
    CieLabelEdit = new QLineEdit(this);
    CieLabelEdit->setGeometry(54, 40, 115, 24);
    CaptionLeftOf(CieLabelEdit, QStringLiteral("Label   "))->move(8, 40);
    // The label's typing is limited; a label that the dialog writes may be
    // longer (from a spectrum file) and is not cut. The numbers take any
    // length that the number grammar reads.
    CieLabelEdit->setValidator(new TLengthValidator(10, CieLabelEdit));

    SymbolBox = new QGroupBox(QStringLiteral("Symbol"), this);
    SymbolBox->setGeometry(8, 72, 225, 113);
    ColorChoice = new TColorBox(SymbolBox);
    ColorChoice->setGeometry(64, 48, 145, 22);
    CaptionLeftOf(ColorChoice, QStringLiteral("Color"))->move(12, 48);
    ShapeChoice = new QComboBox(SymbolBox);
    ShapeChoice->addItems({QStringLiteral("Circle"), QStringLiteral("Square"), QStringLiteral("Triangle"),
                           QStringLiteral("Plus"), QStringLiteral("Cross"), QStringLiteral("Star")});
    ShapeChoice->setGeometry(64, 16, 145, 24);
    CaptionLeftOf(ShapeChoice, QStringLiteral("Shape"))->move(12, 16);
    SizeEdit = new TUpDownBox(SymbolBox);
    SizeEdit->setRange(1, 8);
    SizeEdit->setValue(1);
    SizeEdit->setGeometry(64, 80, 44, 24);
    CaptionLeftOf(SizeEdit, QStringLiteral("Size"))->move(12, 80);
    FillBox = new QCheckBox(QStringLiteral("Fill"), SymbolBox);
    FillBox->move(160, 84);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setGeometry(32, 192, 75, 25);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setGeometry(136, 192, 75, 25);

    NEdit = new TUpDownBox(this);
    NEdit->setGeometry(196, 40, 37, 24);
    NEdit->setMinimum(1);
    CaptionLeftOf(NEdit, QStringLiteral("No."));

    setTabOrder(CieXEdit, CieYEdit);
    setTabOrder(CieYEdit, CieLabelEdit);
    setTabOrder(CieLabelEdit, ColorChoice);
    setTabOrder(ColorChoice, ShapeChoice);
    setTabOrder(ShapeChoice, SizeEdit);
    setTabOrder(SizeEdit, FillBox);
    setTabOrder(FillBox, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, NEdit);

    connect(ColorChoice, &TColorBox::Change, this, GuardedSlot(this, &TPointEditor::ColorChoiceChange));
    connect(ShapeChoice, &QComboBox::activated, this, GuardedSlot(this, &TPointEditor::ShapeChoiceChange));
    connect(SizeEdit, &QSpinBox::valueChanged, this, GuardedSlot(this, &TPointEditor::SizeEditChange));
    connect(FillBox, &QCheckBox::clicked, this, GuardedSlot(this, &TPointEditor::FillBoxClick));
    connect(NEdit, &QSpinBox::valueChanged, this, GuardedSlot(this, &TPointEditor::NEditChange));
    connect(OKBtn, &QPushButton::clicked, this, GuardedSlot(this, &TPointEditor::accept));
    connect(CancelBtn, &QPushButton::clicked, this, GuardedSlot(this, &TPointEditor::reject));
    // Kept so that the destructor can cut this one connection to the application-wide focus
    // signal.
    FocusConnection_ = connect(qApp, &QApplication::focusChanged, this, GuardedSlot(this, &TPointEditor::FocusChanged));

    // Under the symbol, the numbers of x and y; the buttons move down to make room.
    ValuesPanel = new TChromaticityPanel(this);
    // room is the panel's height plus 6 pixels of gap. For example, a hint of 40 gives a room of
    // 46: the buttons drop from y 192 to 238 and the dialog grows from 225 to 271 pixels tall.
    const int room = ValuesPanel->sizeHint().height() + 6;
    ValuesPanel->setGeometry(8, 190, 225, room - 6);
    for (QPushButton* button : {OKBtn, CancelBtn})
        button->move(button->x(), button->y() + room);
    setFixedSize(width(), height() + room);
    // textEdited fires only on user typing, so the panel follows the numbers as they are typed,
    // while the fields that LoadDataInEditor fills do not trigger it.
    connect(CieXEdit, &QLineEdit::textEdited, this, GuardedSlot(this, &TPointEditor::ShowTypedValues));
    connect(CieYEdit, &QLineEdit::textEdited, this, GuardedSlot(this, &TPointEditor::ShowTypedValues));
}

TPointEditor::~TPointEditor()
{
    // Destroying the fields moves the focus; no handler may run on a half-gone dialog.
    disconnect(FocusConnection_);
}

TCieData& TPointEditor::EditedRecord()
{
    // In modify mode this is the list record at Current; otherwise it is Next, the record being
    // added. Handlers write through this reference into Edit_.
    return Edit_.Modify ? Edit_.Points.List[Edit_.Current] : Edit_.Next;
}

void TPointEditor::Load(const TPointEdit& edit)
{
    Edit_ = edit;
    // In the u′v′ plane the captions read u′ and v′, otherwise X and Y.
    const bool uv = edit.Plane == TPlaneKind::Cie1976uv;
    CieXCaption->setText(uv ? QStringLiteral("u\u2032") : QStringLiteral("X"));
    CieYCaption->setText(uv ? QStringLiteral("v\u2032") : QStringLiteral("Y"));
    for (QLabel* caption : {CieXCaption, CieYCaption}) {
        // geometry().right() is the last pixel column, hence the +1 below: the caption is resized
        // to its new text while its right edge stays beside its field.
        const int right = caption->geometry().right();
        caption->adjustSize();
        caption->move(right - caption->width() + 1, caption->y());
    }
    ValuesPanel->SetPlane(edit.Plane);
    setWindowTitle(edit.Modify ? QStringLiteral("CIEEditor - Modify") : QStringLiteral("CIEEditor - Add"));
    LoadDataInEditor(EditedRecord());
    // Loading_ keeps NEditChange from applying fields and reloading while the range and value are
    // set.
    Loading_ = true;
    const int count = edit.Points.Count;
    // With no records the range is 0 to 0; with five records it is 1 to 5.
    NEdit->setRange(std::min(1, count), count);
    NEdit->setValue(edit.Current);
    Loading_ = false;
    // Stepping between records is offered only when modifying a list of more than one record.
    NEdit->setEnabled(edit.Modify && count > 1);
}

std::optional<TPointEdit> TPointEditor::Run(const TPointEdit& edit)
{
    Load(edit);
    // The X field takes the focus with its text selected, so typing replaces that text.
    CieXEdit->setFocus();
    CieXEdit->selectAll();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // The whole edit comes back, including every record changed while stepping with NEdit, and the
    // final Current.
    return Edit_;
}

void TPointEditor::SayNothing(QLineEdit* edit)
{
    // Returns early when no tip was set, so a tooltip shown for another widget is not hidden.
    if (edit->toolTip().isEmpty())
        return;
    edit->setToolTip(QString());
    QToolTip::hideText();
}

void TPointEditor::LoadDataInEditor(const TCieData& record)
{
    SayNothing(CieXEdit);
    SayNothing(CieYEdit);
    // Set while the controls are filled, so that SizeEdit's valueChanged does not write into the
    // record being shown.
    Loading_ = true;
    const std::optional<TPlanePoint> at = TChromaticityPlane{Edit_.Plane}.WorldOf({record.X, record.Y});
    if (at) {
        ShowNumber(CieXEdit, at->X);
        ShowNumber(CieYEdit, at->Y);
    } else { // a point far below the u'v' diagram: it has no u', v' to show
        ShowNoNumber(CieXEdit);
        ShowNoNumber(CieYEdit);
    }
    SetFieldText(CieLabelEdit, record.Label);
    ColorChoice->SetSelected(record.Color);
    // Stored shapes 1 to 6 match list indexes 0 to 5; any other value leaves no shape selected.
    ShapeChoice->setCurrentIndex(record.Shape >= 1 && record.Shape <= 6 ? record.Shape - 1 : -1);
    FillBox->setChecked(record.Filled);
    SizeEdit->setValue(record.Size);
    Loading_ = false;
    // The panel is fed the stored x and y, so it gets values even when the fields show no number.
    ValuesPanel->Observer = Edit_.Observer;
    ValuesPanel->ShowValues(TChromaticity{record.X, record.Y});
}

std::optional<TPlanePoint> TPointEditor::TypedWorld()
{
    const std::optional<double> x = FieldNumber(CieXEdit);
    const std::optional<double> y = FieldNumber(CieYEdit);
    if (!x || !y)
        return std::nullopt;
    return TPlanePoint{*x, *y};
}

void TPointEditor::ShowTypedValues()
{
    const std::optional<TPlanePoint> world = TypedWorld();
    // Unreadable input, or a point with no chromaticity, gives the panel nullopt.
    const std::optional<TChromaticity> xy
        = world ? TChromaticityPlane{Edit_.Plane}.ToChromaticity(*world) : std::nullopt;
    ValuesPanel->Observer = Edit_.Observer;
    ValuesPanel->ShowValues(xy);
}

void TPointEditor::ColorChoiceChange()
{
    EditedRecord().Color = ColorChoice->Selected();
}

void TPointEditor::ShapeChoiceChange()
{
    // The inverse of the mapping in LoadDataInEditor: index 0 is shape 1. activated fires only on
    // a user's choice, so loading never reaches this line.
    EditedRecord().Shape = std::uint8_t(ShapeChoice->currentIndex() + 1);
}

void TPointEditor::SizeEditChange()
{
    // valueChanged also fires on setValue during loading, hence the Loading_ test; the handlers
    // driven by clicks and choices do not need one.
    if (!Loading_)
        EditedRecord().Size = std::uint8_t(SizeEdit->value());
}

void TPointEditor::FillBoxClick()
{
    EditedRecord().Filled = FillBox->isChecked();
}

void TPointEditor::Refuse(QLineEdit* edit, const QString& why)
{
    // Say why beside the field, not only by keeping the cursor there; the
    // focus first, since a focus change hides a shown tip.
    edit->setFocus();
    edit->setToolTip(why);
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), why, edit);
}

bool TPointEditor::ApplyNumber(QLineEdit* edit)
{
    // An unchanged number writes nothing: the field is marked unmodified and any old tip is
    // cleared.
    if (!NumberChanged(edit)) {
        edit->setModified(false);
        SayNothing(edit);
        return true;
    }
    TCieData& record = EditedRecord();
    if (Edit_.Plane == TPlaneKind::Cie1931xy) {
        // In the xy plane the typed number is the stored coordinate itself, written to X or Y
        // depending on which field it came from.
        const std::optional<float> read = ReadCieNumber(edit->text());
        if (!read) {
            Refuse(edit, CieNumberRefusal(edit->text()));
            return false;
        }
        (edit == CieXEdit ? record.X : record.Y) = *read;
    } else {
        // Both coordinates decide x and y: the other one as shown, or as
        // typed where its field was changed.
        const std::optional<double> typed = ReadCieDouble(edit->text());
        if (!typed) {
            Refuse(edit, CieNumberRefusal(edit->text()));
            return false;
        }
        // The other field's current number; if that one cannot be read either, the pair cannot be
        // converted.
        const std::optional<double> otherValue = FieldNumber(edit == CieXEdit ? CieYEdit : CieXEdit);
        if (!otherValue) {
            Refuse(edit, QStringLiteral("Enter u\u2032 and v\u2032"));
            return false;
        }
        const TPlanePoint w = edit == CieXEdit ? TPlanePoint{*typed, *otherValue} : TPlanePoint{*otherValue, *typed};
        const std::optional<TChromaticity> xy = TChromaticityPlane{Edit_.Plane}.ToChromaticity(w);
        // Refused when the pair has no chromaticity or when the result fails IsCieNumber; the
        // record then keeps its old X and Y.
        if (!xy || !IsCieNumber(xy->X) || !IsCieNumber(xy->Y)) {
            Refuse(edit, QStringLiteral("No chromaticity has this u\u2032, v\u2032: 6u\u2032 \u2212 16v\u2032 + 12 "
                                        "must be above 0"));
            return false;
        }
        record.X = float(xy->X);
        record.Y = float(xy->Y);
    }
    TakeNumber(edit);
    SayNothing(edit);
    return true;
}

void TPointEditor::CieXEditExit()
{
    ApplyNumber(CieXEdit);
}

void TPointEditor::CieYEditExit()
{
    ApplyNumber(CieYEdit);
}

void TPointEditor::CieLabelEditExit()
{
    EditedRecord().Label = CieLabelEdit->text();
}

void TPointEditor::NEditChange()
{
    if (Loading_ || !Edit_.Modify)
        return;
    // The label and both numbers are applied to the record being left before Current moves.
    CieLabelEditExit();
    CieXEditExit();
    CieYEditExit();
    Edit_.Current = NEdit->value();
    // EditedRecord now points at the new Current, and that record's values fill the controls.
    LoadDataInEditor(EditedRecord());
}

void TPointEditor::FocusChanged(QWidget* old, QWidget* now)
{
    // Only a move to another control of this dialog counts as leaving a field.
    if (!old || !now || now == old || !isAncestorOf(now))
        return;
    if (old == CieXEdit)
        CieXEditExit();
    else if (old == CieYEdit)
        CieYEditExit();
    else if (old == CieLabelEdit)
        CieLabelEditExit();
}

void TPointEditor::accept()
{
    CieLabelEditExit();
    // The label is always kept. If X is refused, Y is not tried, and the dialog stays open with
    // X's tip shown.
    if (!ApplyNumber(CieXEdit) || !ApplyNumber(CieYEdit))
        return;
    QDialog::accept();
}
