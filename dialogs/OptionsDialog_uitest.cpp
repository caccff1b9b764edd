/*
 * Drives TOptionsDialog through its controls and checks that each click, keystroke or colour
 * choice lands at once in exactly its own field of Options(). Every test gets a fresh dialog
 * holding the default options. LoadForm must run before the controls show anything. Tests that run
 * the dialog modally hand their actions to WhenModal first, because Run and the font button block
 * until the modal window closes. The last tests cover the font dialog's size range and TColorBox's
 * custom entry, whose picker is replaced by a lambda so that no colour dialog opens.
 */
#include "dialogs/FontDialog.h"
#include "dialogs/OptionsDialog.h"
#include "scene/PlotOptions.h"
#include "tests/UiTestUtil.h"
#include "ui/ColorBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// Compares every option field one by one; the tests use it wherever whole option sets must match,
// such as before and after LoadForm or after Reset.
bool SameOptions(const TPlotOptions& a, const TPlotOptions& b)
{
    return a.Title == b.Title && a.XCaption == b.XCaption && a.YCaption == b.YCaption && a.TitleColor == b.TitleColor
        && a.AxisColor == b.AxisColor && a.BackColor == b.BackColor && a.PlotColor == b.PlotColor && a.Font == b.Font
        && a.ShowTitle == b.ShowTitle && a.HideGrid == b.HideGrid && a.FullColor == b.FullColor
        && a.GamutOnly == b.GamutOnly && a.LabelMode == b.LabelMode && a.PlanckianLocus == b.PlanckianLocus
        && a.DaylightLocus == b.DaylightLocus && a.WavelengthLabels == b.WavelengthLabels;
}

// A default-filled option set. The tests below read its values as: title "CIE 1931 Plot", captions
// "CIE X" and "CIE Y", title hidden, label mode 1, plot colour red, an Arial font and all loci
// off.
TPlotOptions Defaults()
{
    TPlotOptions o;
    SetDefault(o);
    return o;
}

} // namespace

class POptionsTest : public QObject {
    Q_OBJECT

    TOptionsDialog* Dialog_ = nullptr;

private slots:
    void init()
    {
        // Each test starts from a new dialog whose options are the defaults, so no test sees
        // another's edits; cleanup deletes it.
        Dialog_ = new TOptionsDialog;
        Dialog_->Options() = Defaults();
    }

    void cleanup()
    {
        delete Dialog_;
        Dialog_ = nullptr;
    }

    void LoadingShowsTheOptionsAndChangesNothing()
    {
        Dialog_->Options().Title = QStringLiteral("Lamps");
        Dialog_->Options().ShowTitle = true;
        Dialog_->Options().GamutOnly = true;
        Dialog_->Options().LabelMode = 2;
        Dialog_->Options().BackColor = RGBColor(0x12, 0x34, 0x56); // no named colour
        Dialog_->Options().HideGrid = true;
        // A copy taken before loading, because filling the controls must not fire any handler that
        // writes back into the options.
        const TPlotOptions before = Dialog_->Options();
        Dialog_->LoadForm();
        QVERIFY(SameOptions(Dialog_->Options(), before));
        QCOMPARE(Dialog_->TitleEdit->text(), QStringLiteral("Lamps"));
        QVERIFY(Dialog_->TitleEdit->isEnabled());
        QVERIFY(Dialog_->ShowTitleButton->isChecked());
        QVERIFY(Dialog_->GamutBox->isChecked());
        QVERIFY(!Dialog_->PlotColorBox->isEnabled());
        QCOMPARE(Dialog_->LabelButtons->checkedId(), 2);
        // A colour with no named entry is shown through the custom entry, and Selected still
        // returns that exact colour.
        QCOMPARE(Dialog_->BackColorBox->currentIndex(), TColorBox::CustomIndex);
        QCOMPARE(Dialog_->BackColorBox->Selected(), RGBColor(0x12, 0x34, 0x56));
        // With HideGrid set the grid group is expected hidden; isVisibleTo is used because the
        // dialog itself is never shown here.
        QVERIFY(!Dialog_->GridGroup->isVisibleTo(Dialog_));
    }

