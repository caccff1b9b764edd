/*
 * Builds the plot options dialog and keeps its controls and the shared CurrentOptions in step.
 * Execute copies CurrentOptions into the controls with LoadForm and runs the dialog modally. From
 * then on, each control's handler writes its field straight back into CurrentOptions, so edits
 * take effect before the dialog closes. showEvent saves a snapshot of CurrentOptions in Opened_
 * when the dialog is shown; accept drops that snapshot and reject copies it back, which is how
 * Cancel undoes the live edits. Reset calls SetDefault and LoadForm but leaves the snapshot alone,
 * so Cancel after Reset still returns to the options the dialog opened with.
 */
#include "options/POptions.h"
#include "ui/DialogFont.h"
#include "ui/ErrorReport.h"

#include "options/ColorBox.h"
#include "options/FontDialog.h"
#include "options/plotoptions.h"
#include "scene/CurrentScene.h"
#include "ui/MenuImages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

TPOptions::TPOptions(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("POptions"));
    setWindowTitle(QStringLiteral("Plot Options"));
    setFont(DialogFont());

    // Title
    GroupBox1 = new QGroupBox(QStringLiteral("Title"), this);
    Edit1 = new QLineEdit(QStringLiteral("CIE1931"), GroupBox1);
    ColorBox3 = new TColorBox(GroupBox1);
    // RadioButton1 and RadioButton2 share GroupBox1 as their parent, so as Qt radio buttons they
    // are auto-exclusive without a QButtonGroup; TitleShowHide tells them apart by pointer.
    RadioButton1 = new QRadioButton(QStringLiteral("Show"), GroupBox1);
    RadioButton2 = new QRadioButton(QStringLiteral("Hide"), GroupBox1);
    auto* titleLayout = new QGridLayout(GroupBox1);
    titleLayout->addWidget(Edit1, 0, 0, 1, 4);
    titleLayout->addWidget(new QLabel(QStringLiteral("Color"), GroupBox1), 1, 0);
    titleLayout->addWidget(ColorBox3, 1, 1);
    titleLayout->addWidget(RadioButton1, 1, 2);
    titleLayout->addWidget(RadioButton2, 1, 3);
    // Column 1 holds the colour box and takes the spare width, so the two radio buttons keep their
    // natural size at the right.
    titleLayout->setColumnStretch(1, 1);

    // Font
    FontLabel = new QLabel(QStringLiteral("Font: Arial"), this);
    Button1 = new QPushButton(QStringLiteral("..."), this);
    Button1->setToolTip(QStringLiteral("Set Font"));
    Button1->setFixedSize(28, 22);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(FontLabel, 1);
    fontRow->addWidget(Button1);

    // Grid: kept in the options but never shown.
    RadioGroup1 = new QGroupBox(QStringLiteral("Grid"), this);
    GridButtons = new QButtonGroup(this);
    auto* gridLayout = new QHBoxLayout(RadioGroup1);
    // The loop gives ids 0 and 1, and LoadForm and RadioGroup1Click rely on them: id 0 means the
    // grid is hidden, id 1 that it is shown.
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(i == 0 ? QStringLiteral("Hide") : QStringLiteral("Show"), RadioGroup1);
        GridButtons->addButton(item, i);
        gridLayout->addWidget(item);
    }
    // Checking id 0 gives the group a checked button from the start; LoadForm later sets it from
    // HideGrid even though the group is never visible.
    GridButtons->button(0)->setChecked(true);
    RadioGroup1->hide();

    // Colours
    GroupBox2 = new QGroupBox(QStringLiteral("Color"), this);
    ColorBox1 = new TColorBox(GroupBox2);
    ColorBox4 = new TColorBox(GroupBox2);
    // The frame groups the plot colour box with the two check boxes that can disable it in
    // FullColorChecked and GamutBoxChecked.
    auto* GroupBox4 = new QFrame(GroupBox2);
    GroupBox4->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    ColorBox2 = new TColorBox(GroupBox4);
    FullColorBox = new QCheckBox(QStringLiteral("Full Color"), GroupBox4);
    GamutBox = new QCheckBox(QStringLiteral("Gamut Only"), GroupBox4);
    auto* plotLayout = new QGridLayout(GroupBox4);
    plotLayout->setContentsMargins(6, 4, 6, 4);
    plotLayout->setVerticalSpacing(4);
    plotLayout->addWidget(ColorBox2, 0, 0, 1, 2);
    plotLayout->addWidget(FullColorBox, 1, 0);
    plotLayout->addWidget(GamutBox, 1, 1);
    auto* colorLayout = new QGridLayout(GroupBox2);
    colorLayout->addWidget(new QLabel(QStringLiteral("Axis"), GroupBox2), 0, 0);
    colorLayout->addWidget(ColorBox1, 0, 1);
    colorLayout->addWidget(new QLabel(QStringLiteral("Background"), GroupBox2), 1, 0);
    colorLayout->addWidget(ColorBox4, 1, 1);
    auto* plotLabel = new QLabel(QStringLiteral("Plot"), GroupBox2);
    // Top alignment with a 4-pixel top margin keeps the label at the top of this taller row,
    // beside ColorBox2, rather than centred on the frame.
    plotLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    plotLabel->setContentsMargins(0, 4, 0, 0);
    colorLayout->addWidget(plotLabel, 2, 0);
    colorLayout->addWidget(GroupBox4, 2, 1);
    colorLayout->setColumnStretch(1, 1);

    // Labels
    RadioGroup2 = new QGroupBox(QStringLiteral("Labels"), this);
    LabelButtons = new QButtonGroup(this);
    auto* labelsLayout = new QHBoxLayout(RadioGroup2);
    const QString labelItems[3]
        = {QStringLiteral("Hide"), QStringLiteral("Show as list"), QStringLiteral("Show attached")};
    // Ids 0, 1 and 2 follow the order of labelItems and are stored as CurrentOptions.LabelMode, so
    // that array order fixes what each mode value means.
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(labelItems[i], RadioGroup2);
        LabelButtons->addButton(item, i);
        labelsLayout->addWidget(item);
    }
    // Id 1, "Show as list", stays checked until LoadForm applies LabelMode.
    LabelButtons->button(1)->setChecked(true);

    // Loci over the diagram
    LociGroup = new QGroupBox(QStringLiteral("Loci"), this);
    PlanckianBox = new QCheckBox(QStringLiteral("Planckian locus"), LociGroup);
    DaylightBox = new QCheckBox(QStringLiteral("Daylight locus"), LociGroup);
    WavelengthBox = new QCheckBox(QStringLiteral("Wavelength labels"), LociGroup);
    auto* lociLayout = new QGridLayout(LociGroup);
    lociLayout->addWidget(PlanckianBox, 0, 0);
    lociLayout->addWidget(DaylightBox, 0, 1);
    lociLayout->addWidget(WavelengthBox, 1, 0);

    // Captions
    GroupBox3 = new QGroupBox(QStringLiteral("Captions"), this);
    LabeledEdit1 = new QLineEdit(QStringLiteral("CIE X"), GroupBox3);
    LabeledEdit2 = new QLineEdit(QStringLiteral("CIE Y"), GroupBox3);
    auto* captionLayout = new QGridLayout(GroupBox3);
    auto* xLabel = new QLabel(QStringLiteral("X-axis  "), GroupBox3);
    auto* yLabel = new QLabel(QStringLiteral("Y-Axis "), GroupBox3);
    xLabel->setBuddy(LabeledEdit1);
    yLabel->setBuddy(LabeledEdit2);
    captionLayout->addWidget(xLabel, 0, 0);
    captionLayout->addWidget(LabeledEdit1, 0, 1);
    captionLayout->addWidget(yLabel, 1, 0);
    captionLayout->addWidget(LabeledEdit2, 1, 1);

    // Buttons
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    // As the default button, OK is pressed by Enter in the edits, which closes through accept and
    // keeps the live edits.
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    ResetBtn = new QPushButton(MenuImage(9), QStringLiteral("Reset"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, ResetBtn})
        b->setMinimumWidth(75);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ResetBtn);
    // The stretch pushes OK and Cancel to the right edge and leaves Reset at the left.
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);

    // Compact groups: the dialog has a fixed size and much to hold.
    for (QLayout* group :
         {static_cast<QLayout*>(titleLayout), static_cast<QLayout*>(colorLayout), static_cast<QLayout*>(labelsLayout),
          static_cast<QLayout*>(captionLayout), static_cast<QLayout*>(lociLayout)}) {
        group->setContentsMargins(8, 4, 8, 6);
        group->setSpacing(4);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 10);
    // This spacing of 4 also goes into the fixed height set below, together with the Loci group's
    // hinted height: a hint of 60 pixels gives 438 + 60 + 4 = 502.
    layout->setSpacing(4);
    layout->addWidget(GroupBox1);
    layout->addLayout(fontRow);
    layout->addWidget(RadioGroup1);
    layout->addWidget(GroupBox2);
    layout->addWidget(RadioGroup2);
    layout->addWidget(LociGroup);
    layout->addWidget(GroupBox3);
    layout->addStretch();
    layout->addLayout(buttons);
    // The "Loci" group adds its own height to the dialog's.
    setFixedSize(344, 438 + LociGroup->sizeHint().height() + layout->spacing());

    // The font dialog is created once and reused by Button1Click, which sets its font and size
    // limits before each run.
    FontDialog1 = new TFontDialog(this);
    // The buttons in the order they stand, Reset at the left.
    setTabOrder(LabeledEdit2, ResetBtn);
    setTabOrder(ResetBtn, BitBtn1);
    setTabOrder(BitBtn1, BitBtn2);

    // The edits use textChanged, so every keystroke, and every setText in LoadForm that changes
    // the text, writes the field at once.
    connect(Edit1, &QLineEdit::textChanged, this, GuardedSlot(this, &TPOptions::Edit1Change));
    connect(LabeledEdit1, &QLineEdit::textChanged, this, GuardedSlot(this, &TPOptions::LabeledEdit1Change));
    connect(LabeledEdit2, &QLineEdit::textChanged, this, GuardedSlot(this, &TPOptions::LabeledEdit2Change));
    connect(ColorBox1, &TColorBox::Change, this, GuardedSlot(this, &TPOptions::ColorBox1Change));
    connect(ColorBox2, &TColorBox::Change, this, GuardedSlot(this, &TPOptions::ColorBox2Change));
    connect(ColorBox3, &TColorBox::Change, this, GuardedSlot(this, &TPOptions::ColorBox3Change));
    connect(ColorBox4, &TColorBox::Change, this, GuardedSlot(this, &TPOptions::ColorBox4Change));
    // The title buttons have no group, so each click passes its own button to TitleShowHide, which
    // chooses show or hide by comparing it with RadioButton1.
    connect(RadioButton1, &QRadioButton::clicked, this,
            [this] { Guarded(this, [this] { TitleShowHide(RadioButton1); }); });
    connect(RadioButton2, &QRadioButton::clicked, this,
            [this] { Guarded(this, [this] { TitleShowHide(RadioButton2); }); });
    // The check boxes use clicked rather than toggled, so the setChecked calls in LoadForm, and
    // the clearing of one box by the other's handler, do not run these handlers.
    connect(FullColorBox, &QCheckBox::clicked, this, GuardedSlot(this, &TPOptions::FullColorChecked));
    connect(GamutBox, &QCheckBox::clicked, this, GuardedSlot(this, &TPOptions::GamutBoxChecked));
    connect(Button1, &QPushButton::clicked, this, GuardedSlot(this, &TPOptions::Button1Click));
    // Both handlers read checkedId rather than the id passed by idClicked; after a click in these
    // exclusive groups, the two name the same button.
    connect(GridButtons, &QButtonGroup::idClicked, this, GuardedSlot(this, &TPOptions::RadioGroup1Click));
    connect(LabelButtons, &QButtonGroup::idClicked, this, GuardedSlot(this, &TPOptions::RadioGroup2Click));
    connect(ResetBtn, &QPushButton::clicked, this, GuardedSlot(this, &TPOptions::ResetBtnClick));
    // accept and reject are virtual, so although they are named through QDialog, these calls reach
    // the overrides below that keep or restore the snapshot.
    connect(BitBtn1, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::accept));
    connect(BitBtn2, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::reject));
    connect(PlanckianBox, &QCheckBox::clicked, this, GuardedSlot(this, &TPOptions::PlanckianBoxClick));
    connect(DaylightBox, &QCheckBox::clicked, this, GuardedSlot(this, &TPOptions::DaylightBoxClick));
    connect(WavelengthBox, &QCheckBox::clicked, this, GuardedSlot(this, &TPOptions::WavelengthBoxClick));

    // At this point the controls still show their built-in texts; only Execute's LoadForm copies
    // CurrentOptions into them.
    FormCreate();
}

