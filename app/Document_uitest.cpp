/*
 * Qt Test suite that drives the main window's New, Open, Save and Save As commands, the question
 * about unsaved changes, the Recent Files menu and the save dialog. The window's file dialogs are
 * swapped for lambdas that return Saved_ and Opened_, and SaveDialogs_ counts how often a name was
 * asked for. Message boxes are answered by WhenModal callbacks, which must be queued before the
 * command that opens the box. Each test starts from the data folder, an empty recent list and a
 * freshly shown window, and it is checked through the model, the document JSON, the rendered image
 * and the window title.
 */
#include "app/MainWindow.h"
#include "cie/ColorStd.h"
#include "cie/Standards.h"
#include "dialogs/DocumentDialogs.h"
#include "dialogs/ImageSizeDialog.h"
#include "document/PlotDocument.h"
#include "document/RecentFiles.h"
#include "draw/Render.h"
#include "output/Export.h"
#include "scene/CiePoints.h"
#include "scene/PlotModel.h"
#include "tests/MainWindowTestUtil.h"
#include "tests/UiTestUtil.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Renders the scene into a local bitmap; copy() makes a deep copy, so the returned image owns its
// pixels and does not share them with the bitmap that dies on return.
QImage Plot(const TScene& scene)
{
    TBitmap bitmap;
    CreateBitmapPlot(scene, bitmap);
    return bitmap.Image().copy();
}

// Appends Selection.Next after setting only its position and label, so the shape and colour
// already in Next carry over; MakeAPlot relies on this to give its second point shape 6 and blue.
void AddPoint(TPlotModel& model, const QString& label, float x, float y)
{
    model.Selection.Next.X = x;
    model.Selection.Next.Y = y;
    model.Selection.Next.Label = label;
    AppendPoint(model, model.Selection.Next);
}

// A point added to the window's plot as the point editor's Add would.
void AddPoint(TMainWindow& main, const QString& label, float x, float y)
{
    // Works on a copy and hands the whole model back through SetModel, so the window takes the
    // change in one step.
    TPlotModel model = main.Model();
    AddPoint(model, label, x, y);
    main.SetModel(model);
}

// A plot that differs from the start in every part that a document keeps.
void MakeAPlot(TMainWindow& main)
{
    TPlotModel model = main.Model();
    // The first point keeps Next's starting shape and colour; the second, added after they are
    // changed, gets shape 6 and blue.
    AddPoint(model, QStringLiteral("lamp"), 0.45f, 0.41f);
    model.Selection.Next.Shape = 6;
    model.Selection.Next.Color = clBlue;
    AddPoint(model, QStringLiteral("sky"), 0.25f, 0.27f);
    TPlotOptions& options = model.Scene.Options;
    options.AxisColor = clGreen;
    options.GamutOnly = true;
    options.LabelMode = 2;
    options.XCaption = QStringLiteral("x");
    SetPlotOptions(model.Scene);
    TCustomGamut own;
    own.Name = QStringLiteral("Mine");
    own.Primaries = TColorStd{0.16f, 0.05f, 0.21f, 0.7f, 0.69f, 0.3f, 0.32f, 0.33f};
    SelectCustomGamut(model.Scene, own);
    // The 640 by 480 export size is checked again after the file is reopened.
    model.Export = TExportSize{640, 480};
    main.SetModel(model);
}

// Answers the next message box with a button, and keeps its text.
void AnswerBox(QMessageBox::StandardButton button, QString* text)
{
    // QVERIFY inside the lambda returns only from the lambda, so a failure is recorded but the
    // caller goes on running.
    WhenModal([button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        *text = box->text();
        QAbstractButton* chosen = box->button(button);
        QVERIFY(chosen);
        chosen->click();
    });
}

void AnswerSaveQuestion(QMessageBox::StandardButton button, QString* text)
{
    // Same as AnswerBox; the name only marks the calls that answer the save-changes question.
    AnswerBox(button, text);
}

// Gives the action texts in menu order, with their "&" mnemonics as stored, so expected entries
// must include "&1 " and so on.
QStringList Entries(const QMenu* menu)
{
    QStringList out;
    for (const QAction* a : menu->actions())
        out << a->text();
    return out;
}

} // namespace

class DocumentTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainWindow> Main_;
    // Every file the tests write goes here; QTemporaryDir removes the folder when the test object
    // is destroyed.
    QTemporaryDir Dir_;
    QString Saved_; // what the save dialog answers
    QString Opened_; // what the open dialog answers
    // Reset in init; a count that stays the same across a Save shows that Save wrote without
    // asking for a name.
    int SaveDialogs_ = 0;

    QString Path(const QString& name) const { return Dir_.filePath(name); }

    // Fails the test on a disabled command before triggering it.
    void Trigger(QAction* action)
    {
        QVERIFY(action->isEnabled());
        action->trigger();
    }

    // The window's file dialogs answered with Saved_ and Opened_.
    void AnswerFileDialogs()
    {
        // An empty Saved_ stands for a cancelled dialog and returns an empty name; otherwise the
        // extension is added as the real dialog would, so "lamps" becomes "lamps.lumicor".
        Main_->ChooseDocumentToSave = [this](QWidget*, const QString&) {
            ++SaveDialogs_;
            if (Saved_.isEmpty())
                return QString();
            QString name = Saved_;
            FixDocumentExtension(name);
            return name;
        };
        Main_->ChooseDocumentToOpen = [this](QWidget*, const QString&) { return Opened_; };
    }

    // Saves the plot under a name, through Save As.
    void SaveAs(const QString& name)
    {
        // The full path goes into Saved_, and the lambda above adds the extension.
        Saved_ = Path(name);
        Trigger(Main_->SaveAsCmd);
    }

