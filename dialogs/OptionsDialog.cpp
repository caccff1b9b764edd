/*
 * Edits a copy of the plot options in a fixed-size form: title, font, colours, label mode, loci
 * and axis captions, plus a grid choice that is kept but hidden. Run copies the options into
 * Options_, and LoadForm puts them into the controls. From then on, each control's handler writes
 * its own field back at once, so Options_ follows the form and is returned on OK, while Cancel
 * drops the copy. Reset refills Options_ through SetDefault and reloads the form. The font is
 * chosen in a nested TFontDialog whose result is copied in only on that dialog's OK.
 */
#include "dialogs/OptionsDialog.h"
#include "ui/DialogFont.h"
#include "ui/ErrorReport.h"

#include "dialogs/FontDialog.h"
#include "scene/PlotOptions.h"
#include "ui/ColorBox.h"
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

TOptionsDialog::TOptionsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("POptions"));
    setWindowTitle(QStringLiteral("Plot Options"));
    setFont(DialogFont());

    // Title
    TitleGroup = new QGroupBox(QStringLiteral("Title"), this);
    TitleEdit = new QLineEdit(QStringLiteral("CIE1931"), TitleGroup);
    TitleColorBox = new TColorBox(TitleGroup);
    ShowTitleButton = new QRadioButton(QStringLiteral("Show"), TitleGroup);
    HideTitleButton = new QRadioButton(QStringLiteral("Hide"), TitleGroup);
    auto* titleLayout = new QGridLayout(TitleGroup);
    titleLayout->addWidget(TitleEdit, 0, 0, 1, 4);
    titleLayout->addWidget(new QLabel(QStringLiteral("Color"), TitleGroup), 1, 0);
    titleLayout->addWidget(TitleColorBox, 1, 1);
    titleLayout->addWidget(ShowTitleButton, 1, 2);
    titleLayout->addWidget(HideTitleButton, 1, 3);
    titleLayout->setColumnStretch(1, 1);

    // Font
    FontLabel = new QLabel(QStringLiteral("Font: Arial"), this);
    // The button opens the font dialog; the label beside it takes the remaining width.
    FontButton = new QPushButton(QStringLiteral("..."), this);
    FontButton->setToolTip(QStringLiteral("Set Font"));
    FontButton->setFixedSize(28, 22);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(FontLabel, 1);
    fontRow->addWidget(FontButton);

    // Grid: kept in the options but never shown.
    GridGroup = new QGroupBox(QStringLiteral("Grid"), this);
    // Button ids 0 and 1 stand for Hide and Show; GridGroupClick and LoadForm map id 0 to
    // HideGrid.
    GridButtons = new QButtonGroup(this);
    auto* gridLayout = new QHBoxLayout(GridGroup);
    for (int i = 0; i < 2; ++i) {
        auto* item = new QRadioButton(i == 0 ? QStringLiteral("Hide") : QStringLiteral("Show"), GridGroup);
        GridButtons->addButton(item, i);
        gridLayout->addWidget(item);
    }
    GridButtons->button(0)->setChecked(true);
    GridGroup->hide();

    // Colours
    ColorGroup = new QGroupBox(QStringLiteral("Color"), this);
    AxisColorBox = new TColorBox(ColorGroup);
    BackColorBox = new TColorBox(ColorGroup);
    auto* PlotColorFrame = new QFrame(ColorGroup);
    PlotColorFrame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The plot colour box and its two check boxes share a framed panel. The box is enabled only
    // while neither check box is ticked.
    PlotColorBox = new TColorBox(PlotColorFrame);
    FullColorBox = new QCheckBox(QStringLiteral("Full Color"), PlotColorFrame);
    GamutBox = new QCheckBox(QStringLiteral("Gamut Only"), PlotColorFrame);
    auto* plotLayout = new QGridLayout(PlotColorFrame);
    plotLayout->setContentsMargins(6, 4, 6, 4);
    plotLayout->setVerticalSpacing(4);
    plotLayout->addWidget(PlotColorBox, 0, 0, 1, 2);
    plotLayout->addWidget(FullColorBox, 1, 0);
    plotLayout->addWidget(GamutBox, 1, 1);
    auto* colorLayout = new QGridLayout(ColorGroup);
    colorLayout->addWidget(new QLabel(QStringLiteral("Axis"), ColorGroup), 0, 0);
    colorLayout->addWidget(AxisColorBox, 0, 1);
    colorLayout->addWidget(new QLabel(QStringLiteral("Background"), ColorGroup), 1, 0);
    colorLayout->addWidget(BackColorBox, 1, 1);
    auto* plotLabel = new QLabel(QStringLiteral("Plot"), ColorGroup);
    plotLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    plotLabel->setContentsMargins(0, 4, 0, 0);
    colorLayout->addWidget(plotLabel, 2, 0);
    colorLayout->addWidget(PlotColorFrame, 2, 1);
    colorLayout->setColumnStretch(1, 1);

    // Labels
    LabelGroup = new QGroupBox(QStringLiteral("Labels"), this);
    // Ids 0, 1 and 2 match the three label modes and are stored in LabelMode as they are.
    LabelButtons = new QButtonGroup(this);
    auto* labelsLayout = new QHBoxLayout(LabelGroup);
    const QString labelItems[3]
        = {QStringLiteral("Hide"), QStringLiteral("Show as list"), QStringLiteral("Show attached")};
    for (int i = 0; i < 3; ++i) {
        auto* item = new QRadioButton(labelItems[i], LabelGroup);
        LabelButtons->addButton(item, i);
        labelsLayout->addWidget(item);
    }
    // "Show as list" stays checked until LoadForm sets the mode from the options.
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
    CaptionGroup = new QGroupBox(QStringLiteral("Captions"), this);
    XCaptionEdit = new QLineEdit(QStringLiteral("CIE X"), CaptionGroup);
    YCaptionEdit = new QLineEdit(QStringLiteral("CIE Y"), CaptionGroup);
    auto* captionLayout = new QGridLayout(CaptionGroup);
    auto* xLabel = new QLabel(QStringLiteral("X-axis  "), CaptionGroup);
    auto* yLabel = new QLabel(QStringLiteral("Y-Axis "), CaptionGroup);
    xLabel->setBuddy(XCaptionEdit);
    yLabel->setBuddy(YCaptionEdit);
    captionLayout->addWidget(xLabel, 0, 0);
    captionLayout->addWidget(XCaptionEdit, 0, 1);
    captionLayout->addWidget(yLabel, 1, 0);
    captionLayout->addWidget(YCaptionEdit, 1, 1);

    // Buttons
    OkButton = new QPushButton(QStringLiteral("OK"), this);
    // OK is the default button, so Return in an edit accepts the dialog with what Options_ holds.
    OkButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    ResetBtn = new QPushButton(MenuImage(9), QStringLiteral("Reset"), this);
    for (QPushButton* b : {OkButton, CancelButton, ResetBtn})
        b->setMinimumWidth(75);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ResetBtn);
    buttons->addStretch();
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);

    // Compact groups: the dialog has a fixed size and much to hold.
    for (QLayout* group :
         {static_cast<QLayout*>(titleLayout), static_cast<QLayout*>(colorLayout), static_cast<QLayout*>(labelsLayout),
          static_cast<QLayout*>(captionLayout), static_cast<QLayout*>(lociLayout)}) {
        // The casts give the initializer list one element type, since it mixes QGridLayout and
        // QHBoxLayout.
        group->setContentsMargins(8, 4, 8, 6);
        group->setSpacing(4);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 10);
    layout->setSpacing(4);
    layout->addWidget(TitleGroup);
    layout->addLayout(fontRow);
    layout->addWidget(GridGroup);
    layout->addWidget(ColorGroup);
    layout->addWidget(LabelGroup);
    layout->addWidget(LociGroup);
    layout->addWidget(CaptionGroup);
    // The stretch sits above the buttons, so spare height goes there and the buttons stay at the
    // bottom.
    layout->addStretch();
    layout->addLayout(buttons);
    // The "Loci" group adds its own height to the dialog's.
    setFixedSize(344, 438 + LociGroup->sizeHint().height() + layout->spacing());

    // One font dialog, owned by this dialog, is reused for every click on the font button.
    FontDialog = new TFontDialog(this);
    // The buttons in the order they stand, Reset at the left.
    setTabOrder(YCaptionEdit, ResetBtn);
    setTabOrder(ResetBtn, OkButton);
    setTabOrder(OkButton, CancelButton);

    // The text edits report every keystroke, so Options_ holds the text even if the dialog closes
    // while an edit has focus.
    connect(TitleEdit, &QLineEdit::textChanged, this, GuardedSlot(this, &TOptionsDialog::TitleEditChange));
    connect(XCaptionEdit, &QLineEdit::textChanged, this, GuardedSlot(this, &TOptionsDialog::XCaptionEditChange));
    connect(YCaptionEdit, &QLineEdit::textChanged, this, GuardedSlot(this, &TOptionsDialog::YCaptionEditChange));
    connect(AxisColorBox, &TColorBox::Change, this, GuardedSlot(this, &TOptionsDialog::AxisColorBoxChange));
    connect(PlotColorBox, &TColorBox::Change, this, GuardedSlot(this, &TOptionsDialog::PlotColorBoxChange));
    connect(TitleColorBox, &TColorBox::Change, this, GuardedSlot(this, &TOptionsDialog::TitleColorBoxChange));
    connect(BackColorBox, &TColorBox::Change, this, GuardedSlot(this, &TOptionsDialog::BackColorBoxChange));
    // Each radio button passes itself as sender, since TitleShowHide tells show from hide by
    // comparing the sender with ShowTitleButton.
    connect(ShowTitleButton, &QRadioButton::clicked, this,
            [this] { Guarded(this, [this] { TitleShowHide(ShowTitleButton); }); });
    connect(HideTitleButton, &QRadioButton::clicked, this,
            [this] { Guarded(this, [this] { TitleShowHide(HideTitleButton); }); });
    // clicked comes only from the user, not from setChecked. So LoadForm's setChecked calls run
    // none of these handlers, and LoadForm sets the dependent state itself.
    connect(FullColorBox, &QCheckBox::clicked, this, GuardedSlot(this, &TOptionsDialog::FullColorChecked));
    connect(GamutBox, &QCheckBox::clicked, this, GuardedSlot(this, &TOptionsDialog::GamutBoxChecked));
    connect(FontButton, &QPushButton::clicked, this, GuardedSlot(this, &TOptionsDialog::FontButtonClick));
    connect(GridButtons, &QButtonGroup::idClicked, this, GuardedSlot(this, &TOptionsDialog::GridGroupClick));
    connect(LabelButtons, &QButtonGroup::idClicked, this, GuardedSlot(this, &TOptionsDialog::LabelGroupClick));
    connect(ResetBtn, &QPushButton::clicked, this, GuardedSlot(this, &TOptionsDialog::ResetBtnClick));
    connect(OkButton, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::accept));
    connect(CancelButton, &QPushButton::clicked, this, GuardedSlot(this, &QDialog::reject));
    connect(PlanckianBox, &QCheckBox::clicked, this, GuardedSlot(this, &TOptionsDialog::PlanckianBoxClick));
    connect(DaylightBox, &QCheckBox::clicked, this, GuardedSlot(this, &TOptionsDialog::DaylightBoxClick));
    connect(WavelengthBox, &QCheckBox::clicked, this, GuardedSlot(this, &TOptionsDialog::WavelengthBoxClick));
}

