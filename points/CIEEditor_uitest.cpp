/*
 * Drives a TCIEEditor with Qt Test against the shared point state (NewCie, CieList, CieCount,
 * CurrentCie, ModifyMode), which each test sets before the dialog loads it. Some tests call
 * Execute and pass WhenModal a callback that inspects the running dialog and closes it itself.
 * Others load and show the dialog without a modal loop through ShowModeless, so that real focus
 * moves fire the field exits. Each test gets a fresh editor from init, whose constructor resets
 * the list and NewCie, and cleanup deletes it. The checks cover when choices and typed texts reach
 * the edited record, how the counter switches points, and which ways out restore the points.
 */
#include "cie/CIERoutines.h"
#include "cie/ColorimetryText.h"
#include "options/ColorBox.h"
#include "points/CIEEditor.h"
#include "points/CieNumber.h"
#include "points/ciedata.h"
#include "scene/CurrentScene.h"
#include "tests/UiTestUtil.h"
#include "ui/ChromaticityPanel.h"

#include <QLocale>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolTip>

#include <limits>

class CIEEditorTest : public QObject {
    Q_OBJECT

    TCIEEditor* Editor_ = nullptr;

    // A point with one fixed symbol (shape 2, blue, size 4, unfilled), so a test can compare the
    // fields against these values after a cancel.
    static TCieData Point(float x, float y, const QString& label)
    {
        TCieData p;
        p.X = x;
        p.Y = y;
        p.Label = label;
        p.Shape = 2;
        p.Color = clBlue;
        p.Size = 4;
        p.Filled = false;
        return p;
    }

    // A list of three points, the editor in modify mode on the last one and
    // shown, so that focus moves work as the user makes them.
    void OpenOnThreePoints()
    {
        // 0.3127 is finer than the three-digit display "0.310", which is what
        // UnchangedTextKeepsAFinerValue relies on.
        const float xs[3] = {0.1f, 0.2f, 0.3127f};
        const float ys[3] = {0.2f, 0.4f, 0.6f};
        for (int i = 0; i < 3; ++i) {
            NewCie = Point(xs[i], ys[i], QStringLiteral("P%1").arg(i + 1));
            AppendNewCie();
        }
        // Point 1 gets size 6 while the others keep 4, so LoadingWritesNothing can tell which
        // record the fields show.
        CieList[1].Size = 6;
        ModifyMode = true;
        // List positions start at 1 (CieList[3] is the third point), so CurrentCie = CieCount
        // selects the last point.
        CurrentCie = CieCount;
        ShowModeless();
    }

    // Loads as Execute does, but shows the dialog without a modal loop.
    void ShowModeless()
    {
        Editor_->LoadDataInEditor(TCIEEditor::EditedRecord());
        // Keeps the counter's signals quiet while its range and value are set, so that setting
        // them is not taken as a switch to another point.
        const QSignalBlocker blocker(Editor_->NEdit);
        // With an empty list the range is 0 to 0, so the counter shows 0. Otherwise it runs from 1
        // to CieCount.
        Editor_->NEdit->setRange(std::min(1, CieCount), CieCount);
        Editor_->NEdit->setValue(CurrentCie);
        Editor_->NEdit->setEnabled(ModifyMode && CieCount > 1);
        Editor_->show();
        QVERIFY(QTest::qWaitForWindowActive(Editor_));
        // The focus starts in X, so a later move elsewhere triggers the exit handler for X.
        Editor_->CieXEdit->setFocus();
    }

    // Replaces the whole text. Nothing is stored until the focus leaves the field.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

private slots:
    void init()
    {
        Editor_ = new TCIEEditor; // also puts the list and NewCie at their start values
    }

    void cleanup()
    {
        delete Editor_;
        Editor_ = nullptr;
    }

    // In add mode with no points, the fields show NewCie's start values, and Cancel returns false
    // without appending anything.
    void AddModeOnAnEmptyListShowsNewCie()
    {
        ModifyMode = false;
        CurrentCie = CieCount;
        QStringList texts;
        TColor color = 0;
        int size = 0, counter = -1;
        bool filled = false, counterEnabled = true;
        WhenModal([&](QWidget*) {
            texts << Editor_->CieXEdit->text() << Editor_->CieYEdit->text() << Editor_->CieLabelEdit->text()
                  << Editor_->ShapeChoice->currentText();
            color = Editor_->ColorChoice->Selected();
            size = Editor_->SizeEdit->value();
            filled = Editor_->FillBox->isChecked();
            counter = Editor_->NEdit->value();
            counterEnabled = Editor_->NEdit->isEnabled();
            Editor_->CancelBtn->click();
        });
        QVERIFY(!Editor_->Execute());
        QCOMPARE(texts, (QStringList{"0.310", "0.680", "Sample", "Circle"}));
        QCOMPARE(color, clRed);
        QCOMPARE(size, 2);
        QVERIFY(filled);
        // min(1, 0) makes the range 0 to 0, so the counter reads 0 and stays disabled.
        QCOMPARE(counter, 0);
        QVERIFY(!counterEnabled);
        QCOMPARE(CieCount, 0);
    }