// Spontaneous show events come from the window system, for example when a minimized window is
// restored. Only a show requested by the program, as exec does, takes the snapshot, so restoring
// the window during editing keeps the options saved at opening.
void TPOptions::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Opened_ = CurrentOptions;
}

// Dropping the snapshot keeps every live edit in CurrentOptions, and Execute then reports Accepted
// so that the caller applies them.
void TPOptions::accept()
{
    Opened_.reset();
    QDialog::accept();
}

// If there is no snapshot, as when reject runs with no show before it, CurrentOptions is left as
// it is.
void TPOptions::reject()
{
    // Declined: the next redraw, whatever causes it, shows the options as they were.
    if (Opened_) {
        CurrentOptions = *Opened_;
        Opened_.reset();
    }
    QDialog::reject();
}

void TPOptions::FormCreate()
{
    SetDefault();
}

// LoadForm runs before exec, so the controls already match CurrentOptions when showEvent takes its
// snapshot; any handlers that LoadForm's setText calls fire only write back the same values.
bool TPOptions::Execute()
{
    LoadForm();
    return exec() == QDialog::Accepted;
}

// Copies each field of CurrentOptions into its control and also sets the enabled states that the
// handlers would otherwise set; Reset calls it as well, after SetDefault.
void TPOptions::LoadForm()
{
    Edit1->setText(CurrentOptions.Title);
    LabeledEdit1->setText(CurrentOptions.XCaption);
    LabeledEdit2->setText(CurrentOptions.YCaption);
    ColorBox3->SetSelected(CurrentOptions.TitleColor);
    ColorBox1->SetSelected(CurrentOptions.AxisColor);
    ColorBox2->SetSelected(CurrentOptions.PlotColor);
    ColorBox4->SetSelected(CurrentOptions.BackColor);
    FontDialog1->Font = CurrentOptions.Font;
    ShowFontLabel();
    RadioButton1->setChecked(CurrentOptions.ShowTitle);
    // Both buttons are set explicitly, and TitleShowHide then applies the enabled state and
    // rewrites ShowTitle with the same value.
    RadioButton2->setChecked(!CurrentOptions.ShowTitle);
    TitleShowHide(CurrentOptions.ShowTitle ? RadioButton1 : RadioButton2);
    // HideGrid true checks id 0 ("Hide"); false checks id 1 ("Show").
    GridButtons->button(CurrentOptions.HideGrid ? 0 : 1)->setChecked(true);
    FullColorBox->setChecked(CurrentOptions.FullColor);
    GamutBox->setChecked(CurrentOptions.GamutOnly);
    // The plot colour box is usable only when neither Full Color nor Gamut Only is on: with
    // FullColor true and GamutOnly false, it is disabled.
    ColorBox2->setEnabled(!CurrentOptions.FullColor && !CurrentOptions.GamutOnly);
    // button returns null for a LabelMode outside 0 to 2; in that case no button is checked here
    // and the group keeps whichever button was checked before.
    if (QAbstractButton* item = LabelButtons->button(CurrentOptions.LabelMode))
        item->setChecked(true);
    PlanckianBox->setChecked(CurrentOptions.PlanckianLocus);
    DaylightBox->setChecked(CurrentOptions.DaylightLocus);
    WavelengthBox->setChecked(CurrentOptions.WavelengthLabels);
}

