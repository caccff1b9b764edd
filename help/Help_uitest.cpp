/*
 * Qt Test UI tests against a fresh main window per test. F1 in the main window must open the guide
 * at its top with every topic, section anchor and screenshot present, and a link must move within
 * the guide with Back returning. For each dialog, shown modally, F1 and the ? event must open its
 * section in a window owned by that dialog. Afterwards F1 in the main window must reuse the same
 * help window and move it back under the main window.
 */
#include "help/HelpWindow.h"

#include "app/MainWindow.h"
#include "dialogs/CustomGamutDialog.h"
#include "dialogs/DeletePointsDialog.h"
#include "dialogs/ImageSizeDialog.h"
#include "dialogs/OptionsDialog.h"
#include "dialogs/PointEditor.h"
#include "dialogs/SpectrumDialog.h"
#include "tests/MainWindowTestUtil.h"
#include "tests/UiTestUtil.h"

#include <QAction>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// The anchors that the guide's text holds.
QStringList Anchors(const QTextDocument* doc)
{
    // Anchors are character formats on text fragments, not block properties, so every fragment of
    // every block is visited and its anchor names gathered.
    QStringList out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            out << it.fragment().charFormat().anchorNames();
    return out;
}

} // namespace

class HelpTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainWindow> Main_;

