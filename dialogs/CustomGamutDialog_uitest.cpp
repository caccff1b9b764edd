/*
 * Drives the custom gamut dialog the way a user would. Tests that need Run's modal loop act inside
 * WhenModal callbacks, which type into fields and press buttons while the dialog runs. Tests of
 * refusal show the dialog modelessly instead, so that it stays open across several OK clicks while
 * TMessageBoxes collects what each click reports. init and cleanup give each test a new dialog, so
 * no field keeps text from an earlier test.
 */
#include "base/CieNumber.h"
#include "dialogs/CustomGamutDialog.h"
#include "tests/UiTestUtil.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class CustomGamutFormTest : public QObject {
    Q_OBJECT

    TCustomGamutDialog* Form_ = nullptr;

    // The eight number fields, in the order that Fill and Texts use.
    QList<QLineEdit*> Numbers() const
    {
        return {Form_->RedXEdit,  Form_->RedYEdit,  Form_->GreenXEdit, Form_->GreenYEdit,
                Form_->BlueXEdit, Form_->BlueYEdit, Form_->WhiteXEdit, Form_->WhiteYEdit};
    }

    QStringList Texts() const
    {
        QStringList out{Form_->NameEdit->text()};
        for (const QLineEdit* e : Numbers())
            out << e->text();
        return out;
    }

    // Name and the eight numbers in the order red, green, blue, white.
    void Fill(const QStringList& texts)
    {
        // Expects nine texts, with the name at index 0.
        Form_->NameEdit->setText(texts[0]);
        for (int i = 0; i < 8; ++i)
            Numbers()[i]->setText(texts[i + 1]);
    }

    void ShowModeless(const TCustomGamut& gamut)
    {
        Form_->LoadGamut(gamut);
        // Waiting for activation lets the focus checks and key clicks that follow reach the
        // dialog.
        Form_->show();
        QVERIFY(QTest::qWaitForWindowActive(Form_));
    }