    // With one point the counter is disabled and shows 1. After a second append it is enabled and
    // shows 2.
    void ModifyModeCounterIsEnabledOnlyForMoreThanOnePoint()
    {
        AppendNewCie();
        ModifyMode = true;
        CurrentCie = CieCount;
        bool enabled = true;
        int shown = -1;
        WhenModal([&](QWidget*) {
            enabled = Editor_->NEdit->isEnabled();
            shown = Editor_->NEdit->value();
            Editor_->OKBtn->click();
        });
        QVERIFY(Editor_->Execute());
        QVERIFY(!enabled);
        QCOMPARE(shown, 1);

        AppendNewCie();
        CurrentCie = CieCount;
        WhenModal([&](QWidget*) {
            enabled = Editor_->NEdit->isEnabled();
            shown = Editor_->NEdit->value();
            Editor_->CancelBtn->click();
        });
        QVERIFY(!Editor_->Execute());
        QVERIFY(enabled);
        QCOMPARE(shown, 2);
    }

    void ChoicesApplyAtOnceAndCancelPutsThemBack()
    {
        OpenOnThreePoints();
        Editor_->ColorChoice->setCurrentIndex(Editor_->ColorChoice->findText(QStringLiteral("Lime")));
        // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so
        // the test emits it by hand to reach the handler.
        emit Editor_->ColorChoice->activated(Editor_->ColorChoice->currentIndex());
        Editor_->ShapeChoice->setCurrentIndex(5);
        emit Editor_->ShapeChoice->activated(5);
        Editor_->SizeEdit->setValue(7);
        Editor_->FillBox->click();
        QCOMPARE(CieList[3].Color, RGBColor(0, 255, 0));
        // Shape stores the list index plus one: index 5 becomes shape 6.
        QCOMPARE(int(CieList[3].Shape), 6);
        QCOMPARE(int(CieList[3].Size), 7);
        QVERIFY(CieList[3].Filled);
        QCOMPARE(int(CieList[2].Shape), 2); // the others are untouched
        QCOMPARE(int(NewCie.Shape), 2);
        // In modify mode reject restores the edited point to its values from when the dialog
        // opened.
        Editor_->reject();
        QCOMPARE(CieList[3].Color, clBlue);
        QCOMPARE(int(CieList[3].Shape), 2);
        QCOMPARE(int(CieList[3].Size), 4);
        QVERIFY(!CieList[3].Filled);
    }

    void EveryWayOutButOkPutsThePointsBack_data()
    {
        // The column how selects the way out: 0 Cancel, 1 Esc, 2 close box, 3 OK.
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("OK") << 3;
    }

    // Two points edited through the counter, then the dialog closed.
    void EveryWayOutButOkPutsThePointsBack()
    {
        QFETCH(int, how);
        for (int i = 1; i <= 3; ++i) {
            // This gives x values of 0.1, 0.2 and 0.3 for P1 to P3, all with y 0.2.
            NewCie = Point(0.1f * i, 0.2f, QStringLiteral("P%1").arg(i));
            AppendNewCie();
        }
        ModifyMode = true;
        CurrentCie = CieCount;
        WhenModal([&](QWidget*) {
            Editor_->ShapeChoice->setCurrentIndex(5);
            emit Editor_->ShapeChoice->activated(5);
            // The label and shape go to point 3. stepDown then applies the typed label and
            // switches to point 2, and the fill and the X text go to point 2.
            Type(Editor_->CieLabelEdit, QStringLiteral("Third"));
            Editor_->NEdit->stepDown();
            Editor_->FillBox->click();
            Type(Editor_->CieXEdit, QStringLiteral("0.5"));
            // Moving on to Y is what stores the typed 0.5 in point 2, before any way out is taken.
            Editor_->CieYEdit->setFocus();
            QCOMPARE(CieList[2].X, 0.5f);
            if (how == 0)
                Editor_->CancelBtn->click();
            else if (how == 1)
                QTest::keyClick(Editor_->CieYEdit, Qt::Key_Escape);
            else if (how == 2)
                Editor_->close();
            else
                Editor_->OKBtn->click();
        });
        // Only OK makes Execute return true. The list keeps its three points either way.
        QCOMPARE(Editor_->Execute(), how == 3);
        QCOMPARE(CieCount, 3);
        if (how == 3) {
            QCOMPARE(int(CieList[3].Shape), 6);
            QCOMPARE(CieList[3].Label, QStringLiteral("Third"));
            QVERIFY(CieList[2].Filled);
            QCOMPARE(CieList[2].X, 0.5f);
            // After OK the current point stays the one the counter switched to.
            QCOMPARE(CurrentCie, 2);
            return;
        }
        for (int i = 1; i <= 3; ++i) {
            const TCieData expected = Point(0.1f * i, 0.2f, QStringLiteral("P%1").arg(i));
            QCOMPARE(CieList[i].X, expected.X);
            QCOMPARE(CieList[i].Label, expected.Label);
            QCOMPARE(int(CieList[i].Shape), int(expected.Shape));
            QCOMPARE(CieList[i].Filled, expected.Filled);
        }
        // Any way out but OK puts CurrentCie back to the point the dialog opened on.
        QCOMPARE(CurrentCie, 3);
    }