private slots:
    // Qt Test runs init before and cleanup after each test function, so no help window or dialog
    // state carries over between tests.
    void init()
    {
        UseDataFolder();
        QVERIFY(ShowMainForm(Main_));
    }

    void cleanup() { Main_.reset(); }

    void F1OpensTheGuideAtItsContents()
    {
        QVERIFY(Main_->HelpCmd->isEnabled());
        QCOMPARE(Main_->HelpCmd->shortcut(), QKeySequence(Qt::Key_F1));
        Main_->activateWindow();
        // The F1 shortcut fires only in an active window, so the key is sent after the main window
        // is confirmed active.
        QVERIFY(QTest::qWaitForWindowActive(Main_.get()));
        QTest::keyClick(Main_.get(), Qt::Key_F1);

        THelpWindow* help = CurrentHelpWindow();
        QVERIFY(help);
        QTRY_VERIFY(help->isVisible());
        QCOMPARE(help->windowTitle(), QStringLiteral("Lumicor Help"));
        // An empty section and a scroll value of 0 together mean the guide shows its top.
        QCOMPARE(help->Section(), QString());
        QCOMPARE(help->Browser->verticalScrollBar()->value(), 0);
        const QString text = help->Browser->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("Lumicor Help")));
        for (const char* topic : {"The diagram", "Adding and editing points", "Spectrum files", "Plot options",
                                  "Export, print and copy", "Documents", "The colour numbers", "lumicor-cli"})
            QVERIFY2(text.contains(QLatin1String(topic)), topic);

        // Every section that a dialog opens is there, and the screenshots load.
        const QStringList anchors = Anchors(help->Browser->document());
        for (const QString& section :
             {HelpSection::Diagram, HelpSection::Points, HelpSection::RemovePoints, HelpSection::Spectra,
              HelpSection::Options, HelpSection::Standards, HelpSection::Export, HelpSection::Documents,
              HelpSection::Numbers, HelpSection::Tool})
            QVERIFY2(anchors.contains(section), qPrintable(section));
        for (const char* image : {"main-window.png", "point-editor.png", "plot-options.png"}) {
            // Each image name is resolved against the guide's own address, as the page's image
            // references would be, and must decode to a non-null image.
            const QVariant loaded = help->Browser->loadResource(QTextDocument::ImageResource,
                                                                HelpPage().resolved(QUrl(QLatin1String(image))));
            QVERIFY2(!QImage::fromData(loaded.toByteArray()).isNull(), image);
        }

        // A link moves within the guide, and Back returns.
        help->Browser->setSource(QUrl(QStringLiteral("#documents")));
        QCOMPARE(help->Section(), HelpSection::Documents);
        QVERIFY(help->Browser->verticalScrollBar()->value() > 0);
        QVERIFY(help->BackBtn->isEnabled());
        help->BackBtn->click();
        // Back returns to the top, whose address has no fragment.
        QCOMPARE(help->Section(), QString());
    }

    void F1InADialogLandsOnItsSection_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("section");
        // Each row names a dialog and the section its F1 must open.
        QTest::newRow("point editor") << "CIEEditor" << HelpSection::Points;
        QTest::newRow("plot options") << "POptions" << HelpSection::Options;
        QTest::newRow("image size") << "ImageSizeForm" << HelpSection::Export;
        QTest::newRow("delete") << "DelPoints" << HelpSection::RemovePoints;
        QTest::newRow("spectra") << "SpecForm" << HelpSection::Spectra;
        QTest::newRow("custom gamut") << "CustomGamutForm" << HelpSection::Standards;
    }

    void F1InADialogLandsOnItsSection()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, section);
        QDialog* d = nullptr;
        if (dialog == "CIEEditor")
            d = Main_->PointEditor;
        else if (dialog == "POptions")
            d = Main_->OptionsDialog;
        else if (dialog == "ImageSizeForm")
            d = Main_->ImageSizeDialog;
        else if (dialog == "DelPoints")
            d = Main_->DeletePointsDialog;
        else if (dialog == "SpecForm")
            d = Main_->SpectrumDialog;
        else
            d = Main_->CustomGamutDialog;
        QVERIFY(d->windowFlags().testFlag(Qt::WindowContextHelpButtonHint));

        // Modal, as the program shows it.
        QString shown, asked;
        QWidget* owner = nullptr;
        bool visible = false;
        int scrolled = 0;
        // QVERIFY inside the callback would only leave the lambda, so the results are copied into
        // locals here and compared after exec returns.
        WhenModal([&](QWidget* modal) {
            QApplication::setActiveWindow(modal);
            // The key goes to the focused child when there is one, since the dialog's F1 shortcut
            // needs focus inside the dialog.
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
            if (THelpWindow* help = CurrentHelpWindow()) {
                shown = help->Section();
                owner = help->parentWidget();
                visible = help->isVisible();
                scrolled = help->Browser->verticalScrollBar()->value();
                // The title bar's ? asks the same.
                help->ShowSection(HelpSection::Contents);
                // Sending EnterWhatsThisMode to the dialog stands for a click on its title-bar ?,
                // which the dialog's help filter watches for.
                QEvent whatsThis(QEvent::EnterWhatsThisMode);
                QApplication::sendEvent(modal, &whatsThis);
                asked = help->Section();
                help->close();
            }
            // Rejecting the dialog ends its exec, letting the comparisons below run.
            static_cast<QDialog*>(modal)->reject();
        });
        d->exec();
        QCOMPARE(shown, section);
        QVERIFY(visible);
        // A scroll value above 0 shows that the view moved to the section's anchor.
        QVERIFY(scrolled > 0);
        // A window of the modal dialog's own, so the dialog does not block it.
        QCOMPARE(owner, d);
        QCOMPARE(asked, section);

        // Kept, to check that F1 in the main window reuses this window rather than making another.
        THelpWindow* help = CurrentHelpWindow();
        // Back in the main window, the guide belongs to it again.
        QApplication::setActiveWindow(Main_.get());
        QTest::keyClick(Main_.get(), Qt::Key_F1);
        QCOMPARE(CurrentHelpWindow(), help);
        // ShowHelp moved the window under the main window, since that is now the asking window.
        QCOMPARE(help->parentWidget(), Main_.get());
        QCOMPARE(help->Section(), QString());
    }
};

// QTEST_MAIN supplies main(), and the moc include is needed because HelpTest declares Q_OBJECT in
// this .cpp.
QTEST_MAIN(HelpTest)
#include "Help_uitest.moc"