    void FillBoxesExcludeEachOther()
    {
        Dialog_->LoadForm();
        QVERIFY(Dialog_->PlotColorBox->isEnabled());
        // GamutOnly and FullColor each disable the plot colour box. Checking FullColor also clears
        // GamutOnly and its box, and unchecking FullColor alone enables the colour box again.
        Dialog_->GamutBox->click();
        QVERIFY(Dialog_->Options().GamutOnly);
        QVERIFY(!Dialog_->PlotColorBox->isEnabled());

        Dialog_->FullColorBox->click();
        QVERIFY(Dialog_->Options().FullColor);
        QVERIFY(!Dialog_->Options().GamutOnly);
        QVERIFY(!Dialog_->GamutBox->isChecked());
        QVERIFY(!Dialog_->PlotColorBox->isEnabled());

        Dialog_->FullColorBox->click();
        QVERIFY(!Dialog_->Options().FullColor);
        QVERIFY(!Dialog_->Options().GamutOnly);
        QVERIFY(Dialog_->PlotColorBox->isEnabled());
    }

    void TitleHideDisablesItsControlsAndKeepsTheirValues()
    {
        Dialog_->Options().ShowTitle = true;
        Dialog_->LoadForm();
        Dialog_->TitleColorBox->SetSelected(clRed);
        // SetSelected alone emits nothing, as the colour box test shows, so Change is emitted by
        // hand to act as a user's choice.
        emit Dialog_->TitleColorBox->Change();
        Dialog_->HideTitleButton->click();
        QVERIFY(!Dialog_->Options().ShowTitle);
        QVERIFY(!Dialog_->TitleEdit->isEnabled());
        QVERIFY(!Dialog_->TitleColorBox->isEnabled());
        // Hiding the title only disables its controls; the red chosen above and the default title
        // text survive a hide followed by a show.
        QCOMPARE(Dialog_->Options().TitleColor, clRed);
        Dialog_->ShowTitleButton->click();
        QVERIFY(Dialog_->Options().ShowTitle);
        QVERIFY(Dialog_->TitleEdit->isEnabled());
        QCOMPARE(Dialog_->TitleEdit->text(), QStringLiteral("CIE 1931 Plot"));
    }

    void EachEditChangesOnlyItsOwnField()
    {
        Dialog_->LoadForm();
        Dialog_->YCaptionEdit->clear();
        // keyClicks types like a user. The clear() below, a change made by the program, must also
        // reach the field and leave an empty caption.
        QTest::keyClicks(Dialog_->YCaptionEdit, QStringLiteral("y"));
        QCOMPARE(Dialog_->Options().YCaption, QStringLiteral("y"));
        QCOMPARE(Dialog_->Options().XCaption, QStringLiteral("CIE X"));
        Dialog_->XCaptionEdit->clear();
        QCOMPARE(Dialog_->Options().XCaption, QString());
        QCOMPARE(Dialog_->Options().YCaption, QStringLiteral("y"));
        Dialog_->AxisColorBox->SetSelected(clBlue);
        emit Dialog_->AxisColorBox->Change();
        QCOMPARE(Dialog_->Options().AxisColor, clBlue);
        // The plot colour keeps its default red, which shows that the axis box wrote only the axis
        // colour.
        QCOMPARE(Dialog_->Options().PlotColor, clRed);
        // The label mode is the id of the checked button in LabelButtons, so button 0 sets mode 0.
        Dialog_->LabelButtons->button(0)->click();
        QCOMPARE(int(Dialog_->Options().LabelMode), 0);
    }

    void ResetShowsTheDefaultsAtOnce()
    {
        Dialog_->Options().Title = QStringLiteral("Other");
        Dialog_->Options().ShowTitle = true;
        Dialog_->Options().FullColor = true;
        Dialog_->Options().LabelMode = 0;
        Dialog_->Options().Font.Name = QStringLiteral("Liberation Serif");
        Dialog_->LoadForm();
        // Reset must restore the defaults at once in the options and in every control, without
        // reopening the dialog: title text, captions, title radio, fill boxes, label button 1 and
        // the font label.
        Dialog_->ResetBtn->click();
        QVERIFY(SameOptions(Dialog_->Options(), Defaults()));
        QCOMPARE(Dialog_->TitleEdit->text(), QStringLiteral("CIE 1931 Plot"));
        QCOMPARE(Dialog_->XCaptionEdit->text(), QStringLiteral("CIE X"));
        QCOMPARE(Dialog_->YCaptionEdit->text(), QStringLiteral("CIE Y"));
        QVERIFY(Dialog_->HideTitleButton->isChecked());
        QVERIFY(!Dialog_->FullColorBox->isChecked());
        QVERIFY(!Dialog_->GamutBox->isChecked());
        QCOMPARE(Dialog_->LabelButtons->checkedId(), 1);
        QCOMPARE(Dialog_->FontLabel->text(), QStringLiteral("Font: Arial"));
    }

