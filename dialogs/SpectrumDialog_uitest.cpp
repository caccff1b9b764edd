// The "Spectra to CIE" dialog and command, driven headless.

#include "dialogs/SpectrumDialog.h"
#include "scene/PlotModel.h"

#include "cie/CIERoutines.h"
#include "cie/ColorimetryText.h"
#include "scene/CiePoints.h"
#include "scene/PlotOptions.h"
#include "spectrum/SpectrumChromaticity.h"
#include "spectrum/SpectrumPointText.h"
#include "ui/ChromaticityPanel.h"
#include "ui/ErrorReport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <functional>

namespace {

// What one message box showed, kept for comparison. The dialog's own errors come from ShowError, a
// Critical box titled "Error" with a single OK button, so tests expect that icon, that title and a
// button count of 1.
struct ShownBox {
    QString title, text;
    QMessageBox::Icon icon;
    int buttons;
};

// Answers every message box that opens while it lives, pressing its only
// button, and keeps what it showed.
class BoxAnswerer {
public:
    // Polls for message boxes rather than waiting for one. A box's exec runs its own event loop,
    // and this timer fires inside that loop, so it can close the box. Create the answerer before
    // the click that may open a box, and keep it alive until the click returns.
    BoxAnswerer()
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The active modal widget may be the spectrum dialog itself while Run is in exec; only
            // a QMessageBox is answered, and anything else is left alone.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            Shown.push_back({box->windowTitle(), box->text(), box->icon(), int(box->buttons().size())});
            // Clicking the first button ends the box's exec, and control goes back to the dialog
            // code that opened it. For ShowError's box that button is OK.
            box->buttons().first()->click();
        });
        timer_.start(5);
    }
    // Boxes in the order they were answered; tests check both the count and each entry.
    QList<ShownBox> Shown;

private:
    // Owned by the answerer, so polling stops when the answerer leaves scope; boxes opened after
    // that get no answer and would block.
    QTimer timer_;
};

// x and y of a spectrum file as lumicor-cli xy prints them, with the given
// decimal separator: the digits the dialog must show.
std::pair<QString, QString> ToolXY(const QString& file, const QString& separator)
{
    // Runs the command-line tool on the same table file that initTestCase loads, so its printed
    // digits are the reference for what the dialog displays.
    QProcess tool;
    tool.start(QStringLiteral(LUMICOR_CLI),
               {QStringLiteral("xy"), QStringLiteral("--cmf"), QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"),
                file});
    // Waits up to 30 s. A failure aborts the whole test run with qFatal, not just the current
    // test.
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        qFatal("lumicor-cli xy failed: %s", tool.readAllStandardError().constData());
    // The output is expected as three tab-separated cells. Cells 1 and 2 are x and y, and cell 0
    // is not used.
    const QStringList cells = QString::fromUtf8(tool.readAllStandardOutput()).trimmed().split(QLatin1Char('\t'));
    if (cells.size() != 3)
        qFatal("lumicor-cli xy printed no x and y");
    // Only the decimal point is swapped, so with "," a cell such as 0.123456 becomes 0,123456, the
    // form UpdateCIE produces under a German locale.
    return {QString(cells[1]).replace(QLatin1Char('.'), separator),
            QString(cells[2]).replace(QLatin1Char('.'), separator)};
}

// Runs action once the modal dialog that the caller opens next is up.
void WhenModal(std::function<void(QWidget*)> action)
{
    // Heap-allocated because WhenModal returns at once, while the caller's next call blocks in
    // exec. Arm it before that call; it deletes itself once it has acted.
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        // Acts on whichever modal widget is active first, so it must be armed just before the one
        // call that opens a dialog.
        if (QWidget* w = QApplication::activeModalWidget()) {
            // Stopped before the action runs, so the action fires only once even if it opens
            // another modal loop. deleteLater waits for the event loop, because this lambda is
            // still running from the timer's signal.
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start(5);
}

} // namespace

// QtTest runs the private slots in declaration order. initTestCase runs once and init runs before
// each test, so dir_, lamp_, dark_ and observer_ persist across tests while model_ and the locale
// are reset.
class SpecFormTest : public QObject {
    Q_OBJECT