std::optional<TPlotOptions> TOptionsDialog::Run(const TPlotOptions& options)
{
    // Options_ is a working copy; the caller's options change only through the returned value.
    Options_ = options;
    LoadForm();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return Options_;
}

void TOptionsDialog::LoadForm()
{
    TitleEdit->setText(Options_.Title);
    XCaptionEdit->setText(Options_.XCaption);
    YCaptionEdit->setText(Options_.YCaption);
    TitleColorBox->SetSelected(Options_.TitleColor);
    AxisColorBox->SetSelected(Options_.AxisColor);
    PlotColorBox->SetSelected(Options_.PlotColor);
    BackColorBox->SetSelected(Options_.BackColor);
    // This is only the nested dialog's starting font; FontButtonClick sets it again before each
    // run.
    FontDialog->Font = Options_.Font;
    ShowFontLabel();
    ShowTitleButton->setChecked(Options_.ShowTitle);
    HideTitleButton->setChecked(!Options_.ShowTitle);
    // Called directly because setChecked does not emit clicked. This enables or disables the title
    // controls to match.
    TitleShowHide(Options_.ShowTitle ? ShowTitleButton : HideTitleButton);
    GridButtons->button(Options_.HideGrid ? 0 : 1)->setChecked(true);
    FullColorBox->setChecked(Options_.FullColor);
    GamutBox->setChecked(Options_.GamutOnly);
    // Same rule as the check box handlers: the plot colour can be picked only when neither full
    // colour nor gamut-only is on.
    PlotColorBox->setEnabled(!Options_.FullColor && !Options_.GamutOnly);
    // button returns null for a LabelMode with no button, above 2. In that case the previous radio
    // choice stays checked while LabelMode keeps its value.
    if (QAbstractButton* item = LabelButtons->button(Options_.LabelMode))
        item->setChecked(true);
    PlanckianBox->setChecked(Options_.PlanckianLocus);
    DaylightBox->setChecked(Options_.DaylightLocus);
    WavelengthBox->setChecked(Options_.WavelengthLabels);
}