    // In add mode the label reaches NewCie only when the focus leaves its field, and a cancel
    // keeps it.
    void LabelAppliesWhenTheFocusMovesOn()
    {
        ModifyMode = false;
        CurrentCie = CieCount;
        ShowModeless();
        Type(Editor_->CieLabelEdit, QStringLiteral("Lamp"));
        QCOMPARE(NewCie.Label, QStringLiteral("Sample"));
        Editor_->CieYEdit->setFocus();
        QCOMPARE(NewCie.Label, QStringLiteral("Lamp"));
        Editor_->reject(); // Cancel keeps it: the next Add starts from it
        QCOMPARE(NewCie.Label, QStringLiteral("Lamp"));
    }

    // The ten-character limit applies to typing. A longer label loaded into the field is shown
    // whole, and leaving the field stores it unchanged.
    void LabelTypingStopsAtTenCharactersButALongLabelSurvives()
    {
        ModifyMode = false;
        NewCie.Label = QStringLiteral("a-very-long-spectrum-name");
        ShowModeless();
        Editor_->CieLabelEdit->setFocus();
        // Puts the cursor at the end without a selection, so the keystrokes would append and the
        // length limit refuses them.
        Editor_->CieLabelEdit->end(false);
        QTest::keyClicks(Editor_->CieLabelEdit, QStringLiteral("xyz"));
        QCOMPARE(Editor_->CieLabelEdit->text(), QStringLiteral("a-very-long-spectrum-name"));
        Editor_->CieXEdit->setFocus();
        QCOMPARE(NewCie.Label, QStringLiteral("a-very-long-spectrum-name"));

        NewCie.Label = QStringLiteral("Sample");
        // Reloads a short label so that the typing limit itself can be seen.
        Editor_->LoadDataInEditor(NewCie);
        Type(Editor_->CieLabelEdit, QStringLiteral("0123456789abc"));
        QCOMPARE(Editor_->CieLabelEdit->text(), QStringLiteral("0123456789"));
    }

    void ChangedNumberIsStoredAsAFloat()
    {
        ModifyMode = false;
        ShowModeless();
        // "45e-2" (0.45) is within the field's grammar. -1.5 is stored even though it lies outside
        // 0 to 1.
        Type(Editor_->CieXEdit, QStringLiteral("45e-2"));
        Type(Editor_->CieYEdit, QStringLiteral("-1.5"));
        Editor_->CieLabelEdit->setFocus();
        QCOMPARE(NewCie.X, 0.45f);
        QCOMPARE(NewCie.Y, -1.5f);
    }

    void NumberTypingStopsAtFiveCharacters()
    {
        ModifyMode = false;
        ShowModeless();
        Type(Editor_->CieXEdit, QStringLiteral("0.123456"));
        // Numbers are limited to five characters, so "0.123456" stops at "0.123".
        QCOMPARE(Editor_->CieXEdit->text(), QStringLiteral("0.123"));
    }

    void InvalidNumberIsRefusedAndKeepsTheFocus_data()
    {
        const QString chromaticity = QStringLiteral("Enter a number between 0 and 1");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("trailing blank") << "0.3 " << chromaticity;
        QTest::newRow("comma") << "0,3" << chromaticity;
        // A text outside the float range gets the float-range message rather than the chromaticity
        // one.
        QTest::newRow("does not fit a float") << "9e99"
                                              << "Enter a number between -3.4e38 and 3.4e38";
        QTest::newRow("empty") << "" << chromaticity;
    }

