/*
 * Edits a TFont through a face list, a size spin box, four style check boxes and a colour box,
 * with a sample label that redraws on every change. Execute loads Font into the controls, runs the
 * dialog and, on OK, rebuilds Font through ChosenFont. ChosenFont starts from the old Font, so
 * fields without a control survive. MinFontSize and MaxFontSize bound the size and are applied
 * each time a font is loaded.
 */
#include "dialogs/FontDialog.h"

#include "ui/ColorBox.h"
#include "ui/ErrorReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

TFontDialog::TFontDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FontDialog"));
    setWindowTitle(QStringLiteral("Font"));

    FaceBox = new QComboBox(this);
    // Every installed family is listed; LoadFont adds the current name when it is missing.
    FaceBox->addItems(QFontDatabase::families());
    SizeBox = new QSpinBox(this);
    SizeBox->setSuffix(QStringLiteral(" pt"));
    BoldBox = new QCheckBox(QStringLiteral("&Bold"), this);
    ItalicBox = new QCheckBox(QStringLiteral("&Italic"), this);
    UnderlineBox = new QCheckBox(QStringLiteral("&Underline"), this);
    StrikeOutBox = new QCheckBox(QStringLiteral("Stri&keout"), this);
    ColorChoice = new TColorBox(this);
    Sample = new QLabel(QStringLiteral("AaBbYyZz 0.123"), this);
    Sample->setAlignment(Qt::AlignCenter);
    Sample->setMinimumSize(240, 56);
    Sample->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Sample->setAutoFillBackground(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Font:"), FaceBox);
    form->addRow(QStringLiteral("&Size:"), SizeBox);
    auto* style = new QHBoxLayout;
    style->addWidget(BoldBox);
    style->addWidget(ItalicBox);
    style->addStretch();
    form->addRow(QStringLiteral("Style:"), style);

    auto* effects = new QGroupBox(QStringLiteral("Effects"), this);
    auto* effectsLayout = new QFormLayout(effects);
    auto* lines = new QHBoxLayout;
    lines->addWidget(UnderlineBox);
    lines->addWidget(StrikeOutBox);
    lines->addStretch();
    effectsLayout->addRow(lines);
    effectsLayout->addRow(QStringLiteral("&Color:"), ColorChoice);

    auto* sampleBox = new QGroupBox(QStringLiteral("Sample"), this);
    auto* sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(Sample);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, GuardedSlot(this, &QDialog::accept));
    connect(buttons, &QDialogButtonBox::rejected, this, GuardedSlot(this, &QDialog::reject));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(effects);
    layout->addWidget(sampleBox);
    layout->addWidget(buttons);
    // The dialog takes its layout's preferred size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each control change redraws the sample, so the sample follows the choice before OK.
    connect(FaceBox, &QComboBox::currentIndexChanged, this, GuardedSlot(this, &TFontDialog::UpdateSample));
    connect(SizeBox, &QSpinBox::valueChanged, this, GuardedSlot(this, &TFontDialog::UpdateSample));
    for (QCheckBox* box : {BoldBox, ItalicBox, UnderlineBox, StrikeOutBox})
        connect(box, &QCheckBox::toggled, this, GuardedSlot(this, &TFontDialog::UpdateSample));
    connect(ColorChoice, &TColorBox::Change, this, GuardedSlot(this, &TFontDialog::UpdateSample));
}

bool TFontDialog::Execute()
{
    LoadFont(Font);
    if (exec() != QDialog::Accepted)
        return false;
    Font = ChosenFont();
    return true;
}

void TFontDialog::LoadFont(const TFont& font)
{
    // A face that the list lacks but that the system resolves (an alias such
    // as Arial) is offered as it is named.
    if (FaceBox->findText(font.Name, Qt::MatchFixedString) < 0)
        FaceBox->insertItem(0, font.Name);
    // MatchFixedString compares without regard to case, so "arial" selects an "Arial" entry
    // instead of adding a second one. After the insert, the search finds the name.
    FaceBox->setCurrentIndex(FaceBox->findText(font.Name, Qt::MatchFixedString));
    // The range is set before the value so the new limits are in force. A Size of 20 with
    // MaxFontSize 14 shows 14, and OK then stores 14.
    SizeBox->setRange(MinFontSize, MaxFontSize);
    SizeBox->setValue(std::clamp(font.Size, MinFontSize, MaxFontSize));
    BoldBox->setChecked(font.Bold);
    ItalicBox->setChecked(font.Italic);
    UnderlineBox->setChecked(font.Underline);
    StrikeOutBox->setChecked(font.StrikeOut);
    ColorChoice->SetSelected(font.Color);
    // Setting each control fires UpdateSample while later controls still hold the previous font,
    // and a value that did not change fires nothing. This last call draws the sample from the
    // complete new state.
    UpdateSample();
}

TFont TFontDialog::ChosenFont() const
{
    TFont f = Font; // keeps what the dialog does not show, such as the character set
    f.Name = FaceBox->currentText();
    f.Size = SizeBox->value();
    f.Bold = BoldBox->isChecked();
    f.Italic = ItalicBox->isChecked();
    f.Underline = UnderlineBox->isChecked();
    f.StrikeOut = StrikeOutBox->isChecked();
    f.Color = ColorChoice->Selected();
    return f;
}

void TFontDialog::UpdateSample()
{
    const TFont f = ChosenFont();
    Sample->setFont(ToQFont(f));
    QPalette palette = Sample->palette();
    palette.setColor(QPalette::WindowText, ToQColor(f.Color));
    Sample->setPalette(palette);
}