private slots:
    void initTestCase() { UseTemporarySettings(); }

    // Order matters: ShowMainForm replaces Main_, so the dialog lambdas have to be installed after
    // it, on the new window.
    void init()
    {
        UseDataFolder();
        SaveRecentFiles({});
        QVERIFY(ShowMainForm(Main_));
        AnswerFileDialogs();
        SaveDialogs_ = 0;
    }

    // Destroying the window here means the next init always builds a fresh one.
    void cleanup() { Main_.reset(); }

    void CommandsAreThereWithTheirShortcuts()
    {
        for (QAction* a : {Main_->NewCmd, Main_->OpenCmd, Main_->SaveCmd, Main_->SaveAsCmd})
            QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
        QCOMPARE(Main_->NewCmd->shortcut(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(Main_->OpenCmd->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(Main_->SaveCmd->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        const QList<QAction*> plot = Main_->PlotMenu->actions();
        // The third entry of the Plot menu is expected to carry the Recent Files submenu.
        QCOMPARE(plot[2]->menu(), Main_->RecentMenu);
        QCOMPARE(Main_->RecentMenu->title(), QStringLiteral("Recent &Files"));
        QVERIFY(!Main_->RecentMenu->isEnabled()); // nothing opened or saved yet
    }

    void SavedPlotComesBackWhole()
    {
        MakeAPlot(*Main_);
        const QImage before = Plot(Main_->Model().Scene);
        // The document is captured before saving so that it can be compared with what Open reads
        // back.
        const QJsonObject document
            = DocumentObject(Main_->Model().Scene, Main_->Model().Export.Width, Main_->Model().Export.Height);
        QVERIFY(Main_->Modified());
        // The title is refreshed by hand before it is read.
        Main_->UpdateDocumentUi();
        QCOMPARE(Main_->windowTitle(), QStringLiteral("Untitled* - Lumicor"));

        // Save on a plot without a file asks for a name; ".lumicor" is appended.
        Saved_ = Path(QStringLiteral("lamps"));
        Trigger(Main_->SaveCmd);
        // One dialog: a plot without a file name asks for one.
        QCOMPARE(SaveDialogs_, 1);
        QCOMPARE(Main_->DocumentFile(), Path(QStringLiteral("lamps.lumicor")));
        QVERIFY(QFile::exists(Path(QStringLiteral("lamps.lumicor"))));
        QVERIFY(!Main_->Modified());
        QCOMPARE(Main_->windowTitle(), QStringLiteral("lamps.lumicor - Lumicor"));

        // New: the start state, the default options, no name.
        Trigger(Main_->NewCmd);
        QCOMPARE(Main_->Model().Scene.Points.Count, 0);
        QCOMPARE(Main_->Model().Scene.StandardId, TStandardId::NTSC);
        QCOMPARE(Main_->Model().Scene.Options.AxisColor, clRed);
        QCOMPARE(Main_->Model().Export, TExportSize{});
        QVERIFY(Main_->DocumentFile().isEmpty());
        QCOMPARE(Main_->windowTitle(), QStringLiteral("Lumicor"));
        QVERIFY(Main_->NtscItem->isChecked());
        // The table loaded stays: a document holds none.
        const TScene& shown = Main_->Model().Scene;
        TScene fresh = DefaultScene(shown.Width, shown.Height);
        fresh.Observer = shown.Observer;
        QVERIFY(fresh.Observer);
        QCOMPARE(Plot(shown), Plot(fresh));

        Opened_ = Path(QStringLiteral("lamps.lumicor"));
        Trigger(Main_->OpenCmd);
        QCOMPARE(DocumentObject(Main_->Model().Scene, Main_->Model().Export.Width, Main_->Model().Export.Height),
                 document);
        QCOMPARE(Plot(Main_->Model().Scene), before);
        // Both sides are converted to RGB32, so the comparison is of pixels and not of the formats
        // the pixmap and the bitmap happen to use.
        QCOMPARE(Main_->PlotImage->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                 before.convertToFormat(QImage::Format_RGB32));
        QVERIFY(Main_->CustomItem->isChecked());
        QCOMPARE(Main_->Model().Export, (TExportSize{640, 480}));
        // After Open, the test expects the second, that is the last, point to be selected.
        QCOMPARE(Main_->Model().Selection.Current, 2);
        QVERIFY(!Main_->Modified());
        QCOMPARE(Main_->windowTitle(), QStringLiteral("lamps.lumicor - Lumicor"));

        // A change marks the caption; Save writes to the same file, unasked.
        Main_->EbuItem->trigger();
        QCOMPARE(Main_->windowTitle(), QStringLiteral("lamps.lumicor* - Lumicor"));
        Trigger(Main_->SaveCmd);
        // The count is still 1, so Save wrote to the open file without a dialog.
        QCOMPARE(SaveDialogs_, 1);
        QCOMPARE(Main_->windowTitle(), QStringLiteral("lamps.lumicor - Lumicor"));
        QCOMPARE(ReadDocumentFile(Path(QStringLiteral("lamps.lumicor"))).Scene.StandardId, TStandardId::EBU);
    }

    void RefusedDocumentLeavesThePlotAsItWas()
    {
        MakeAPlot(*Main_);
        SaveAs(QStringLiteral("good"));
        AddPoint(*Main_, QStringLiteral("unsaved"), 0.3f, 0.3f);
        const QJsonObject before
            = DocumentObject(Main_->Model().Scene, Main_->Model().Export.Width, Main_->Model().Export.Height);
        const QImage shown = Main_->PlotImage->pixmap().toImage();

        // Makes a copy of the saved document whose options.backColor is the string "black"; the
        // reader is expected to refuse it.
        QJsonObject bad = before;
        QJsonObject options = bad[QStringLiteral("options")].toObject();
        options[QStringLiteral("backColor")] = QStringLiteral("black");
        bad[QStringLiteral("options")] = options;
        const QString badPath = Path(QStringLiteral("bad.lumicor"));
        QFile f(badPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(bad).toJson());
        f.close();

        // The caller reports what it raises.
        QVERIFY_THROWS_EXCEPTION(ELumicorError, Main_->OpenDocumentFile(badPath));

        // Through the menu, after the changes were discarded: one report that
        // names the file and the key.
        Opened_ = badPath;
        QString question;
        QString report;
        // The outer callback answers the save question; it queues AnswerBox for the error report
        // before clicking Discard, because the report only opens after the question has closed.
        WhenModal([&](QWidget* modal) {
            AnswerBox(QMessageBox::Ok, &report); // the next box
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            question = box->text();
            box->button(QMessageBox::Discard)->click();
        });
        Trigger(Main_->OpenCmd);
        // QTRY_VERIFY keeps running events until the report box has been answered, since it may
        // come after Trigger returns.
        QTRY_VERIFY(!report.isEmpty());
        QCOMPARE(question, QStringLiteral("Save changes to good.lumicor?"));
        QVERIFY2(report.contains(QStringLiteral("bad.lumicor")), qPrintable(report));
        QVERIFY2(report.contains(QStringLiteral("\"options.backColor\"")), qPrintable(report));
        // A refused file changes nothing: not the model, the picture, the file name or the
        // modified flag.
        QCOMPARE(DocumentObject(Main_->Model().Scene, Main_->Model().Export.Width, Main_->Model().Export.Height),
                 before);
        QCOMPARE(Main_->PlotImage->pixmap().toImage(), shown);
        QCOMPARE(Main_->DocumentFile(), Path(QStringLiteral("good.lumicor")));
        QVERIFY(Main_->Modified());
    }

    void UnsavedChangesAreAskedAbout()
    {
        AddPoint(*Main_, QStringLiteral("one"), 0.3f, 0.3f);
        QString question;

        // Cancel: New does nothing.
        AnswerSaveQuestion(QMessageBox::Cancel, &question);
        Trigger(Main_->NewCmd);
        QCOMPARE(question, QStringLiteral("Save changes to Untitled?"));
        QCOMPARE(Main_->Model().Scene.Points.Count, 1);

        // Save: asks for the name, writes, then goes on.
        Saved_ = Path(QStringLiteral("first"));
        AnswerSaveQuestion(QMessageBox::Save, &question);
        Trigger(Main_->NewCmd);
        QCOMPARE(Main_->Model().Scene.Points.Count, 0);
        QCOMPARE(ReadDocumentFile(Path(QStringLiteral("first.lumicor"))).Scene.Points.Count, 1);

        // Save, but the name is not given: the command stops.
        AddPoint(*Main_, QStringLiteral("two"), 0.3f, 0.3f);
        // With no name the save dialog returns empty, so Open stops; point "two" is still List[1]
        // of the current plot.
        Saved_.clear();
        AnswerSaveQuestion(QMessageBox::Save, &question);
        Opened_ = Path(QStringLiteral("first.lumicor"));
        Trigger(Main_->OpenCmd);
        QCOMPARE(Main_->Model().Scene.Points.List[1].Label, QStringLiteral("two"));

        // Discard: Open goes on, and the named document's own name is asked about.
        AnswerSaveQuestion(QMessageBox::Discard, &question);
        Trigger(Main_->OpenCmd);
        // After Discard, first.lumicor is opened, and its List[1] is "one".
        QCOMPARE(Main_->Model().Scene.Points.List[1].Label, QStringLiteral("one"));
        AddPoint(*Main_, QStringLiteral("three"), 0.3f, 0.3f);
        AnswerSaveQuestion(QMessageBox::Cancel, &question);
        // Cancel at the question makes close() return false and keeps the window shown.
        QVERIFY(!Main_->close());
        // The question now names the open document, not Untitled.
        QCOMPARE(question, QStringLiteral("Save changes to first.lumicor?"));
        QVERIFY(Main_->isVisible());
        AnswerSaveQuestion(QMessageBox::Discard, &question);
        QVERIFY(Main_->close());
        QVERIFY(!Main_->isVisible());
    }

    void NoQuestionWithoutChanges()
    {
        TMessageBoxes boxes;
        Trigger(Main_->NewCmd);
        // A change undone is no change.
        TPlotModel model = Main_->Model();
        // After New, LabelMode is 1; setting it to 0 and back to 1 makes the model equal to the
        // state after New, so it does not count as modified and close asks nothing.
        model.Scene.Options.LabelMode = 0;
        Main_->SetModel(model);
        model.Scene.Options.LabelMode = 1;
        Main_->SetModel(model);
        QVERIFY(Main_->close());
        QCOMPARE(boxes.Texts.size(), 0);
    }

    void RecentFilesListTheLastEight()
    {
        QStringList names;
        // MaxRecentFiles + 1 saves; prepend keeps names newest first, so plot8 is names[0] and the
        // oldest, plot0, should drop off the list.
        for (int i = 0; i < MaxRecentFiles + 1; ++i) {
            AddPoint(*Main_, QStringLiteral("p%1").arg(i), 0.3f, 0.3f);
            SaveAs(QStringLiteral("plot%1").arg(i));
            names.prepend(QDir::toNativeSeparators(Path(QStringLiteral("plot%1.lumicor").arg(i))));
        }
        QVERIFY(Main_->RecentMenu->isEnabled());
        QStringList expected;
        for (int i = 0; i < MaxRecentFiles; ++i)
            expected << QStringLiteral("&%1 %2").arg(i + 1).arg(names[i]);
        QCOMPARE(Entries(Main_->RecentMenu), expected);

        // Opening one brings it to the front; a new window finds the same list.
        Main_->RecentMenu->actions()[3]->trigger();
        QCOMPARE(Main_->Model().Scene.Points.Count, 6); // plot5 was saved with six points
        QCOMPARE(Main_->DocumentFile(), Path(QStringLiteral("plot5.lumicor")));
        QCOMPARE(LoadRecentFiles().front(), Path(QStringLiteral("plot5.lumicor")));
        Main_.reset();
        // The recreated window needs its dialog lambdas again, and its menu must show plot5 first,
        // as read from the stored list.
        Main_ = CreateForms();
        AnswerFileDialogs();
        QCOMPARE(Entries(Main_->RecentMenu).front(), QStringLiteral("&1 %1").arg(names[3]));

        // A file that has gone is reported and leaves the list.
        QVERIFY(QFile::remove(Path(QStringLiteral("plot8.lumicor"))));
        QString report;
        AnswerBox(QMessageBox::Ok, &report);
        Main_->RecentMenu->actions()[1]->trigger();
        QVERIFY2(report.contains(QStringLiteral("File not found")), qPrintable(report));
        // The missing file leaves both the menu and the stored list.
        QCOMPARE(Main_->RecentMenu->actions().size(), MaxRecentFiles - 1);
        QVERIFY(!LoadRecentFiles().contains(Path(QStringLiteral("plot8.lumicor"))));

        // An "&" in a name is shown as it is, not as a mnemonic.
        SaveAs(QStringLiteral("R&D"));
        // A literal "&" is doubled in the entry, so the menu shows it and does not take it as a
        // mnemonic.
        QCOMPARE(Entries(Main_->RecentMenu).front(),
                 QStringLiteral("&1 ")
                     + QDir::toNativeSeparators(Path(QStringLiteral("R&D.lumicor"))).replace("&", "&&"));
    }

    void OpenedByARelativeNameIsKeptWhole()
    {
        SaveAs(QStringLiteral("here"));
        Trigger(Main_->NewCmd);
        // Changes the process's current folder, so the relative name below resolves inside Dir_;
        // the window must still store the absolute path.
        QDir::setCurrent(Dir_.path());
        Main_->OpenDocumentFile(QStringLiteral("here.lumicor"));
        QCOMPARE(Main_->DocumentFile(), Path(QStringLiteral("here.lumicor")));
        QCOMPARE(LoadRecentFiles().front(), Path(QStringLiteral("here.lumicor")));
    }

    void SaveDialogAppendsTheExtensionAndAsksBeforeReplacing()
    {
        const QString existing = Path(QStringLiteral("taken.lumicor"));
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // The name typed has no extension, so the dialog itself asks nothing.
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            int asked = 0;
            WhenModal([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                QVERIFY(dialog);
                // The name has no extension, so QFileDialog sees no clash; the question comes from
                // RunSaveDocumentDialog after it adds ".lumicor".
                dialog->selectFile(Path(QStringLiteral("taken")));
                WhenModal([&, dialog](QWidget* box) {
                    auto* question = qobject_cast<QMessageBox*>(box);
                    QVERIFY(question);
                    ++asked;
                    if (answer == QMessageBox::No)
                        WhenModal([](QWidget* again) { static_cast<QDialog*>(again)->reject(); });
                    question->button(answer)->click();
                    Q_UNUSED(dialog);
                });
                // QFileDialog's own accept() is protected; the dialog's slot of its OK button is not.
                QMetaObject::invokeMethod(dialog, "accept");
            });
            const QString chosen = RunSaveDocumentDialog(Main_.get(), Dir_.path());
            QCOMPARE(asked, 1);
            QCOMPARE(chosen, answer == QMessageBox::Yes ? existing : QString());
        }
    }
};

// QTEST_MAIN creates the application and runs the private slots in order, with init and cleanup
// around each test.
QTEST_MAIN(DocumentTest)
#include "Document_uitest.moc"