void TOptionsDialog::ShowFontLabel()
{
    // The caption follows the font too, so that after Reset it names the font shown.
    FontLabel->setText(QStringLiteral("Font: ") + Options_.Font.Name);
    // The label is drawn in the chosen font and colour, so it shows the font as well as naming it.
    FontLabel->setFont(ToQFont(Options_.Font));
    QPalette palette = FontLabel->palette();
    palette.setColor(QPalette::WindowText, ToQColor(Options_.Font.Color));
    FontLabel->setPalette(palette);
}

void TOptionsDialog::TitleEditChange()
{
    Options_.Title = TitleEdit->text();
}

void TOptionsDialog::XCaptionEditChange()
{
    Options_.XCaption = XCaptionEdit->text();
}

void TOptionsDialog::YCaptionEditChange()
{
    Options_.YCaption = YCaptionEdit->text();
}

void TOptionsDialog::AxisColorBoxChange()
{
    Options_.AxisColor = AxisColorBox->Selected();
}

void TOptionsDialog::PlotColorBoxChange()
{
    Options_.PlotColor = PlotColorBox->Selected();
}

void TOptionsDialog::TitleColorBoxChange()
{
    Options_.TitleColor = TitleColorBox->Selected();
}

void TOptionsDialog::BackColorBoxChange()
{
    Options_.BackColor = BackColorBox->Selected();
}