    // Refused, the field keeps the focus and says why beside it until a
    // number is taken.
    void InvalidNumberIsRefusedAndKeepsTheFocus()
    {
        QFETCH(QString, text);
        QFETCH(QString, why);
        ModifyMode = false;
        ShowModeless();
        Editor_->CieXEdit->setFocus();
        Editor_->CieXEdit->selectAll();
        // Delete clears the selected text, so the empty row leaves the field empty.
        QTest::keyClick(Editor_->CieXEdit, Qt::Key_Delete);
        QTest::keyClicks(Editor_->CieXEdit, text);
        QCOMPARE(Editor_->CieXEdit->text(), text);
        Editor_->CieYEdit->setFocus();
        // 0.31 is NewCie's start X, untouched by the refused text.
        QCOMPARE(NewCie.X, 0.31f);
        QCOMPARE(QApplication::focusWidget(), Editor_->CieXEdit);
        QCOMPARE(Editor_->CieXEdit->toolTip(), why);
        // Waits for the tooltip, which need not be visible at once.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), why);

        // A valid number is stored, clears the tooltip and hides it.
        Type(Editor_->CieXEdit, QStringLiteral("0.4"));
        Editor_->CieYEdit->setFocus();
        QCOMPARE(NewCie.X, 0.4f);
        QVERIFY(Editor_->CieXEdit->toolTip().isEmpty());
        QVERIFY(!QToolTip::isVisible());
    }

    void UnchangedTextKeepsAFinerValue()
    {
        OpenOnThreePoints();
        // The record holds 0.3127 while the field shows it rounded to two significant digits.
        QCOMPARE(Editor_->CieXEdit->text(), QStringLiteral("0.310"));
        Editor_->CieYEdit->setFocus(); // through X without typing
        Editor_->CieLabelEdit->setFocus(); // and through Y
        QCOMPARE(CieList[3].X, 0.3127f);
        QCOMPARE(CieList[3].Y, 0.6f);

        // Switching with the counter also stores only texts that changed, so point 3 keeps 0.3127.
        Editor_->NEdit->stepDown(); // the counter switch applies only changed texts too
        QCOMPARE(CurrentCie, 2);
        QCOMPARE(CieList[3].X, 0.3127f);
    }

    // The values follow the typed x and y, and the record's finer value where a
    // field is untouched; typing stores nothing.
    void ValuesFollowTheTypedNumbers()
    {
        // The panel needs an observer to compute its values. The 1931 functions are loaded here,
        // and the observer is reset at the end of the test.
        CurrentScene().Observer = LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
        // Builds the expected CCT text through the same routines and white point E, rounded to
        // whole kelvin and followed by " K".
        const auto cct = [](float x, float y) {
            return FixedText(DescribeChromaticity(LoadedColorimetry(CurrentScene().Observer), x, y, TWhitePoint::E)
                                 .Cct.Kelvin,
                             0)
                + QStringLiteral(" K");
        };
        NewCie = Point(0.3127f, 0.329f, QStringLiteral("D65"));
        ModifyMode = false;
        CurrentCie = 0;
        ShowModeless();
        QCOMPARE(Editor_->CieXEdit->text(), QStringLiteral("0.310"));
        // 6504 K comes from the record's 0.3127 and 0.329, not from the displayed 0.310.
        QCOMPARE(Editor_->ValuesPanel->CctValue->text(), QStringLiteral("6504 K"));
        // The panel writes the user's decimal separator.
        QCOMPARE(Editor_->ValuesPanel->UValue->text(), QStringLiteral("0.1978").replace(u'.', QLocale().decimalPoint()));

        // The panel follows the text while it is typed. Y is still the record's 0.329.
        Type(Editor_->CieXEdit, QStringLiteral("0.45"));
        QCOMPARE(Editor_->ValuesPanel->CctValue->text(), cct(0.45f, 0.329f));
        Type(Editor_->CieYEdit, QStringLiteral("0.41"));
        QCOMPARE(Editor_->ValuesPanel->CctValue->text(), cct(0.45f, 0.41f));
        QVERIFY(Editor_->ValuesPanel->DominantValue->text().endsWith(QStringLiteral(" nm")));
        // Focusing Y ended the X edit and stored 0.45. Y has not been left yet, so it is still
        // 0.329.
        QCOMPARE(NewCie.X, 0.45f); // applied when the focus moved on to Y
        QCOMPARE(NewCie.Y, 0.329f);

        Type(Editor_->CieYEdit, QStringLiteral("0.4x"));
        // While a text is no number, the panel shows an em dash.
        QCOMPARE(Editor_->ValuesPanel->CctValue->text(), QStringLiteral("\u2014"));
        QCOMPARE(Editor_->ValuesPanel->UValue->text(), QStringLiteral("\u2014"));
        CurrentScene().Observer = nullptr;
    }