private slots:
    void init() { Form_ = new TCustomGamutDialog; }
    void cleanup()
    {
        delete Form_;
        Form_ = nullptr;
    }

    void OpensOnTheGamutAndCancelChangesNothing()
    {
        TCustomGamut gamut; // the start: Rec.709 primaries, D65 white
        QStringList shown;
        WhenModal([&](QWidget*) {
            shown = Texts();
            Fill({"Panel", "0.7", "0.3", "0.2", "0.7", "0.1", "0.05", "0.3", "0.3"});
            Form_->CancelBtn->click();
        });
        QVERIFY(!Form_->Run(gamut));
        // The default gamut as it is shown: each number in its shortest form, with no padding
        // zeros.
        QCOMPARE(shown, (QStringList{"Custom", "0.64", "0.33", "0.3", "0.6", "0.15", "0.06", "0.3127", "0.329"}));
        QCOMPARE(gamut, TCustomGamut{});
    }

    void OkHandsBackTheTypedGamut()
    {
        TCustomGamut gamut;
        WhenModal([&](QWidget*) {
            // The point editor's forms: leading blanks, no leading digit, an exponent, a sign.
            Fill({"  Panel A ", "0.69", " .3", "20e-2", "0.72", "+0.14", "0.05", "0.3127", "0.329"});
            Form_->OKBtn->click();
        });
        const std::optional<TCustomGamut> typed = Form_->Run(gamut);
        QVERIFY(typed);
        gamut = *typed;
        // The name comes back trimmed, and " .3", "20e-2" and "+0.14" read as 0.3, 0.2 and 0.14.
        QCOMPARE(gamut.Name, QStringLiteral("Panel A"));
        // As the values show, TColorStd's members run blue, green, red, white here, unlike the
        // order Fill uses.
        const TColorStd expected{0.14f, 0.05f, 0.2f, 0.72f, 0.69f, 0.3f, 0.3127f, 0.329f};
        QCOMPARE(gamut.Primaries, expected);

        // Shown again exactly as stored: the texts read back as the same floats.
        QStringList shown;
        WhenModal([&](QWidget*) {
            shown = Texts();
            Form_->OKBtn->click();
        });
        const std::optional<TCustomGamut> again = Form_->Run(gamut);
        // Stored floats show in their shortest form ("20e-2" is now "0.2"), and an OK with nothing
        // touched gives back the same gamut.
        QCOMPARE(shown, (QStringList{"Panel A", "0.69", "0.3", "0.2", "0.72", "0.14", "0.05", "0.3127", "0.329"}));
        QVERIFY(again);
        QCOMPARE(*again, gamut);
    }

    void RefusalsKeepTheDialogOpenWithAClearMessage()
    {
        struct Case {
            QStringList texts;
            QString message;
            QLineEdit* TCustomGamutDialog::*focus; // nullptr: the focus stays where it was
        };
        // The first two refusals come from CheckGamut after every number has been read, so no
        // field takes the focus; the rest fail on one field: a decimal comma, a trailing blank,
        // "9e99", a lone point and a name of blanks.
        const Case cases[] = {
            {{"A", "0.1", "0.1", "0.2", "0.2", "0.3", "0.3", "0.2", "0.2"},
             "The three primaries lie on one line.",
             nullptr},
            {{"A", "0.64", "0.33", "0.3", "0.6", "0.15", "0.06", "0.1", "0.6"},
             "The white point must lie inside the triangle of the primaries.",
             nullptr},
            {{"A", "0.64", "0.33", "0.3", "0,6", "0.15", "0.06", "0.3", "0.3"},
             "The green y is not a number.",
             &TCustomGamutDialog::GreenYEdit},
            {{"A", "0.64", "0.33", "0.3", "0.6", "0.15", "0.06", "0.3 ", "0.3"},
             "The white x is not a number.",
             &TCustomGamutDialog::WhiteXEdit},
            {{"A", "0.64", "0.33", "0.3", "0.6", "0.15", "9e99", "0.3", "0.3"},
             "The blue y is not a number.",
             &TCustomGamutDialog::BlueYEdit},
            {{"A", "0.64", "0.33", ".", "0.6", "0.15", "0.06", "0.3", "0.3"},
             "The green x is not a number.",
             &TCustomGamutDialog::GreenXEdit},
            {{"  ", "0.64", "0.33", "0.3", "0.6", "0.15", "0.06", "0.3", "0.3"},
             "The gamut needs a name.",
             &TCustomGamutDialog::NameEdit},
        };
        ShowModeless(TCustomGamut{});
        for (const Case& c : cases) {
            Fill(c.texts);
            // The focus starts on OK so that any move of focus caused by the refusal can be seen.
            Form_->OKBtn->setFocus();
            // Collects the message boxes raised from here on; QTRY_COMPARE retries until the text
            // appears or the wait runs out.
            TMessageBoxes boxes;
            Form_->OKBtn->click();
            QTRY_COMPARE(boxes.Texts, QStringList{c.message});
            QVERIFY(Form_->isVisible());
            // Still Rejected, because the refusal never reached accept.
            QCOMPARE(Form_->result(), int(QDialog::Rejected));
            if (c.focus)
                QCOMPARE(Form_->focusWidget(), Form_->*c.focus);
        }

        // Put right, it closes as confirmed.
        Fill({"A", "0.64", "0.33", "0.3", "0.6", "0.15", "0.06", "0.3", "0.3"});
        Form_->OKBtn->click();
        QVERIFY(!Form_->isVisible());
        QCOMPARE(Form_->result(), int(QDialog::Accepted));
    }

    void EnterChecksLikeOk()
    {
        ShowModeless(TCustomGamut{});
        Fill({"A", "0.1", "0.1", "0.2", "0.2", "0.3", "0.3", "0.2", "0.2"});
        TMessageBoxes boxes;
        // Return in a number field goes to the default OK button, so the same check refuses the
        // collinear primaries with one message.
        QTest::keyClick(Form_->RedXEdit, Qt::Key_Return);
        QTRY_COMPARE(boxes.Texts.size(), 1);
        QVERIFY(Form_->isVisible());
    }

    void D65PutsTheWhitePointBack()
    {
        ShowModeless(
            TCustomGamut{QStringLiteral("C"), TColorStd{0.14f, 0.08f, 0.21f, 0.71f, 0.67f, 0.33f, 0.31f, 0.316f}});
        // The loaded white x of 0.31 shows before D65 replaces both white fields; the red field
        // stays as loaded.
        QCOMPARE(Form_->WhiteXEdit->text(), QStringLiteral("0.31"));
        Form_->D65Btn->click();
        QCOMPARE(Form_->WhiteXEdit->text(), QStringLiteral("0.3127"));
        QCOMPARE(Form_->WhiteYEdit->text(), QStringLiteral("0.329"));
        QVERIFY(Form_->isVisible()); // not a default button: it closes nothing
        QCOMPARE(Form_->RedXEdit->text(), QStringLiteral("0.67"));
    }

    // Shown to six decimals, a finer value is kept while its field is left
    // alone, and a changed field takes any length that the grammar reads.
    void FieldsShowSixDecimalsAndKeepWhatIsNotTyped()
    {
        TCustomGamut gamut;
        gamut.Primaries.WhiteX = 0.31271234f;
        gamut.Primaries.WhiteY = 0.32902345f;
        gamut.Primaries.RedX = 0.6400004f;
        QStringList shown;
        WhenModal([&](QWidget*) {
            shown = Texts();
            // Typing "x" and deleting it leaves the text as it was shown, so the finer 0.32902345
            // is kept rather than the 0.329023 read from the text.
            QTest::keyClicks(Form_->WhiteYEdit, QStringLiteral("x"));
            QTest::keyClick(Form_->WhiteYEdit, Qt::Key_Backspace); // typed back as it was
            Form_->GreenYEdit->selectAll();
            // 6000000000000000000 times 1e-19 is 0.6, which reads as 0.6f.
            QTest::keyClicks(Form_->GreenYEdit, QStringLiteral("6000000000000000000e-19"));
            Form_->OKBtn->click();
        });
        const std::optional<TCustomGamut> result = Form_->Run(gamut);
        // Six decimals: 0.31271234 shows as 0.312712 and 0.32902345 as 0.329023, while 0.6400004
        // rounds to 0.640000 and shows as 0.64.
        QCOMPARE(shown, (QStringList{"Custom", "0.64", "0.33", "0.3", "0.6", "0.15", "0.06", "0.312712", "0.329023"}));
        QVERIFY(result);
        QCOMPARE(result->Primaries.WhiteX, 0.31271234f);
        QCOMPARE(result->Primaries.WhiteY, 0.32902345f);
        QCOMPARE(result->Primaries.RedX, 0.6400004f);
        QCOMPARE(result->Primaries.GreenY, 0.6f);
    }

    // D65 replaces a finer loaded white; OK then returns the standard's constants themselves, not
    // a float read back from their text.
    void D65GivesTheStandardsWhiteExactly()
    {
        TCustomGamut gamut;
        gamut.Primaries.WhiteX = 0.31271234f;
        WhenModal([&](QWidget*) {
            Form_->D65Btn->click();
            Form_->OKBtn->click();
        });
        const std::optional<TCustomGamut> result = Form_->Run(gamut);
        QVERIFY(result);
        QCOMPARE(result->Primaries.WhiteX, D65WhiteX);
        QCOMPARE(result->Primaries.WhiteY, D65WhiteY);
    }
};

// QTEST_MAIN makes the application and runs each private slot as a test, with init before and
// cleanup after each one.
QTEST_MAIN(CustomGamutFormTest)
#include "CustomGamutDialog_uitest.moc"