// The label is drawn in the chosen font and in its colour, so it previews the font as well as
// naming it.
void TPOptions::ShowFontLabel()
{
    // The caption follows the font too, so that after Reset it names the font shown.
    FontLabel->setText(QStringLiteral("Font: ") + CurrentOptions.Font.Name);
    FontLabel->setFont(ToQFont(CurrentOptions.Font));
    // Only the WindowText role changes; the rest of the label's palette stays as it was.
    QPalette palette = FontLabel->palette();
    palette.setColor(QPalette::WindowText, ToQColor(CurrentOptions.Font.Color));
    FontLabel->setPalette(palette);
}

void TPOptions::Edit1Change()
{
    CurrentOptions.Title = Edit1->text();
}

void TPOptions::LabeledEdit1Change()
{
    CurrentOptions.XCaption = LabeledEdit1->text();
}

void TPOptions::LabeledEdit2Change()
{
    CurrentOptions.YCaption = LabeledEdit2->text();
}

void TPOptions::ColorBox1Change()
{
    CurrentOptions.AxisColor = ColorBox1->Selected();
}

void TPOptions::ColorBox2Change()
{
    CurrentOptions.PlotColor = ColorBox2->Selected();
}

void TPOptions::ColorBox3Change()
{
    CurrentOptions.TitleColor = ColorBox3->Selected();
}

