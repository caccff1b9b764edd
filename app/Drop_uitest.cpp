/*
 * Qt tests that drop local files and folders on the plot image through synthetic drag-enter and
 * drop events. Readable spectrum files become points labelled by file name, each keeping its
 * spectrum. Files that are left out, whether unreadable, past the point limit, replaced by an
 * opened document or cancelled, are listed in one message box. Message boxes are answered by
 * WhenModal callbacks queued before the drop.
 */
#include "app/MainWindow.h"
#include "document/PlotDocument.h"
#include "scene/CiePoints.h"
#include "scene/PlotModel.h"
#include "tests/MainWindowTestUtil.h"
#include "tests/UiTestUtil.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

namespace {

// The file is closed, and so written out, when QFile goes out of scope at return.
void WriteText(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// The point list is indexed from 1 to Count.
QStringList Labels(const TPlotModel& model)
{
    QStringList out;
    for (int i = 1; i <= model.Scene.Points.Count; ++i)
        out << model.Scene.Points.List[i].Label;
    return out;
}

// A typed point added as the point editor's Add would.
void AddStartPoint(TMainWindow& main)
{
    TPlotModel model = main.Model();
    // Next is appended unchanged, so each call adds the same point.
    AppendPoint(model, model.Selection.Next);
    main.SetModel(model);
}

// Answers the next message box with a button and keeps its text.
void Answer(QMessageBox::StandardButton button, QString* text)
{
    WhenModal([button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        *text = box->text();
        box->button(button)->click();
    });
}

} // namespace

class DropTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TMainWindow> Main_;
    QTemporaryDir Dir_;

    QString Path(const char* name) const { return Dir_.filePath(QLatin1String(name)); }

    // Drags the URLs over the plot image and drops them there, as the window
    // system would; false when the window refuses the drag.
    bool Drop(const QList<QUrl>& urls)
    {
        // The drop is sent only if drag-enter was accepted, the same order the window system uses;
        // a refused enter returns false.
        QMimeData data;
        data.setUrls(urls);
        const QPoint at = Main_->PlotImage->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Main_->PlotImage, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Main_->PlotImage, &drop);
        return drop.isAccepted();
    }

    bool Drop(const QStringList& files)
    {
        QList<QUrl> urls;
        for (const QString& f : files)
            urls << QUrl::fromLocalFile(f);
        return Drop(urls);
    }