    void CounterSwitchAppliesTheTextsThenShowsTheOtherPoint()
    {
        OpenOnThreePoints();
        QVERIFY(Editor_->NEdit->isEnabled());
        QCOMPARE(Editor_->NEdit->value(), 3);
        Editor_->CieXEdit->setFocus();
        Editor_->CieXEdit->selectAll();
        QTest::keyClicks(Editor_->CieXEdit, QStringLiteral("0.5"));
        // setText without focus: the counter switch still applies this label to point 3.
        Editor_->CieLabelEdit->setText(QStringLiteral("Third"));
        Editor_->NEdit->stepDown();
        QCOMPARE(CurrentCie, 2);
        QCOMPARE(CieList[3].X, 0.5f);
        QCOMPARE(CieList[3].Label, QStringLiteral("Third"));
        QCOMPARE(Editor_->CieLabelEdit->text(), QStringLiteral("P2"));
        // After the switch, the fields show point 2's 0.2 and 0.4 as "0.200" and "0.400".
        QCOMPARE(Editor_->CieXEdit->text(), QStringLiteral("0.200"));
        QCOMPARE(Editor_->CieYEdit->text(), QStringLiteral("0.400"));
        // Choices now go to point 2.
        Editor_->FillBox->click();
        QVERIFY(CieList[2].Filled);
        QVERIFY(!CieList[3].Filled);
    }

    void CounterSwitchDropsAnInvalidNumber()
    {
        OpenOnThreePoints();
        Editor_->CieYEdit->setFocus();
        Editor_->CieYEdit->selectAll();
        // "x" is no number. The switch drops it without a refusal and loads point 2's values.
        QTest::keyClicks(Editor_->CieYEdit, QStringLiteral("x"));
        Editor_->NEdit->stepDown();
        QCOMPARE(CurrentCie, 2);
        QCOMPARE(CieList[3].Y, 0.6f);
        QCOMPARE(Editor_->CieYEdit->text(), QStringLiteral("0.400"));
    }

    void OkTakesTheTextBeingEdited()
    {
        ModifyMode = false;
        ShowModeless();
        Type(Editor_->CieXEdit, QStringLiteral("0.2"));
        // Return presses the default OK button, and accept stores the X still being edited before
        // closing.
        QTest::keyClick(Editor_->CieXEdit, Qt::Key_Return);
        QVERIFY(!Editor_->isVisible());
        QCOMPARE(Editor_->result(), int(QDialog::Accepted));
        QCOMPARE(NewCie.X, 0.2f);
    }

    void OkWithAnInvalidNumberStaysOpen()
    {
        ModifyMode = false;
        ShowModeless();
        // "1e" is refused, so OK leaves the dialog open, Y unchanged at 0.68, and the focus in Y.
        Type(Editor_->CieYEdit, QStringLiteral("1e"));
        QTest::keyClick(Editor_->CieYEdit, Qt::Key_Return);
        QVERIFY(Editor_->isVisible());
        QCOMPARE(NewCie.Y, 0.68f);
        QCOMPARE(QApplication::focusWidget(), Editor_->CieYEdit);
        // Closes the dialog, which is still open after the refusal.
        Editor_->reject();
    }

    void EscapeCancelsWithoutTakingTheText()
    {
        ModifyMode = false;
        ShowModeless();
        Type(Editor_->CieXEdit, QStringLiteral("0.2"));
        // Esc rejects the dialog without applying the typed 0.2.
        QTest::keyClick(Editor_->CieXEdit, Qt::Key_Escape);
        QVERIFY(!Editor_->isVisible());
        QCOMPARE(Editor_->result(), int(QDialog::Rejected));
        QCOMPARE(NewCie.X, 0.31f);
    }

    void LoadingWritesNothing()
    {
        OpenOnThreePoints();
        // Filling the fields from another record must not reach the edited point 3 through the
        // change handlers.
        Editor_->LoadDataInEditor(CieList[1]); // shows size 6 while point 3 is edited
        QCOMPARE(Editor_->SizeEdit->value(), 6);
        QCOMPARE(int(CieList[3].Size), 4);
        QCOMPARE(CieList[3].Label, QStringLiteral("P3"));
    }
};

QTEST_MAIN(CIEEditorTest)
#include "CIEEditor_uitest.moc"
