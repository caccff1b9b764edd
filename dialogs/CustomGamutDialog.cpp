/*
 * Shows a named gamut in a grid of a name field and eight number fields, and reads it back only
 * through checks. Run loads the fields with LoadGamut and runs the dialog modally; OKBtnClick
 * reads them with ReadGamut, which throws EGamutError at the first refusal, and it stores Result_
 * and accepts only when nothing was thrown. The accept override sends Enter and every other accept
 * down the same path.
 */
#include "dialogs/CustomGamutDialog.h"

#include "base/CieNumber.h"
#include "ui/DialogFont.h"
#include "ui/ErrorReport.h"
#include "ui/NumberField.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>


namespace {

// Caps the typed name; QLineEdit also cuts a longer name given through setText at this length.
constexpr int NameLimit = 30;

QLineEdit* NumberField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(80);
    return edit;
}

// The value shown while the field is untouched, so that one finer than six
// decimals is kept; else the typed one.
float ReadField(QLineEdit* edit, const QString& what)
{
    // FieldNumber gives nothing for a text the grammar refuses; the focus and the selection then
    // go to the field so that the user can retype it at once.
    const std::optional<double> value = FieldNumber(edit);
    if (!value) {
        edit->setFocus();
        edit->selectAll();
        throw EGamutError(QStringLiteral("The %1 is not a number").arg(what));
    }
    return float(*value);
}

} // namespace

TCustomGamutDialog::TCustomGamutDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CustomGamutForm"));
    setWindowTitle(QStringLiteral("Custom Gamut"));
    setFont(DialogFont());

    auto* grid = new QGridLayout;
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setMaxLength(NameLimit);
    auto* nameCaption = new QLabel(QStringLiteral("&Name"), this);
    nameCaption->setBuddy(NameEdit);
    grid->addWidget(nameCaption, 0, 0);
    grid->addWidget(NameEdit, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("x"), this), 1, 1, Qt::AlignHCenter);
    grid->addWidget(new QLabel(QStringLiteral("y"), this), 1, 2, Qt::AlignHCenter);

    struct Row {
        const char* caption;
        QLineEdit** x;
        QLineEdit** y;
        const char* xName;
        const char* yName;
    };
    // Each row names the members it fills through pointers, so one loop makes and places all eight
    // fields.
    const Row rows[] = {
        {"&Red", &RedXEdit, &RedYEdit, "RedXEdit", "RedYEdit"},
        {"&Green", &GreenXEdit, &GreenYEdit, "GreenXEdit", "GreenYEdit"},
        {"&Blue", &BlueXEdit, &BlueYEdit, "BlueXEdit", "BlueYEdit"},
        {"&White", &WhiteXEdit, &WhiteYEdit, "WhiteXEdit", "WhiteYEdit"},
    };
    // Rows 0 and 1 hold the name and the x and y headings, so red lands on row 2, green on 3, blue
    // on 4 and white on 5.
    int at = 2;
    for (const Row& r : rows) {
        *r.x = NumberField(this, r.xName);
        *r.y = NumberField(this, r.yName);
        auto* caption = new QLabel(QLatin1String(r.caption), this);
        caption->setBuddy(*r.x);
        grid->addWidget(caption, at, 0);
        grid->addWidget(*r.x, at, 1);
        grid->addWidget(*r.y, at, 2);
        ++at;
    }
    D65Btn = new QPushButton(QStringLiteral("D65"), this);
    D65Btn->setAutoDefault(false);
    // After the loop at - 1 is 5, so the D65 button sits in column 3 of the white row.
    grid->addWidget(D65Btn, at - 1, 3);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(D65Btn, &QPushButton::clicked, this, GuardedSlot(this, &TCustomGamutDialog::D65BtnClick));
    connect(OKBtn, &QPushButton::clicked, this, GuardedSlot(this, &TCustomGamutDialog::OKBtnClick));
    connect(CancelBtn, &QPushButton::clicked, this, GuardedSlot(this, &TCustomGamutDialog::reject));

    // The fields hold the default gamut even before any Run.
    LoadGamut(TCustomGamut{});
}

std::optional<TCustomGamut> TCustomGamutDialog::Run(const TCustomGamut& gamut)
{
    // Overwrites whatever was left in the fields from an earlier run.
    LoadGamut(gamut);
    NameEdit->setFocus();
    NameEdit->selectAll();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    // Result_ is set only by an OKBtnClick that got past ReadGamut.
    return Result_;
}

void TCustomGamutDialog::LoadGamut(const TCustomGamut& gamut)
{
    const TColorStd& s = gamut.Primaries;
    NameEdit->setText(gamut.Name);
    ShowNumber(RedXEdit, s.RedX);
    ShowNumber(RedYEdit, s.RedY);
    ShowNumber(GreenXEdit, s.GreenX);
    ShowNumber(GreenYEdit, s.GreenY);
    ShowNumber(BlueXEdit, s.BlueX);
    ShowNumber(BlueYEdit, s.BlueY);
    ShowNumber(WhiteXEdit, s.WhiteX);
    ShowNumber(WhiteYEdit, s.WhiteY);
}

TCustomGamut TCustomGamutDialog::ReadGamut() const
{
    TCustomGamut g;
    g.Name = NameEdit->text().trimmed();
    // Trimming first makes a name of blanks count as empty; spaces inside a name are kept.
    if (g.Name.isEmpty()) {
        NameEdit->setFocus();
        throw EGamutError(QStringLiteral("The gamut needs a name"));
    }
    TColorStd& s = g.Primaries;
    // Fields are read red to white, x before y, so the first bad field in that order gets the
    // focus and the message.
    s.RedX = ReadField(RedXEdit, QStringLiteral("red x"));
    s.RedY = ReadField(RedYEdit, QStringLiteral("red y"));
    s.GreenX = ReadField(GreenXEdit, QStringLiteral("green x"));
    s.GreenY = ReadField(GreenYEdit, QStringLiteral("green y"));
    s.BlueX = ReadField(BlueXEdit, QStringLiteral("blue x"));
    s.BlueY = ReadField(BlueYEdit, QStringLiteral("blue y"));
    s.WhiteX = ReadField(WhiteXEdit, QStringLiteral("white x"));
    s.WhiteY = ReadField(WhiteYEdit, QStringLiteral("white y"));
    // The triangle check runs only once all eight numbers have been read.
    CheckGamut(s);
    return g;
}

void TCustomGamutDialog::OKBtnClick()
{
    // A throw here skips both the store and the accept, so the dialog stays open and Result_ keeps
    // its earlier value.
    Result_ = ReadGamut();
    QDialog::accept();
}

void TCustomGamutDialog::D65BtnClick()
{
    // The standard's own values, so an OK that leaves these fields untouched returns them exactly.
    ShowNumber(WhiteXEdit, D65WhiteX);
    ShowNumber(WhiteYEdit, D65WhiteY);
}

void TCustomGamutDialog::accept()
{
    // Without this override, Enter or any call to accept would close the dialog unchecked through
    // QDialog::accept.
    Guarded(this, [this] { OKBtnClick(); });
}
