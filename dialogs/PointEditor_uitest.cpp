/*
 * Drives the point editor through Qt Test, checking that choices and typed texts reach the edited
 * copy and that only OK hands that copy back. Each test gets a fresh editor from init and opens it
 * either modally through Run, acting inside the loop with WhenModal, or modelessly through
 * ShowModeless, so that plain setFocus calls leave a field and fire its exit handler. State()
 * chooses what the checks read: the editor's own copy while it is open, else Edit_, which after
 * Run holds what OK returned. Typed numbers and labels are applied only when the focus leaves
 * their field, so most tests move the focus before they check a stored value.
 */
#include "base/CieNumber.h"
#include "cie/CIERoutines.h"
#include "cie/ColorimetryText.h"
#include "dialogs/PointEditor.h"
#include "scene/CiePoints.h"
#include "tests/UiTestUtil.h"
#include "ui/ChromaticityPanel.h"
#include "ui/ColorBox.h"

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

    TPointEditor* Editor_ = nullptr;
    TPointEdit Edit_; // what the editor opens on, and after Run what it handed back
    bool Open_ = false; // the editor holds the value: shown, or running

    // The value being edited while the editor is open, else the one it opens on.
    TPointEdit& State() { return Open_ ? Editor_->Edit() : Edit_; }

    // Appends Next and makes it the current point; the lists here are read from index 1 up to
    // Count, so after the first append Current is 1 and List[1] is that point.
    void AppendNext()
    {
        State().Points.Append(State().Next);
        State().Current = State().Points.Count;
    }

    // Runs the editor modally as the window does, taking what OK hands back.
    bool Run()
    {
        // Open_ is set before the loop so that State() inside a WhenModal callback reads the
        // editor's copy, and cleared after so that the checks read Edit_.
        Open_ = true;
        const std::optional<TPointEdit> result = Editor_->Run(Edit_);
        Open_ = false;
        // Only OK yields a value; on any other way out Edit_ keeps what the editor was opened on.
        if (result)
            Edit_ = *result;
        return bool(result);
    }

    // Every test point has the same symbol (shape 2, blue, size 4, unfilled), so a shape or fill
    // changed on one point differs from the others and from Next.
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
        const float xs[3] = {0.1f, 0.2f, 0.3127f};
        const float ys[3] = {0.2f, 0.4f, 0.6f};
        for (int i = 0; i < 3; ++i) {
            State().Next = Point(xs[i], ys[i], QStringLiteral("P%1").arg(i + 1));
            AppendNext();
        }
        // Point 2 gets its own size so that LoadingWritesNothing can tell which record the size
        // field shows.
        State().Points.List[1].Size = 6;
        State().Modify = true;
        State().Current = State().Points.Count;
        // Open_ is still false here, so the points were built in Edit_, which ShowModeless loads.
        ShowModeless();
    }

    // Loads as Execute does, but shows the dialog without a modal loop.
    void ShowModeless()
    {
        // Load comes before Open_ is set, because until then State() is Edit_, the value the
        // editor copies.
        Editor_->Load(Edit_);
        Open_ = true;
        Editor_->show();
        // A field's exit fires only when the focus moves within the active window, so the test
        // waits for activation before any focus move.
        QVERIFY(QTest::qWaitForWindowActive(Editor_));
        // Starting in the x field means the first setFocus elsewhere leaves x and runs its exit
        // handler.
        Editor_->CieXEdit->setFocus();
    }

    // Selects all first so the keys replace the field's text rather than add to it; nothing is
    // stored until the focus leaves the field.
    static void Type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