    const QString NoFileText = QStringLiteral("No spectrum file is named: type its path or choose it with Browse");

    // Deleted with the fixture. Every file the tests write lives here, and tests that need a fresh
    // file remove it first.
    QTemporaryDir dir_;
    QString lamp_, dark_;
    // Reference x and y computed once in initTestCase. QCOMPARE on floats compares fuzzily, so
    // small rounding differences still pass.
    float lampX_ = 0, lampY_ = 0;
    TPlotModel model_;
    // Reassigned in namesTheTableInUse, which reloads the source table at its end so later tests
    // weigh spectra with the same table as before.
    TObserverPtr observer_;

    // The "Spectra To Cie" command as the main window runs it.
    bool RunSpectraToCie(TSpectrumDialog& form)
    {
        // Run overwrites the dialog's Observer with the scene's, so setting form.Observer
        // beforehand only matters for tests that never call Run.
        const std::optional<TChosenSpectrum> choice = form.Run(model_.Scene.Observer, model_.Scene.Points.Full());
        if (choice)
            AppendSpectrum(model_, *choice);
        return bool(choice);
    }

    // Overwrites any file of that name in the temporary folder and returns its path. The file
    // closes when f leaves scope, before anyone reads it.
    QString Write(const char* name, const QByteArray& text)
    {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(path));
        f.write(text);
        return path;
    }

    // The dialog with a file "chosen" in Browse.
    void Choose(TSpectrumDialog& form, const QString& path)
    {
        // Replaces the file-open dialog so Browse takes the path without a window. The path need
        // not exist, because BrowseBtnClick only rejects an empty name; it clears the shown result
        // and hides the spectrum list.
        form.OpenDialog = [path](QWidget*) { return path; };
        form.BrowseBtn->click();
    }