    // Each box shows and edits its own switch; all are off by default and after Reset.
    void LociBoxesEditTheirOwnSwitch()
    {
        QVERIFY(!Dialog_->Options().PlanckianLocus && !Dialog_->Options().DaylightLocus
                && !Dialog_->Options().WavelengthLabels);
        Dialog_->Options().DaylightLocus = true;
        Dialog_->LoadForm();
        QVERIFY(!Dialog_->PlanckianBox->isChecked());
        QVERIFY(Dialog_->DaylightBox->isChecked());
        QVERIFY(!Dialog_->WavelengthBox->isChecked());
        QCOMPARE(Dialog_->LociGroup->title(), QStringLiteral("Loci"));

        Dialog_->PlanckianBox->click();
        QVERIFY(Dialog_->Options().PlanckianLocus && Dialog_->Options().DaylightLocus
                && !Dialog_->Options().WavelengthLabels);
        // Unchecking Daylight and checking Wavelength after Planckian shows that each box toggles
        // only its own switch.
        Dialog_->DaylightBox->click();
        Dialog_->WavelengthBox->click();
        QVERIFY(Dialog_->Options().PlanckianLocus && !Dialog_->Options().DaylightLocus
                && Dialog_->Options().WavelengthLabels);

        Dialog_->ResetBtn->click();
        QVERIFY(!Dialog_->Options().PlanckianLocus && !Dialog_->Options().DaylightLocus
                && !Dialog_->Options().WavelengthLabels);
        QVERIFY(!Dialog_->PlanckianBox->isChecked() && !Dialog_->WavelengthBox->isChecked());
    }

    void CancelReturnsNothingAndOkTheEditedOptions_data()
    {
        // Three ways to close without OK, each expected to make Run return nothing.
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
    }

    void CancelReturnsNothingAndOkTheEditedOptions()
    {
        QFETCH(int, how);
        Dialog_->Options().LabelMode = 2;
        const TPlotOptions opened = Dialog_->Options();
        // The edits run while the dialog is modal. FullColor is already set at that point, so the
        // controls write into the live options, yet closing without OK must discard them.
        WhenModal([&](QWidget*) {
            Dialog_->FullColorBox->click();
            Dialog_->XCaptionEdit->setText(QStringLiteral("typed"));
            Dialog_->BackColorBox->SetSelected(clWhite);
            emit Dialog_->BackColorBox->Change();
            Dialog_->LabelButtons->button(0)->click();
            Dialog_->ShowTitleButton->click();
            Dialog_->PlanckianBox->click();
            QVERIFY(Dialog_->Options().FullColor); // applied at once while open
            if (how == 0)
                Dialog_->CancelButton->click();
            else if (how == 1)
                QTest::keyClick(Dialog_->XCaptionEdit, Qt::Key_Escape);
            else
                Dialog_->close();
        });
        // An empty optional means the dialog was closed without OK.
        QVERIFY(!Dialog_->Run(opened));

        bool shownChecked = true;
        // The second Run reopens with the same options. Its FullColor box must show unchecked, so
        // the cancelled click was not kept. One click followed by OK must then return the opened
        // options with only FullColor changed.
        WhenModal([&](QWidget*) {
            shownChecked = Dialog_->FullColorBox->isChecked();
            Dialog_->FullColorBox->click();
            Dialog_->OkButton->click();
        });
        const std::optional<TPlotOptions> accepted = Dialog_->Run(opened);
        QVERIFY(!shownChecked); // the cancelled edit is not shown either
        QVERIFY(accepted);
        TPlotOptions expected = opened;
        expected.FullColor = true;
        QVERIFY(SameOptions(*accepted, expected));
    }