private slots:
    // A new editor and a default TPointEdit for every test, so no state carries from one test to
    // the next.
    void init()
    {
        Editor_ = new TPointEditor;
        Edit_ = TPointEdit{};
        Open_ = false;
    }

    void cleanup()
    {
        delete Editor_;
        Editor_ = nullptr;
    }

    // An empty list in add mode shows the defaults of StartCie, which TPointEdit gives Next, and a
    // counter of 0 that cannot be used.
    void AddModeOnAnEmptyListShowsNewCie()
    {
        State().Modify = false;
        State().Current = State().Points.Count;
        QStringList texts;
        TColor color = 0;
        int size = 0, counter = -1;
        bool filled = false, counterEnabled = true;
        // The callback reads the widgets while the dialog is open and saves what it sees in
        // locals, because the checks run only after Cancel has ended the loop.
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
        // Cancel hands back nothing, so Run is false and the list in Edit_ still has no points.
        QVERIFY(!Run());
        QCOMPARE(texts, (QStringList{"0.31", "0.68", "Sample", "Circle"}));
        QCOMPARE(color, clRed);
        QCOMPARE(size, 2);
        QVERIFY(filled);
        QCOMPARE(counter, 0);
        QVERIFY(!counterEnabled);
        QCOMPARE(State().Points.Count, 0);
    }

    // With one point the counter shows 1 and is disabled; with two it shows 2 and is enabled.
    void ModifyModeCounterIsEnabledOnlyForMoreThanOnePoint()
    {
        AppendNext();
        State().Modify = true;
        State().Current = State().Points.Count;
        bool enabled = true;
        int shown = -1;
        WhenModal([&](QWidget*) {
            enabled = Editor_->NEdit->isEnabled();
            shown = Editor_->NEdit->value();
            Editor_->OKBtn->click();
        });
        // OK hands back the value, so Edit_ keeps the one-point list for the second half.
        QVERIFY(Run());
        QVERIFY(!enabled);
        QCOMPARE(shown, 1);

        // Open_ is false after Run, so this appends to Edit_, which the next Run opens on.
        AppendNext();
        State().Current = State().Points.Count;
        WhenModal([&](QWidget*) {
            enabled = Editor_->NEdit->isEnabled();
            shown = Editor_->NEdit->value();
            Editor_->CancelBtn->click();
        });
        QVERIFY(!Run());
        QVERIFY(enabled);
        QCOMPARE(shown, 2);
    }

    void ChoicesApplyAtOnceToTheEditedCopy()
    {
        OpenOnThreePoints();
        Editor_->ColorChoice->setCurrentIndex(Editor_->ColorChoice->findText(QStringLiteral("Lime")));
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
        // emits it itself to act as the user.
        emit Editor_->ColorChoice->activated(Editor_->ColorChoice->currentIndex());
        Editor_->ShapeChoice->setCurrentIndex(5);
        // List index 5 is stored as shape 6, as checked below.
        emit Editor_->ShapeChoice->activated(5);
        // setValue and click emit their change signals themselves, so no signal is sent by hand
        // for the size or the fill.
        Editor_->SizeEdit->setValue(7);
        Editor_->FillBox->click();
        QCOMPARE(State().Points.List[3].Color, RGBColor(0, 255, 0));
        QCOMPARE(int(State().Points.List[3].Shape), 6);
        QCOMPARE(int(State().Points.List[3].Size), 7);
        QVERIFY(State().Points.List[3].Filled);
        QCOMPARE(int(State().Points.List[2].Shape), 2); // the others are untouched
        QCOMPARE(int(State().Next.Shape), 2);
        // Rejecting leaves Edit_, the value the editor opened on, as it was.
        Editor_->reject();
        QCOMPARE(Edit_.Points.List[3].Color, clBlue); // what it opened on is untouched
    }

    void EveryWayOutButOkHandsBackNothing_data()
    {
        // how selects the way out: 0 Cancel, 1 Esc, 2 the close box, 3 OK.
        QTest::addColumn<int>("how");
        QTest::newRow("Cancel") << 0;
        QTest::newRow("Esc") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("OK") << 3;
    }

    // Two points edited through the counter, then the dialog closed.
    void EveryWayOutButOkHandsBackNothing()
    {
        QFETCH(int, how);
        // Three points at x 0.1, 0.2 and 0.3, all at y 0.2, named P1 to P3.
        for (int i = 1; i <= 3; ++i) {
            State().Next = Point(0.1f * i, 0.2f, QStringLiteral("P%1").arg(i));
            AppendNext();
        }
        State().Modify = true;
        State().Current = State().Points.Count;
        WhenModal([&](QWidget*) {
            // A field is left only when the focus moves within the active
            // dialog: on a loaded machine it may be shown before it is active.
            QVERIFY(QTest::qWaitForWindowActive(Editor_));
            Editor_->ShapeChoice->setCurrentIndex(5);
            emit Editor_->ShapeChoice->activated(5);
            // The shape and the label go to point 3; the label is applied by stepDown, which then
            // moves to point 2.
            Type(Editor_->CieLabelEdit, QStringLiteral("Third"));
            Editor_->NEdit->stepDown();
            // The fill and the x of 0.5 go to point 2; x is applied when the focus moves on to y.
            Editor_->FillBox->click();
            Type(Editor_->CieXEdit, QStringLiteral("0.5"));
            Editor_->CieYEdit->setFocus();
            // The editor's copy already holds the change here, so the rows differ only in whether
            // that copy is handed back.
            QCOMPARE(State().Points.List[2].X, 0.5f);
            if (how == 0)
                Editor_->CancelBtn->click();
            else if (how == 1)
                QTest::keyClick(Editor_->CieYEdit, Qt::Key_Escape);
            else if (how == 2)
                Editor_->close();
            else
                Editor_->OKBtn->click();
        });
        // Run returns true only for OK, and no way out adds or drops a point.
        QCOMPARE(Run(), how == 3);
        QCOMPARE(State().Points.Count, 3);
        // After OK the changes to both points are kept, and Current stays where the counter left
        // it.
        if (how == 3) {
            QCOMPARE(int(State().Points.List[3].Shape), 6);
            QCOMPARE(State().Points.List[3].Label, QStringLiteral("Third"));
            QVERIFY(State().Points.List[2].Filled);
            QCOMPARE(State().Points.List[2].X, 0.5f);
            QCOMPARE(State().Current, 2);
            return;
        }
        // Any other way out leaves every point as it was built and Current on the last point.
        for (int i = 1; i <= 3; ++i) {
            const TCieData expected = Point(0.1f * i, 0.2f, QStringLiteral("P%1").arg(i));
            QCOMPARE(State().Points.List[i].X, expected.X);
            QCOMPARE(State().Points.List[i].Label, expected.Label);
            QCOMPARE(int(State().Points.List[i].Shape), int(expected.Shape));
            QCOMPARE(State().Points.List[i].Filled, expected.Filled);
        }
        QCOMPARE(State().Current, 3);
    }

    void LabelAppliesWhenTheFocusMovesOn()
    {
        State().Modify = false;
        State().Current = State().Points.Count;
        ShowModeless();
        Type(Editor_->CieLabelEdit, QStringLiteral("Lamp"));
        // Typing alone stores nothing; the label is applied only when the focus leaves its field.
        QCOMPARE(State().Next.Label, QStringLiteral("Sample"));
        Editor_->CieYEdit->setFocus();
        QCOMPARE(State().Next.Label, QStringLiteral("Lamp"));
        Editor_->reject();
    }

    // The label field takes at most ten typed characters, yet a longer label that was loaded is
    // shown whole and stored unchanged.
    void LabelTypingStopsAtTenCharactersButALongLabelSurvives()
    {
        State().Modify = false;
        State().Next.Label = QStringLiteral("a-very-long-spectrum-name");
        ShowModeless();
        Editor_->CieLabelEdit->setFocus();
        // end(false) puts the cursor after the text without a selection, so the keys would be
        // added; all three are refused and the text stays as loaded.
        Editor_->CieLabelEdit->end(false);
        QTest::keyClicks(Editor_->CieLabelEdit, QStringLiteral("xyz"));
        QCOMPARE(Editor_->CieLabelEdit->text(), QStringLiteral("a-very-long-spectrum-name"));
        Editor_->CieXEdit->setFocus();
        QCOMPARE(State().Next.Label, QStringLiteral("a-very-long-spectrum-name"));

        State().Next.Label = QStringLiteral("Sample");
        // Loading a short label again, 13 typed characters keep only the first ten.
        Editor_->LoadDataInEditor(State().Next);
        Type(Editor_->CieLabelEdit, QStringLiteral("0123456789abc"));
        QCOMPARE(Editor_->CieLabelEdit->text(), QStringLiteral("0123456789"));
    }

    void ChangedNumberIsStoredAsAFloat()
    {
        State().Modify = false;
        ShowModeless();
        // An exponent form and a negative number are both taken; the stored values are compared as
        // floats.
        Type(Editor_->CieXEdit, QStringLiteral("45e-2"));
        Type(Editor_->CieYEdit, QStringLiteral("-1.5"));
        Editor_->CieLabelEdit->setFocus();
        QCOMPARE(State().Next.X, 0.45f);
        QCOMPARE(State().Next.Y, -1.5f);
    }

    // The guide's own example: 0.3127 typed is 0.3127 stored (five characters
    // were once the limit, and 0.312 went in silently), and the values
    // below follow: D65's 6504 K.
    void AnyLengthOfNumberIsTaken()
    {
        State().Modify = false;
        // An observer is needed for the panel to show a CCT.
        State().Observer = LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
        ShowModeless();
        Type(Editor_->CieXEdit, QStringLiteral("0.3127"));
        // A text with more digits than a float holds is rounded to the nearest float, here 0.329f.
        Type(Editor_->CieYEdit, QStringLiteral("0.32900000000000000001"));
        Editor_->CieLabelEdit->setFocus();
        QCOMPARE(State().Next.X, 0.3127f);
        QCOMPARE(State().Next.Y, 0.329f);
        QCOMPARE(Editor_->ValuesPanel->CctValue->text(), QStringLiteral("6504 K"));
        State().Observer = nullptr;
    }

    // Shown to six decimals; only a text the user changed is stored, so a
    // finer value survives passing through its field, and even typing its
    // shown text over it.
    void OnlyAChangedTextIsStored()
    {
        // Values with eight decimals, shown rounded to six.
        State().Next = Point(0.31271234f, 0.32902345f, QStringLiteral("fine"));
        State().Modify = false;
        ShowModeless();
        QCOMPARE(Editor_->CieXEdit->text(), QStringLiteral("0.312712"));
        QCOMPARE(Editor_->CieYEdit->text(), QStringLiteral("0.329023"));
        // Typing the very text already shown is no change, so x keeps its finer value.
        Type(Editor_->CieXEdit, QStringLiteral("0.312712"));
        Editor_->CieYEdit->setFocus();
        Editor_->CieLabelEdit->setFocus();
        QCOMPARE(State().Next.X, 0.31271234f);
        QCOMPARE(State().Next.Y, 0.32902345f);
        // A different text is stored, while y, untouched, keeps all its digits.
        Type(Editor_->CieXEdit, QStringLiteral("0.3127"));
        Editor_->CieLabelEdit->setFocus();
        QCOMPARE(State().Next.X, 0.3127f);
        QCOMPARE(State().Next.Y, 0.32902345f);
    }

    void InvalidNumberIsRefusedAndKeepsTheFocus_data()
    {
        const QString chromaticity = QStringLiteral("Enter a number from -3.4e38 to 3.4e38, such as 0.3127");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("trailing blank") << "0.3 " << chromaticity;
        QTest::newRow("comma") << "0,3" << chromaticity;
        // 9e99 is a valid number but lies beyond the float range given in the message.
        QTest::newRow("does not fit a float") << "9e99"
                                              << chromaticity;
        QTest::newRow("empty") << "" << chromaticity;
        QTest::newRow("lone point") << "." << chromaticity;
    }

    // Refused, the field keeps the focus and says why beside it until a
    // number is taken.
    void InvalidNumberIsRefusedAndKeepsTheFocus()
    {
        QFETCH(QString, text);
        QFETCH(QString, why);
        State().Modify = false;
        ShowModeless();
        Editor_->CieXEdit->setFocus();
        Editor_->CieXEdit->selectAll();
        // Delete clears the selected text, so the "empty" row really leaves the field empty;
        // typing an empty text would change nothing.
        QTest::keyClick(Editor_->CieXEdit, Qt::Key_Delete);
        QTest::keyClicks(Editor_->CieXEdit, text);
        QCOMPARE(Editor_->CieXEdit->text(), text);
        Editor_->CieYEdit->setFocus();
        // x keeps 0.31, StartCie's value, since the text was refused.
        QCOMPARE(State().Next.X, 0.31f);
        QCOMPARE(QApplication::focusWidget(), Editor_->CieXEdit);
        QCOMPARE(Editor_->CieXEdit->toolTip(), why);
        // The tooltip appears through the event loop, so QTRY_VERIFY waits for it.
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), why);

        // Once a number is taken, the tooltip text is cleared and the tooltip is hidden.
        Type(Editor_->CieXEdit, QStringLiteral("0.4"));
        Editor_->CieYEdit->setFocus();
        QCOMPARE(State().Next.X, 0.4f);
        QVERIFY(Editor_->CieXEdit->toolTip().isEmpty());
        QVERIFY(!QToolTip::isVisible());
    }

    void UnchangedTextKeepsAFinerValue()
    {
        OpenOnThreePoints();
        // The record is changed directly and then reloaded, so the field shows the six-decimal
        // text of a finer value.
        State().Points.List[3].X = 0.31271234f;
        Editor_->LoadDataInEditor(State().Points.List[3]);
        QCOMPARE(Editor_->CieXEdit->text(), QStringLiteral("0.312712"));
        Editor_->CieYEdit->setFocus(); // through X without typing
        Editor_->CieLabelEdit->setFocus(); // and through Y
        QCOMPARE(State().Points.List[3].X, 0.31271234f);
        QCOMPARE(State().Points.List[3].Y, 0.6f);

        // Moving to point 2 applies only texts that were changed, so point 3 keeps its finer x.
        Editor_->NEdit->stepDown(); // the counter switch applies only changed texts too
        QCOMPARE(State().Current, 2);
        QCOMPARE(State().Points.List[3].X, 0.31271234f);
    }

    // The values follow the typed x and y, and the record's finer value where a
    // field is untouched; typing stores nothing.
    void ValuesFollowTheTypedNumbers()
    {
        const TObserverPtr observer = LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
        // Works out the expected CCT text with the same routines and white point E, so the checks
        // follow those routines instead of a fixed number.
        const auto cct = [&observer](float x, float y) {
            return FixedText(DescribeChromaticity(LoadedColorimetry(observer), x, y, TWhitePoint::E)
                                 .Cct.Kelvin,
                             0)
                + QStringLiteral(" K");
        };
        State().Next = Point(0.3127f, 0.329f, QStringLiteral("D65"));
        State().Modify = false;
        State().Current = 0;
        State().Observer = observer;
        ShowModeless();
        QCOMPARE(Editor_->CieXEdit->text(), QStringLiteral("0.3127"));
        QCOMPARE(Editor_->ValuesPanel->CctValue->text(), QStringLiteral("6504 K"));
        // The panel writes the user's decimal separator.
        QCOMPARE(Editor_->ValuesPanel->UValue->text(), QStringLiteral("0.1978").replace(u'.', QLocale().decimalPoint()));

        // The panel follows each key at once: first the typed x with the record's y of 0.329.
        Type(Editor_->CieXEdit, QStringLiteral("0.45"));
        QCOMPARE(Editor_->ValuesPanel->CctValue->text(), cct(0.45f, 0.329f));
        Type(Editor_->CieYEdit, QStringLiteral("0.41"));
        QCOMPARE(Editor_->ValuesPanel->CctValue->text(), cct(0.45f, 0.41f));
        QVERIFY(Editor_->ValuesPanel->DominantValue->text().endsWith(QStringLiteral(" nm")));
        // x was applied when Type moved the focus to y, but y is still in its field and not yet
        // stored.
        QCOMPARE(State().Next.X, 0.45f); // applied when the focus moved on to Y
        QCOMPARE(State().Next.Y, 0.329f);

        // While a text is no number the panel shows dashes.
        Type(Editor_->CieYEdit, QStringLiteral("0.4x"));
        QCOMPARE(Editor_->ValuesPanel->CctValue->text(), QStringLiteral("\u2014"));
        QCOMPARE(Editor_->ValuesPanel->UValue->text(), QStringLiteral("\u2014"));
        State().Observer = nullptr;
    }

    void CounterSwitchAppliesTheTextsThenShowsTheOtherPoint()
    {
        OpenOnThreePoints();
        QVERIFY(Editor_->NEdit->isEnabled());
        QCOMPARE(Editor_->NEdit->value(), 3);
        Editor_->CieXEdit->setFocus();
        Editor_->CieXEdit->selectAll();
        // Both texts are only typed or set, and no focus move applies them.
        QTest::keyClicks(Editor_->CieXEdit, QStringLiteral("0.5"));
        Editor_->CieLabelEdit->setText(QStringLiteral("Third"));
        // stepDown applies both to point 3 before it shows point 2.
        Editor_->NEdit->stepDown();
        QCOMPARE(State().Current, 2);
        QCOMPARE(State().Points.List[3].X, 0.5f);
        QCOMPARE(State().Points.List[3].Label, QStringLiteral("Third"));
        QCOMPARE(Editor_->CieLabelEdit->text(), QStringLiteral("P2"));
        QCOMPARE(Editor_->CieXEdit->text(), QStringLiteral("0.2"));
        QCOMPARE(Editor_->CieYEdit->text(), QStringLiteral("0.4"));
        // Choices now go to point 2.
        Editor_->FillBox->click();
        QVERIFY(State().Points.List[2].Filled);
        QVERIFY(!State().Points.List[3].Filled);
    }

    // On a counter switch an invalid number is dropped, not refused: point 3 keeps 0.6 and the
    // field shows point 2's y.
    void CounterSwitchDropsAnInvalidNumber()
    {
        OpenOnThreePoints();
        Editor_->CieYEdit->setFocus();
        Editor_->CieYEdit->selectAll();
        QTest::keyClicks(Editor_->CieYEdit, QStringLiteral("x"));
        Editor_->NEdit->stepDown();
        QCOMPARE(State().Current, 2);
        QCOMPARE(State().Points.List[3].Y, 0.6f);
        QCOMPARE(Editor_->CieYEdit->text(), QStringLiteral("0.4"));
    }

    void OkTakesTheTextBeingEdited()
    {
        State().Modify = false;
        ShowModeless();
        Type(Editor_->CieXEdit, QStringLiteral("0.2"));
        // Return presses the default button; accept takes the typed text before closing.
        QTest::keyClick(Editor_->CieXEdit, Qt::Key_Return);
        QVERIFY(!Editor_->isVisible());
        QCOMPARE(Editor_->result(), int(QDialog::Accepted));
        QCOMPARE(State().Next.X, 0.2f);
    }

    void OkWithAnInvalidNumberStaysOpen()
    {
        State().Modify = false;
        ShowModeless();
        // "1e", an exponent with no digits, is refused, so the dialog stays open and y keeps
        // StartCie's 0.68.
        Type(Editor_->CieYEdit, QStringLiteral("1e"));
        QTest::keyClick(Editor_->CieYEdit, Qt::Key_Return);
        QVERIFY(Editor_->isVisible());
        QCOMPARE(State().Next.Y, 0.68f);
        QCOMPARE(QApplication::focusWidget(), Editor_->CieYEdit);
        Editor_->reject();
    }

    void EscapeCancelsWithoutTakingTheText()
    {
        State().Modify = false;
        ShowModeless();
        Type(Editor_->CieXEdit, QStringLiteral("0.2"));
        // Escape rejects without applying the text in the focused field.
        QTest::keyClick(Editor_->CieXEdit, Qt::Key_Escape);
        QVERIFY(!Editor_->isVisible());
        QCOMPARE(Editor_->result(), int(QDialog::Rejected));
        QCOMPARE(State().Next.X, 0.31f);
    }

    // No light lies outside the locus: a note says so, and there is no
    // dominant wavelength or purity (once purity 4.5 at (1.5, 0.2)).
    void OutsideTheLocusIsNoted()
    {
        // x of 1.5 lies outside the locus.
        State().Next = Point(1.5f, 0.2f, QStringLiteral("off"));
        State().Modify = false;
        State().Observer = LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
        ShowModeless();
        const TChromaticityPanel* panel = Editor_->ValuesPanel;
        QVERIFY(panel->LocusNote->isVisible());
        QVERIFY(panel->LocusNote->text().contains(QStringLiteral("Outside the spectral locus")));
        QCOMPARE(panel->DominantValue->text(), QStringLiteral("\u2014"));
        QCOMPARE(panel->PurityValue->text(), QStringLiteral("\u2014"));
        // A point inside the locus clears the note and brings back a dominant wavelength.
        Type(Editor_->CieXEdit, QStringLiteral("0.45"));
        Type(Editor_->CieYEdit, QStringLiteral("0.41"));
        QVERIFY(panel->LocusNote->text().isEmpty());
        QVERIFY(panel->DominantValue->text().endsWith(QStringLiteral(" nm")));
        State().Observer = nullptr;
    }

    // In the u'v' view the fields take and show u', v' (CIE 15:2018, 8.1),
    // and the panel shows x, y in their place.
    void UvViewTakesAndShowsUvPrime()
    {
        State().Next = Point(0.3127f, 0.329f, QStringLiteral("D65"));
        State().Modify = false;
        State().Plane = TPlaneKind::Cie1976uv;
        ShowModeless();
        // The float values are widened to double so the expected text is computed from the same
        // numbers as the stored point; for D65, d = -0.6254 + 3.948 + 3 = 6.3226 and u' = 1.2508 /
        // 6.3226, about 0.19783.
        const double x = 0.3127f, y = 0.329f, d = -2 * x + 12 * y + 3;
        QCOMPARE(Editor_->CieXCaption->text(), QStringLiteral("u\u2032"));
        QCOMPARE(Editor_->CieYCaption->text(), QStringLiteral("v\u2032"));
        QCOMPARE(Editor_->CieXEdit->text(), CieNumberText(4 * x / d));
        QCOMPARE(Editor_->CieYEdit->text(), CieNumberText(9 * y / d));
        QCOMPARE(Editor_->CieXEdit->text(), QStringLiteral("0.19783"));
        QCOMPARE(Editor_->ValuesPanel->UCaption->text(), QStringLiteral("x"));

        // Leaving both untouched keeps x and y bit for bit.
        Editor_->CieYEdit->setFocus();
        Editor_->CieLabelEdit->setFocus();
        QCOMPARE(State().Next.X, 0.3127f);
        QCOMPARE(State().Next.Y, 0.329f);

        // u' 0.2, v' 0.3: x = 9u' / (6u' - 16v' + 12) = 1.8 / 8.4, y = 4v' / (...) = 1.2 / 8.4.
        const double u = 0.2, v = 0.3, back = 6.0 * u - 16.0 * v + 12.0;
        Type(Editor_->CieXEdit, QStringLiteral("0.2"));
        Type(Editor_->CieYEdit, QStringLiteral("0.3"));
        Editor_->CieLabelEdit->setFocus();
        QCOMPARE(State().Next.X, float(9.0 * u / back));
        QCOMPARE(State().Next.Y, float(4.0 * v / back));
        // The panel's first value is now x, 1.8 / 8.4, about 0.2143.
        QCOMPARE(Editor_->ValuesPanel->UValue->text(),
                 QStringLiteral("0.2143").replace(u'.', QLocale().decimalPoint()));

        // Where 6u' - 16v' + 12 is not above 0 no chromaticity exists.
        Type(Editor_->CieYEdit, QStringLiteral("1"));
        Editor_->CieLabelEdit->setFocus();
        QCOMPARE(QApplication::focusWidget(), Editor_->CieYEdit);
        QVERIFY(Editor_->CieYEdit->toolTip().startsWith(QStringLiteral("No chromaticity")));
        QCOMPARE(State().Next.Y, float(4.0 * v / back));
        Editor_->reject();
    }

    void LoadingWritesNothing()
    {
        OpenOnThreePoints();
        // Loading point 1 while point 3 is edited must not let the change signals of the fields
        // write into point 3.
        Editor_->LoadDataInEditor(State().Points.List[1]); // shows size 6 while point 3 is edited
        QCOMPARE(Editor_->SizeEdit->value(), 6);
        QCOMPARE(int(State().Points.List[3].Size), 4);
        QCOMPARE(State().Points.List[3].Label, QStringLiteral("P3"));
    }
};

// QTEST_MAIN builds the application and runs each private slot, with init before and cleanup after
// each one.
QTEST_MAIN(CIEEditorTest)
#include "PointEditor_uitest.moc"