private slots:
    // The lamp file has 81 rows, 380 to 780 nm in 5 nm steps, written with CRLF line ends. Its
    // intensity is 1.0 + (w % 40) / 10, so 395 nm gives 4.5 and 400 nm gives 1.0. The dark file is
    // all zeros.
    void initTestCase()
    {
        observer_ = LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
        QByteArray text = "Wavelength,Intensity\r\n";
        for (int w = 380; w <= 780; w += 5)
            text += QByteArray::number(w) + ',' + QByteArray::number(1.0 + (w % 40) / 10.0) + "\r\n";
        // Its two dots matter: tests expect the point label "lamp.old", with only the last suffix
        // removed.
        lamp_ = Write("lamp.old.csv", text);
        dark_ = Write("dark.txt", "nm,counts\n550,0\n600,0\n");
        const auto xy = SpectrumFileXY(observer_, lamp_);
        lampX_ = xy.first;
        lampY_ = xy.second;
    }

    void init()
    {
        // A fresh model for every test. The C locale makes '.' the decimal separator again after
        // calculateShowsTheResultAndEnablesAdd switches to German.
        model_ = StartModel(400, 400);
        model_.Scene.Observer = observer_;
        QLocale::setDefault(QLocale::c());
    }

    void startsWithItsControls()
    {
        TSpectrumDialog form;
        form.Observer = observer_;
        QCOMPARE(form.windowTitle(), QStringLiteral("Spectra to CIE"));
        QCOMPARE(form.width(), 377);
        // The values sit between x, y and the buttons, which keep their margin below.
        QVERIFY(form.ValuesPanel->geometry().top() > form.CIEXEdit->geometry().bottom());
        QVERIFY(form.AddButton->geometry().top() > form.ValuesPanel->geometry().bottom());
        QCOMPARE(form.CancelButton->y(), form.AddButton->y());
        // Below them the table that weighs the spectra is named.
        QVERIFY(form.TableLabel->geometry().top() > form.AddButton->geometry().bottom());
        // 17 pixels: before the constructor's last step the dialog is H high, and the label spans
        // H-13 to H+2; the dialog then grows by 19, leaving 19 - 2 below the label's bottom row.
        QCOMPARE(form.height() - form.TableLabel->geometry().bottom(), 173 - 157 + 1);
        QCOMPARE(form.ValuesPanel->CctValue->text(), QStringLiteral("\u2014"));
        QCOMPARE(form.SpecFileLabel->text(), QStringLiteral("Spectrum File"));
        QCOMPARE(form.CIEXLabel->text(), QStringLiteral("CIE 1931 : X"));
        QCOMPARE(form.CIEYLabel->text(), QStringLiteral("CIE 1931 : Y"));
        QCOMPARE(form.AddButton->text(), QStringLiteral("Add CIE Point"));
        // Calculate does not move for the values panel, because only FullLabel and the two buttons
        // are shifted down to make room.
        QCOMPARE(form.CalBtn->geometry(), QRect(272, 88, 97, 25));
        QVERIFY(!form.AddButton->isEnabled());
        QVERIFY(form.AddButton->isDefault());
        QVERIFY(form.CIEXEdit->isReadOnly() && form.CIEYEdit->isReadOnly());
        QVERIFY(!form.SpecFileEdit->isReadOnly());
    }

    void browseUsesTheFileDialogWithItsFilters()
    {
        TSpectrumDialog form;
        form.Observer = observer_;
        QStringList filters;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QString preselected;
        // The callback inspects the real QFileDialog that OpenSpectrumFile opens. Anything else is
        // rejected so the test cannot hang in a modal loop.
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            if (!dialog) {
                qobject_cast<QDialog*>(w)->reject();
                return;
            }
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
            preselected = dialog->selectedNameFilter();
            dialog->selectFile(lamp_);
            static_cast<QDialog*>(dialog)->accept();
        });
        form.BrowseBtn->click();
        QCOMPARE(filters, SpectrumFileFilters());
        // The first filter joins every pattern with spaces and is the one preselected.
        QCOMPARE(preselected, QStringLiteral("Spectrum files (*.csv *.txt *.sp *.ti3 *.spdx *.xls *.cgats)"));
        QCOMPARE(filters.size(), 4);
        QCOMPARE(mode, QFileDialog::ExistingFile);
        QCOMPARE(form.FileName(), lamp_);
        QCOMPARE(form.SpecFileEdit->text(), lamp_);

        // Cancelling changes nothing.
        WhenModal([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
        form.BrowseBtn->click();
        QCOMPARE(form.FileName(), lamp_);
    }

    // The three forms TypedFileName accepts: a plain path, a path with blanks around it (trimmed
    // only because the untrimmed text names no file), and a file URL, which becomes its local
    // path.
    void aTypedOrPastedPathIsCalculated_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("typed") << lamp_;
        QTest::newRow("pasted with blanks") << "  " + lamp_ + " ";
        QTest::newRow("file URL") << QUrl::fromLocalFile(lamp_).toString();
    }

    void aTypedOrPastedPathIsCalculated()
    {
        QFETCH(QString, typed);
        TSpectrumDialog form;
        form.Observer = observer_;
        BoxAnswerer boxes;
        form.SpecFileEdit->setFocus();
        // keyClicks emits textEdited for each key, so SpecFileEditChange runs as the path is
        // typed, just as it does for a user.
        QTest::keyClicks(form.SpecFileEdit, typed);
        form.CalBtn->click();
        QCOMPARE(boxes.Shown.size(), 0);
        QCOMPARE(form.FileName(), lamp_);
        QCOMPARE(form.Result().X, lampX_);
        QVERIFY(form.AddButton->isEnabled());
        // Add is clicked while Run sits in exec; its accept makes Run return the result. The first
        // point added is read at index 1.
        WhenModal([&](QWidget*) { form.AddButton->click(); });
        QVERIFY(RunSpectraToCie(form));
        QCOMPARE(model_.Scene.Points.List[1].Label, QStringLiteral("lamp.old"));

        // Typing another name leaves nothing to add until it is calculated.
        form.SpecFileEdit->selectAll();
        QTest::keyClicks(form.SpecFileEdit, dark_);
        QVERIFY(!form.AddButton->isEnabled());
        // clear() emits no textEdited. Calculate then finds only blanks and reports that no file
        // is named.
        form.SpecFileEdit->clear();
        form.CalBtn->click();
        QCOMPARE(boxes.Shown.size(), 1);
        QCOMPARE(boxes.Shown[0].text, NoFileText);
    }

    void calculateShowsTheResultAndEnablesAdd()
    {
        // QLocale() inside UpdateCIE follows this default, so x and y show ',' as the separator.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        TSpectrumDialog form;
        form.Observer = observer_;
        Choose(form, lamp_);
        BoxAnswerer boxes;
        form.CalBtn->click();
        QVERIFY(boxes.Shown.isEmpty());
        QCOMPARE(form.Result().X, lampX_);
        QCOMPARE(form.Result().Y, lampY_);
        // The tool's six decimals, in the user's separator.
        const auto [toolX, toolY] = ToolXY(lamp_, QStringLiteral(","));
        // Eight characters: "0," followed by six decimals.
        QCOMPARE(toolX.size(), 8);
        QCOMPARE(form.CIEXEdit->text(), toolX);
        QCOMPARE(form.CIEYEdit->text(), toolY);
        QVERIFY(form.AddButton->isEnabled());
        // Beneath them the derived values, in the same locale, with their units.
        QVERIFY(form.ValuesPanel->UValue->text().startsWith(QStringLiteral("0,")));
        QVERIFY(form.ValuesPanel->DuvValue->text().contains(QLatin1Char(',')));
        QVERIFY(form.ValuesPanel->CctValue->text().endsWith(QStringLiteral(" K")));
        QVERIFY(form.ValuesPanel->DominantValue->text().endsWith(QStringLiteral(" nm")));
        QVERIFY(form.ValuesPanel->PurityValue->text().contains(QLatin1Char(',')));

        // A new file disables Add until it is calculated, and shows none of the old values.
        Choose(form, dark_);
        QVERIFY(!form.AddButton->isEnabled());
        QVERIFY(form.CIEXEdit->text().isEmpty());
        QVERIFY(form.CIEYEdit->text().isEmpty());
        QCOMPARE(form.ValuesPanel->UValue->text(), QStringLiteral("\u2014"));
        QCOMPARE(form.ValuesPanel->CctValue->text(), QStringLiteral("\u2014"));
    }

    // Enter in the path calculates, and only that: the dialog stays open to show the values.
    void enterInThePathCalculates()
    {
        TSpectrumDialog form;
        BoxAnswerer boxes;
        bool stillOpen = false;
        // No Observer is set by hand here; Run supplies the scene's. Return in the path field is
        // caught by eventFilter and calculates, and is consumed, so the default Add button never
        // sees it. The reject is queued so isVisible is checked first.
        WhenModal([&](QWidget*) {
            QTest::keyClicks(form.SpecFileEdit, lamp_);
            QTest::keyClick(form.SpecFileEdit, Qt::Key_Return);
            stillOpen = form.isVisible();
            QTimer::singleShot(0, &form, &QDialog::reject);
        });
        QVERIFY(!RunSpectraToCie(form));
        QVERIFY(stillOpen);
        QVERIFY(boxes.Shown.isEmpty());
        QCOMPARE(form.Result().X, lampX_);
        // '.' here, because init restored the C locale.
        QCOMPARE(form.CIEXEdit->text(), ToolXY(lamp_, QStringLiteral(".")).first);
        QVERIFY(form.AddButton->isEnabled());
        QCOMPARE(model_.Scene.Points.Count, 0);
    }

    // The file calculated a moment ago now fails to read: its message, no x
    // and y, and nothing to add, also when Browse was not used in between.
    void aReadErrorLeavesNoResult_data()
    {
        // A row with an empty text writes nothing. The replacement "none" leaves the file removed,
        // and "folder" puts a folder of the same name in its place.
        QTest::addColumn<QByteArray>("text"); // empty: the file is replaced by what is named
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("message");
        QByteArray lamp = "Wavelength,Intensity\n";
        for (int w = 380; w <= 475; w += 5)
            lamp += QByteArray::number(w) + ",1\n";
        QTest::newRow("bad line") << lamp + "480;12.5\n485,1\n"
                                  << QString() << QStringLiteral("%1:22: Unrecognized data format in \"480;12.5\"");
        QTest::newRow("missing") << QByteArray() << QStringLiteral("none") << QStringLiteral("File %1 does not exist");
        QTest::newRow("folder") << QByteArray() << QStringLiteral("folder") << QStringLiteral("File %1 is a folder");
        QTest::newRow("no rows") << QByteArray("nm,counts\n300,1\n900,1\n") << QString()
                                 << QStringLiteral("%1:3: no data rows between 360 and 830 nm");
    }

    void aReadErrorLeavesNoResult()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, replacement);
        QFETCH(QString, message);
        const QString path = dir_.filePath(QStringLiteral("lamp3.csv"));
        QFile::copy(lamp_, path);
        TSpectrumDialog form;
        form.Observer = observer_;
        // The first calculation must succeed, so the second one, under the same name and without
        // Browse, has an earlier result it must clear.
        Choose(form, path);
        form.CalBtn->click();
        QVERIFY(!form.CIEXEdit->text().isEmpty());
        QVERIFY(form.AddButton->isEnabled());

        QFile::remove(path);
        if (replacement == QLatin1String("folder"))
            QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("lamp3.csv")));
        else if (replacement.isEmpty())
            Write("lamp3.csv", text);
        BoxAnswerer boxes;
        form.CalBtn->click();
        // Both are removed so the next data row's QFile::copy can succeed; copy does not overwrite
        // an existing target.
        QDir(path).removeRecursively();
        QFile::remove(path);
        QCOMPARE(boxes.Shown.size(), 1);
        QCOMPARE(boxes.Shown[0].text, message.contains(QLatin1String("%1")) ? message.arg(path) : message);
        QCOMPARE(boxes.Shown[0].icon, QMessageBox::Critical);
        QCOMPARE(boxes.Shown[0].buttons, 1);
        QVERIFY(form.CIEXEdit->text().isEmpty());
        QVERIFY(form.CIEYEdit->text().isEmpty());
        QCOMPARE(form.ValuesPanel->UValue->text(), QStringLiteral("\u2014"));
        QCOMPARE(form.ValuesPanel->CctValue->text(), QStringLiteral("\u2014"));
        QVERIFY(!form.AddButton->isEnabled());
    }

    void anUnreadableFileLeavesNoStaleResult()
    {
        TSpectrumDialog form;
        form.Observer = observer_;
        BoxAnswerer boxes;
        // No file chosen yet: its message, and nothing else.
        form.CalBtn->click();
        QCOMPARE(boxes.Shown.size(), 1);
        QCOMPARE(boxes.Shown[0].text, NoFileText);
        QCOMPARE(boxes.Shown[0].buttons, 1);
        QVERIFY(form.CIEXEdit->text().isEmpty());
        QVERIFY(!form.AddButton->isEnabled());

        Choose(form, lamp_);
        form.CalBtn->click();
        const QString shownX = form.CIEXEdit->text();
        QVERIFY(!shownX.isEmpty());

        const QString missing = dir_.filePath(QStringLiteral("gone.csv"));
        Choose(form, missing);
        form.CalBtn->click();
        QCOMPARE(boxes.Shown.size(), 2);
        QCOMPARE(boxes.Shown[1].text, "File " + missing + " does not exist");
        QVERIFY(!form.AddButton->isEnabled());
        // ClearResult clears the fields and the ready flag, not choice_, so Result still holds the
        // lamp's x; only the disabled Add keeps it from being added under the new name.
        QCOMPARE(form.Result().X, lampX_);
        QVERIFY(form.CIEXEdit->text().isEmpty());
        // Confirming now could only add the old result under the new name; it cannot.
        WhenModal([&](QWidget*) {
            form.AddButton->click();
            QTimer::singleShot(0, &form, &QDialog::reject);
        });
        QVERIFY(!RunSpectraToCie(form));
        QCOMPARE(model_.Scene.Points.Count, 0);
    }

    // A table in the working folder replaces the installed one: the dialog
    // names the one that weighs the spectra each time it opens.
    void namesTheTableInUse()
    {
        TSpectrumDialog form;
        form.Observer = observer_;
        QString shown, tip;
        // Run calls UpdateTableLabel before exec, so the text and tooltip are read while the
        // dialog is up and then the dialog is rejected.
        const auto open = [&] {
            WhenModal([&](QWidget* w) {
                shown = form.TableLabel->text();
                tip = form.TableLabel->toolTip();
                qobject_cast<QDialog*>(w)->reject();
            });
            form.Run(observer_, false);
        };
        const QString copy = dir_.filePath(QStringLiteral("cmf1931.dat"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"), copy));
        // The copy in the temporary folder stands in for a table in the working folder; the
        // tooltip must give its full path.
        observer_ = LoadCmfFrom(copy);
        open();
        QCOMPARE(tip, copy);
        QVERIFY2(shown.startsWith(QStringLiteral("Colour-matching table: ")), qPrintable(shown));
        QVERIFY2(shown.endsWith(QStringLiteral("/cmf1931.dat")), qPrintable(shown));
        observer_ = nullptr;
        open();
        QCOMPARE(shown, QStringLiteral("Colour-matching table: none loaded"));
        // Restores the shared observer for the tests that follow.
        observer_ = LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
        open();
        QCOMPARE(tip, QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
    }

    // Like any file that gives no chromaticity: said with its name, and the
    // earlier file's result no longer shown beside the new name.
    void sumsOfZeroAreReportedAndLeaveNoResult()
    {
        TSpectrumDialog form;
        form.Observer = observer_;
        Choose(form, lamp_);
        BoxAnswerer boxes;
        form.CalBtn->click();
        QVERIFY(!form.CIEXEdit->text().isEmpty());
        Choose(form, dark_);
        // An all-zero spectrum is read without error, but ChosenSpectrum throws
        // ESpectrumFileError. CalcChosenSpectrum catches it, clears the result and shows the
        // message, with the file's path in front.
        form.CalBtn->click();
        QCOMPARE(boxes.Shown.size(), 1);
        QCOMPARE(boxes.Shown[0].title, QStringLiteral("Error"));
        QCOMPARE(boxes.Shown[0].text,
                 dark_ + QStringLiteral(": the spectrum is zero from 360 to 830 nm: no light to compute a colour from"));
        QCOMPARE(boxes.Shown[0].icon, QMessageBox::Critical);
        QCOMPARE(form.Result().X, lampX_);
        QVERIFY(form.CIEXEdit->text().isEmpty());
        QVERIFY(!form.AddButton->isEnabled());
    }

    void addAppendsThePointFromTheFile()
    {
        TSpectrumDialog form;
        form.Observer = observer_;
        Choose(form, lamp_);
        form.CalBtn->click();
        WhenModal([&](QWidget*) { form.AddButton->click(); });
        QVERIFY(RunSpectraToCie(form));
        QCOMPARE(model_.Scene.Points.Count, 1);
        // The new point becomes the current selection.
        QCOMPARE(model_.Selection.Current, 1);
        const TCieData& p = model_.Scene.Points.List[1];
        QCOMPARE(p.X, lampX_);
        QCOMPARE(p.Y, lampY_);
        QCOMPARE(p.Label, QStringLiteral("lamp.old"));
        QCOMPARE(p.Shape, std::uint8_t(1));
        QCOMPARE(p.Size, std::uint8_t(3));
        QVERIFY(p.Filled);
        QCOMPARE(p.Color, SpectrumPointColor(lampX_, lampY_, false, false));
        // The point keeps the spectrum it came from, rows and all.
        const TSpectrumRef& spectrum = model_.Spectra[0];
        QVERIFY(spectrum);
        QCOMPARE(spectrum->FileName, lamp_);
        // The stored spectrum keeps every row as written, 380 to 780 nm.
        QCOMPARE(std::pair(spectrum->Rows.front().X, spectrum->Rows.back().X), std::pair(380.0f, 780.0f));

        // The result stays ready: reopening adds it again at once, black
        // when the diagram is filled.
        model_.Scene.Options.FullColor = true;
        WhenModal([&](QWidget*) { form.AddButton->click(); });
        QVERIFY(RunSpectraToCie(form));
        QCOMPARE(model_.Scene.Points.Count, 2);
        QCOMPARE(model_.Scene.Points.List[2].Color, clBlack);
    }

    // A file of several spectra: a list to choose from below the file's
    // name, the first chosen; another choice is calculated at once, stays
    // chosen when the file is read again, and names the point.
    void severalSpectraAreChosenFromAList()
    {
        // Tab-separated, with one wavelength column and two named columns, so the file holds two
        // spectra named by their headers.
        const QString leds = Write("leds.txt", "nm\tLED warm\tLED cold\n450\t0.2\t1\n550\t1\t0.6\n650\t0.9\t0.2\n");
        const TSpectrumSet set = ReadSpectrumSet(leds);
        const std::pair<float, float> warm = SpectrumXY(observer_, set, 0),
                                      cold = SpectrumXY(observer_, set, 1);
        QVERIFY(warm != cold);

        TSpectrumDialog form;

        form.Observer = observer_;
        const QRect calculate = form.CalBtn->geometry();
        const int height = form.height();
        Choose(form, leds);
        // Browse hides the list; it appears only once FillSpectrumList has seen more than one
        // spectrum.
        QVERIFY(form.SpectrumList->isHidden());
        form.CalBtn->click();
        QVERIFY(!form.SpectrumList->isHidden());
        QCOMPARE(form.SpectrumList->count(), 2);
        QCOMPARE(form.SpectrumList->itemText(0), QStringLiteral("LED warm"));
        QCOMPARE(form.SpectrumList->itemText(1), QStringLiteral("LED cold"));
        QCOMPARE(form.SpectrumList->currentIndex(), 0);
        QCOMPARE(std::pair(form.Result().X, form.Result().Y), warm);
        // Everything below the file's name moved down to make room.
        QCOMPARE(form.size(), QSize(377, height + 48));
        QCOMPARE(form.CalBtn->geometry(), calculate.translated(0, 48));
        QVERIFY(form.SpectrumList->geometry().bottom() < form.CIEXLabel->geometry().top());
        QVERIFY(form.ValuesPanel->geometry().top() > form.CIEXEdit->geometry().bottom());
        QVERIFY(form.AddButton->geometry().top() > form.ValuesPanel->geometry().bottom());

        // Down in the combo box emits activated, which runs SpectrumListChange and recalculates at
        // once.
        QTest::keyClick(form.SpectrumList, Qt::Key_Down);
        QCOMPARE(std::pair(form.Result().X, form.Result().Y), cold);
        QCOMPARE(form.CIEXEdit->text(), FixedText(double(cold.first), 6));
        // Reading the same file again keeps "LED cold" chosen, because listFile_ still names this
        // file and findText finds the earlier text.
        form.CalBtn->click();
        QCOMPARE(form.SpectrumList->currentIndex(), 1);
        QCOMPARE(std::pair(form.Result().X, form.Result().Y), cold);
        // Another name typed: the list belonged to the file calculated.
        QTest::keyClicks(form.SpecFileEdit, QStringLiteral(".old"));
        QVERIFY(form.SpectrumList->isHidden());
        QCOMPARE(form.size(), QSize(377, height));
        // setText emits no textEdited, and listFile_ is unchanged, so the choice survives the
        // recalculation.
        form.SpecFileEdit->setText(leds);
        form.CalBtn->click();
        QCOMPARE(form.SpectrumList->currentIndex(), 1);

        WhenModal([&](QWidget*) { form.AddButton->click(); });
        QVERIFY(RunSpectraToCie(form));
        QCOMPARE(model_.Scene.Points.List[1].Label, QStringLiteral("LED cold"));
        QCOMPARE(model_.Scene.Points.List[1].X, cold.first);

        // A file of one spectrum takes the room back.
        Choose(form, lamp_);
        form.CalBtn->click();
        QVERIFY(form.SpectrumList->isHidden());
        QCOMPARE(form.size(), QSize(377, height));
        QCOMPARE(form.CalBtn->geometry(), calculate);
        // One spectrum: the label is the file's name without its last suffix.
        QCOMPARE(form.PointLabel(), QStringLiteral("lamp.old"));

        // A spectrum without chromaticity, chosen: its error, and no result
        // left that belongs to another.
        Choose(form, Write("pair.txt", "nm\ton\toff\n550\t1\t0\n600\t1\t0\n"));
        form.CalBtn->click();
        QVERIFY(form.AddButton->isEnabled());
        BoxAnswerer boxes;
        QTest::keyClick(form.SpectrumList, Qt::Key_Down);
        QCOMPARE(boxes.Shown.size(), 1);
        // A spectrum of a multi-spectrum file is named as path#column in the message.
        QCOMPARE(boxes.Shown[0].text,
                 dir_.filePath(QStringLiteral("pair.txt"))
                     + QStringLiteral("#off: the spectrum is zero from 360 to 830 nm: no light to compute a colour from"));
        QVERIFY(form.CIEXEdit->text().isEmpty());
        QVERIFY(!form.AddButton->isEnabled());
    }

    void cancelAndCloseAddNothing()
    {
        TSpectrumDialog form;
        form.Observer = observer_;
        Choose(form, lamp_);
        form.CalBtn->click();
        // Cancel, the window's close and Escape each end exec without accept, so Run returns
        // nothing even though a result is ready.
        WhenModal([&](QWidget*) { form.CancelButton->click(); });
        QVERIFY(!RunSpectraToCie(form));
        WhenModal([&](QWidget*) { form.close(); });
        QVERIFY(!RunSpectraToCie(form));
        WhenModal([&](QWidget*) { QTest::keyClick(&form, Qt::Key_Escape); });
        QVERIFY(!RunSpectraToCie(form));
        QCOMPARE(model_.Scene.Points.Count, 0);
    }

    void aFullListCannotTakeAnEleventhPoint()
    {
        // Fills the list to MaxCiePoints, so Run is told the list is full.
        for (int i = 0; i < MaxCiePoints; ++i)
            AppendPoint(model_, StartCie());
        TSpectrumDialog form;
        form.Observer = observer_;
        Choose(form, lamp_);
        form.CalBtn->click();
        bool enabled = true;
        QString tip;
        WhenModal([&](QWidget*) {
            enabled = form.AddButton->isEnabled();
            tip = form.AddButton->toolTip();
            // Return is taken by eventFilter and recalculates. UpdateAddButton keeps Add disabled
            // while listFull_ is set, so nothing is added.
            QTest::keyClick(form.SpecFileEdit, Qt::Key_Return); // the default button
            QTimer::singleShot(0, &form, &QDialog::reject);
        });
        QVERIFY(!RunSpectraToCie(form));
        QVERIFY(!enabled);
        QCOMPARE(tip, QStringLiteral("The plot already holds 10 points, the most it can show."));
        // isVisibleTo, because the form is hidden once Run has returned.
        QVERIFY(form.FullLabel->isVisibleTo(&form));
        QCOMPARE(form.FullLabel->text(), tip);
        QCOMPARE(model_.Scene.Points.Count, MaxCiePoints);

        // With room again, Add is back.
        ClearPoints(model_);
        // Run passes the emptied list's state, and resultReady_ is still set from the earlier
        // calculation, so Add is enabled at once.
        WhenModal([&](QWidget*) {
            enabled = form.AddButton->isEnabled();
            form.AddButton->click();
        });
        QVERIFY(RunSpectraToCie(form));
        QVERIFY(enabled);
        QVERIFY(!form.FullLabel->isVisibleTo(&form));
        QCOMPARE(model_.Scene.Points.Count, 1);
    }
};

// QTEST_MAIN creates the QApplication the dialogs need. The .moc include is required because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(SpecFormTest)
#include "SpectrumDialog_uitest.moc"