    void FontDialogOffersFourToFourteenPoints()
    {
        Dialog_->LoadForm();
        int minSize = 0, maxSize = 0;
        QWidget* shown = nullptr;
        WhenModal([&](QWidget* modal) {
            shown = modal;
            minSize = Dialog_->FontDialog->SizeBox->minimum();
            maxSize = Dialog_->FontDialog->SizeBox->maximum();
            // 20 lies above the box's maximum, so the spin box keeps 14, and 14 is what lands in
            // Font.Size.
            Dialog_->FontDialog->SizeBox->setValue(20); // clamped to 14
            Dialog_->FontDialog->ItalicBox->setChecked(true);
            Dialog_->FontDialog->FaceBox->setCurrentText(QStringLiteral("Liberation Serif"));
            Dialog_->FontDialog->accept();
        });
        Dialog_->FontButton->click();
        // The modal window seen must be the dialog's own font dialog, not some other window.
        QCOMPARE(shown, static_cast<QWidget*>(Dialog_->FontDialog));
        QCOMPARE(minSize, 4);
        QCOMPARE(maxSize, 14);
        QCOMPARE(Dialog_->Options().Font.Size, 14);
        QVERIFY(Dialog_->Options().Font.Italic);
        // Bold and red were not touched in the font dialog, so they come from the default font,
        // carried through unchanged.
        QVERIFY(Dialog_->Options().Font.Bold);
        QCOMPARE(Dialog_->Options().Font.Color, clRed);
        QCOMPARE(Dialog_->Options().Font.Name, QStringLiteral("Liberation Serif"));
        QCOMPARE(Dialog_->FontLabel->text(), QStringLiteral("Font: Liberation Serif"));
    }

    void CancelledFontDialogChangesNothing()
    {
        Dialog_->LoadForm();
        const TFont before = Dialog_->Options().Font;
        WhenModal([&](QWidget*) {
            Dialog_->FontDialog->SizeBox->setValue(12);
            // reject discards the size 12 set in the font dialog, so neither the font nor its
            // label may change.
            Dialog_->FontDialog->reject();
        });
        Dialog_->FontButton->click();
        QCOMPARE(Dialog_->Options().Font, before);
        QCOMPARE(Dialog_->FontLabel->text(), QStringLiteral("Font: Arial"));
    }

    void ColorBoxOffersNamedColoursAndACustomOne()
    {
        TColorBox box;
        // One custom entry plus the named colours; the names are expected to sit after index 0.
        QCOMPARE(box.count(), 1 + 16 + 4);
        QCOMPARE(box.itemText(TColorBox::CustomIndex), QStringLiteral("Custom..."));
        QVERIFY(box.findText(QStringLiteral("Fuchsia")) > 0);
        QVERIFY(box.findText(QStringLiteral("Money Green")) > 0);

        box.SetSelected(clGreen);
        QCOMPARE(box.currentText(), QStringLiteral("Green"));
        QSignalSpy changes(&box, &TColorBox::Change);

        TColor offered = 0;
        // PickColor is replaced so the test decides the outcome: it receives the current colour,
        // and returning nullopt means the pick was cancelled.
        box.PickColor = [&](TColor current) -> std::optional<TColor> {
            offered = current;
            return std::nullopt;
        };
        // setCurrentIndex moves to the custom entry without emitting activated, so activated is
        // emitted by hand as if a user had chosen the entry.
        box.setCurrentIndex(TColorBox::CustomIndex);
        emit box.activated(TColorBox::CustomIndex);
        QCOMPARE(offered, clGreen);
        QCOMPARE(changes.count(), 0);
        // A cancelled pick emits no Change and leaves the previous selection, green, in place.
        QCOMPARE(box.Selected(), clGreen); // cancelled: the old choice stands

        box.PickColor = [](TColor) -> std::optional<TColor> { return RGBColor(1, 2, 3); };
        box.setCurrentIndex(TColorBox::CustomIndex);
        emit box.activated(TColorBox::CustomIndex);
        QCOMPARE(changes.count(), 1);
        // An accepted pick emits Change once and becomes the selection.
        QCOMPARE(box.Selected(), RGBColor(1, 2, 3));

        // A colour that matches a named entry selects that name, and showing it emits no Change.
        box.SetSelected(RGBColor(0xA6, 0xCA, 0xF0));
        QCOMPARE(box.currentText(), QStringLiteral("Sky Blue"));
        QCOMPARE(changes.count(), 1); // showing a colour is no choice
    }
};

QTEST_MAIN(POptionsTest)
#include "OptionsDialog_uitest.moc"