void TPOptions::ColorBox4Change()
{
    CurrentOptions.BackColor = ColorBox4->Selected();
}

// Any sender other than RadioButton1, including RadioButton2 or null, means hide; hiding disables
// the title text and colour but keeps their values in CurrentOptions.
void TPOptions::TitleShowHide(QObject* sender)
{
    const bool show = sender == RadioButton1;
    ColorBox3->setEnabled(show);
    Edit1->setEnabled(show);
    CurrentOptions.ShowTitle = show;
}

// Full Color and Gamut Only exclude each other. Turning one on clears the other box and field
// here, because setChecked emits no clicked signal and the other handler will not run. For
// example, with Gamut Only on, a click on Full Color sets FullColor true and GamutOnly false,
// unchecks the Gamut box and disables the plot colour.
void TPOptions::FullColorChecked()
{
    CurrentOptions.FullColor = FullColorBox->isChecked();
    if (CurrentOptions.FullColor) {
        GamutBox->setChecked(false);
        CurrentOptions.GamutOnly = false;
    }
    ColorBox2->setEnabled(!CurrentOptions.FullColor);
}

// Works like FullColorChecked with the two boxes swapped.
void TPOptions::GamutBoxChecked()
{
    CurrentOptions.GamutOnly = GamutBox->isChecked();
    if (CurrentOptions.GamutOnly) {
        FullColorBox->setChecked(false);
        CurrentOptions.FullColor = false;
    }
    ColorBox2->setEnabled(!CurrentOptions.GamutOnly);
}