private slots:
    void initTestCase()
    {
        // green.txt has a header and one row at 550, lamp.csv has three rows and no header,
        // broken.txt has no numbers, and columns.txt, copied from the reader test data, holds
        // three spectra.
        WriteText(Path("green.txt"), "Wavelength,Intensity\n550,1\n");
        WriteText(Path("lamp.csv"), "450,0.2\n550,0.15\n650,0.9\n");
        WriteText(Path("broken.txt"), "nothing to read here\n");
        QVERIFY(QFile::copy(QStringLiteral(LUMICOR_SOURCE_DIR "/spectrum/readers/testdata/b-columns.txt"),
                            Path("columns.txt")));
    }

    void init()
    {
        UseDataFolder();
        QVERIFY(ShowMainForm(Main_));
    }

    void cleanup() { Main_.reset(); }

    void SpectraBecomePointsAndTheRestIsNamed()
    {
        const int renders = Main_->RenderCount();
        QString message;
        Answer(QMessageBox::Ok, &message);
        QVERIFY(Drop(QStringList{Path("green.txt"), Path("broken.txt"), Path("lamp.csv")}));
        QCOMPARE(Labels(Main_->Model()), (QStringList{"green", "lamp"}));
        QCOMPARE(Main_->Model().Scene.Points.List[1].Shape, 1);
        // Shape 1 and size 3 match the points that the spectrum command adds.
        QCOMPARE(Main_->Model().Scene.Points.List[1].Size, 3); // as the spectrum command adds them
        // Each point keeps the spectrum it came from.
        QCOMPARE(Main_->Model().Spectra[0]->FileName, Path("green.txt"));
        QCOMPARE(Main_->Model().Spectra[1]->FileName, Path("lamp.csv"));
        // The broken file is named along with the line and the reason; the valid files on either
        // side of it are still added.
        QCOMPARE(message, QStringLiteral("Not added to the plot:\nbroken.txt:1: no data rows between 360 and 830 nm"));
        QVERIFY(Main_->RenderCount() > renders);
        QVERIFY(Main_->Modified());
        QCOMPARE(Main_->windowTitle(), QStringLiteral("Untitled* - Lumicor"));
    }

    void EverySpectrumOfAFileIsAPoint()
    {
        TMessageBoxes boxes;
        QVERIFY(Drop(QStringList{Path("columns.txt")}));
        QCOMPARE(Labels(Main_->Model()), (QStringList{"Lamp A", "Daylight 6500 K", "Lamp A dimmed"}));
        QCOMPARE(boxes.Texts, QStringList());
    }

    void AFullListTakesNoMore()
    {
        // This leaves room for exactly one point, which green takes; the other two files are each
        // reported.
        for (int i = 0; i < MaxCiePoints - 1; ++i)
            AddStartPoint(*Main_);
        QString message;
        Answer(QMessageBox::Ok, &message);
        QVERIFY(Drop(QStringList{Path("green.txt"), Path("lamp.csv"), Path("columns.txt")}));
        QCOMPARE(Main_->Model().Scene.Points.Count, MaxCiePoints);
        QCOMPARE(Main_->Model().Scene.Points.List[MaxCiePoints].Label, QStringLiteral("green"));
        QCOMPARE(message,
                 QStringLiteral("Not added to the plot:\nlamp.csv: the plot already holds 10 points\n"
                                "columns.txt: the plot already holds 10 points"));
    }

    void ADocumentIsOpenedInPlaceOfTheRest()
    {
        TScene saved = DefaultScene(0, 0);
        saved.Options.FullColor = true;
        saved.Points.Append(StartCie());
        WriteDocumentFile(Path("saved.lumicor"), saved, 500, 500);
        // The unsaved point makes the drop ask before it opens the document.
        AddStartPoint(*Main_); // an unsaved change

        // Cancel at the question: nothing happens.
        QString question;
        Answer(QMessageBox::Cancel, &question);
        // Cancel drops everything, the spectrum file included: the option and the single point are
        // unchanged.
        QVERIFY(Drop(QStringList{Path("green.txt"), Path("saved.lumicor")}));
        QCOMPARE(question, QStringLiteral("Save changes to Untitled?"));
        QVERIFY(!Main_->Model().Scene.Options.FullColor);
        QCOMPARE(Main_->Model().Scene.Points.Count, 1);

        // Discard: the document, and a word about the spectrum left out.
        QString message;
        // The report is queued before Discard is clicked, because it opens only after the question
        // closes.
        WhenModal([&](QWidget* modal) {
            Answer(QMessageBox::Ok, &message);
            static_cast<QMessageBox*>(modal)->button(QMessageBox::Discard)->click();
        });
        QVERIFY(Drop(QStringList{Path("green.txt"), Path("saved.lumicor")}));
        QVERIFY(Main_->Model().Scene.Options.FullColor);
        QCOMPARE(Main_->DocumentFile(), Path("saved.lumicor"));
        QCOMPARE(Main_->windowTitle(), QStringLiteral("saved.lumicor - Lumicor"));
        QTRY_COMPARE(message, QStringLiteral("Not added to the plot:\ngreen.txt: saved.lumicor was opened instead"));
    }

    // A folder gives its spectrum files by name, not its other files or subfolders.
    void AFolderGivesItsSpectrumFiles()
    {
        // sub.csv is made as a folder; neither it nor the d.csv inside it may be read, because
        // subfolders are not searched.
        QVERIFY(QDir(Dir_.path()).mkpath(QStringLiteral("lamps/sub.csv")));
        QVERIFY(QDir(Dir_.path()).mkpath(QStringLiteral("empty")));
        WriteText(Path("lamps/b.csv"), "450,0.2\n550,0.15\n650,0.9\n");
        WriteText(Path("lamps/A.TXT"), "Wavelength,Intensity\n550,1\n");
        WriteText(Path("lamps/c.txt"), "nothing to read here\n");
        WriteText(Path("lamps/notes.md"), "550,1\n");
        WriteText(Path("lamps/sub.csv/d.csv"), "550,1\n");
        QString message;
        Answer(QMessageBox::Ok, &message);
        QVERIFY(Drop(QStringList{Path("lamps"), Path("empty")}));
        // Labels come out in the order "A", then "b", and upper-case A.TXT counts as a spectrum
        // file.
        QCOMPARE(Labels(Main_->Model()), (QStringList{"A", "b"}));
        QCOMPARE(Main_->Model().Spectra[1]->FileName, Path("lamps/b.csv"));
        QTRY_VERIFY(!message.isEmpty());
        QVERIFY2(message.contains(QStringLiteral("empty: a folder without spectrum files")), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("c.txt")), qPrintable(message));
        // notes.md is not a spectrum file by its name, so it is skipped without a word.
        QVERIFY(!message.contains(QStringLiteral("notes.md")));
        QVERIFY(!message.contains(QStringLiteral("d.csv")));
    }

    // Cancel in the progress window stops the drop; what was added stays.
    void ALongDropCanBeCancelled()
    {
        QVERIFY(QDir(Dir_.path()).mkpath(QStringLiteral("many")));
        for (const char* name : {"many/1.csv", "many/2.csv", "many/3.csv"})
            WriteText(Path(name), "550,1\n");
        // A delay of 0 shows the progress window at once, and its event processing runs the
        // single-shot timer below during the drop.
        Main_->DropProgressDelay = 0;
        // Shown at once, the window runs the events that press its Cancel;
        // the message box comes after it.
        QString message;
        QTimer::singleShot(0, Main_.get(), [this, &message] {
            auto* progress = Main_->findChild<QProgressDialog*>(QStringLiteral("DropProgress"));
            QVERIFY(progress);
            progress->cancel();
            // Queued after Cancel, because the message box comes once the drop has stopped.
            Answer(QMessageBox::Ok, &message);
        });
        QVERIFY(Drop(QStringList{Path("many")}));
        QTRY_VERIFY(!message.isEmpty());
        // Where it stops depends on when the window runs its events; what was not
        // added is said, and the rest stays.
        const QRegularExpressionMatch m
            = QRegularExpression(QStringLiteral("\\n([0-9]+) more files: cancelled$")).match(message);
        QVERIFY2(m.hasMatch(), qPrintable(message));
        const int cancelled = m.captured(1).toInt();
        QVERIFY(cancelled >= 1);
        // Example: if 2 files are reported as cancelled, exactly 1 point was added.
        QCOMPARE(Main_->Model().Scene.Points.Count, 3 - cancelled);
    }

    void OnlyLocalFilesAreTaken()
    {
        // A non-local URL is refused at drag-enter.
        QVERIFY(!Drop(QList<QUrl>{QUrl(QStringLiteral("https://example.com/lamp.csv"))}));
        QMimeData text;
        text.setText(QStringLiteral("0.3,0.3"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        // Plain text is refused by the main window itself, not only by the plot image.
        QApplication::sendEvent(Main_.get(), &enter);
        QVERIFY(!enter.isAccepted());
        QCOMPARE(Main_->Model().Scene.Points.Count, 0);
    }
};

QTEST_MAIN(DropTest)
#include "Drop_uitest.moc"