void TOptionsDialog::TitleShowHide(QObject* sender)
{
    // Any sender other than ShowTitleButton means hide.
    const bool show = sender == ShowTitleButton;
    TitleColorBox->setEnabled(show);
    TitleEdit->setEnabled(show);
    Options_.ShowTitle = show;
}

void TOptionsDialog::FullColorChecked()
{
    Options_.FullColor = FullColorBox->isChecked();
    // Full colour and gamut-only exclude each other. setChecked(false) emits no clicked, so the
    // other flag is cleared here by hand. Example: with Full Color on, ticking Gamut Only turns
    // Full Color off and disables the plot colour box.
    if (Options_.FullColor) {
        GamutBox->setChecked(false);
        Options_.GamutOnly = false;
    }
    // Unticking Full Color re-enables the plot colour box, since Gamut Only was already cleared
    // when Full Color was ticked.
    PlotColorBox->setEnabled(!Options_.FullColor);
}

void TOptionsDialog::GamutBoxChecked()
{
    Options_.GamutOnly = GamutBox->isChecked();
    if (Options_.GamutOnly) {
        FullColorBox->setChecked(false);
        Options_.FullColor = false;
    }
    PlotColorBox->setEnabled(!Options_.GamutOnly);
}

void TOptionsDialog::FontButtonClick()
{
    FontDialog->Font = Options_.Font;
    // The size limits are set again before each run, so the font dialog offers 4 to 14 points here
    // every time.
    FontDialog->MinFontSize = 4;
    FontDialog->MaxFontSize = 14;
    // Cancel in the font dialog leaves Options_.Font and the label as they were.
    if (!FontDialog->Execute())
        return;
    Options_.Font = FontDialog->Font;
    ShowFontLabel();
}

void TOptionsDialog::GridGroupClick()
{
    // checkedId is 0 for the Hide button.
    Options_.HideGrid = GridButtons->checkedId() == 0;
}

void TOptionsDialog::LabelGroupClick()
{
    // checkedId is 0 to 2 here, since the handler runs after a button of the group is clicked.
    Options_.LabelMode = std::uint8_t(LabelButtons->checkedId());
}

void TOptionsDialog::ResetBtnClick()
{
    // The reset reaches Options_ only. OK is still needed to return it, and Cancel drops it like
    // any other edit.
    SetDefault(Options_);
    LoadForm();
}

void TOptionsDialog::PlanckianBoxClick()
{
    // Each locus box writes its flag as soon as it is clicked.
    Options_.PlanckianLocus = PlanckianBox->isChecked();
}

void TOptionsDialog::DaylightBoxClick()
{
    Options_.DaylightLocus = DaylightBox->isChecked();
}

void TOptionsDialog::WavelengthBoxClick()
{
    Options_.WavelengthLabels = WavelengthBox->isChecked();
}