// The limits are set before each run, so the font dialog offers sizes 4 to 14; if the font dialog
// is cancelled, CurrentOptions.Font and the label stay unchanged.
void TPOptions::Button1Click()
{
    FontDialog1->Font = CurrentOptions.Font;
    FontDialog1->MinFontSize = 4;
    FontDialog1->MaxFontSize = 14;
    if (!FontDialog1->Execute())
        return;
    CurrentOptions.Font = FontDialog1->Font;
    ShowFontLabel();
}

// Id 0 is the Hide button, so HideGrid is true only when that button is checked.
void TPOptions::RadioGroup1Click()
{
    CurrentOptions.HideGrid = GridButtons->checkedId() == 0;
}

// After a click the checked id is 0, 1 or 2, which fits the uint8_t field.
void TPOptions::RadioGroup2Click()
{
    CurrentOptions.LabelMode = std::uint8_t(LabelButtons->checkedId());
}

// Opened_ is untouched, so Cancel after Reset still brings back the options the dialog opened
// with; LoadForm then shows the defaults in the controls.
void TPOptions::ResetBtnClick()
{
    SetDefault();
    LoadForm();
}

void TPOptions::PlanckianBoxClick()
{
    CurrentOptions.PlanckianLocus = PlanckianBox->isChecked();
}

void TPOptions::DaylightBoxClick()
{
    CurrentOptions.DaylightLocus = DaylightBox->isChecked();
}

void TPOptions::WavelengthBoxClick()
{
    CurrentOptions.WavelengthLabels = WavelengthBox->isChecked();
}
