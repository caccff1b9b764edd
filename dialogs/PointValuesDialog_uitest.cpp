// The "Point Values" window, driven headless.

#include "dialogs/PointValuesDialog.h"

#include "cie/CIERoutines.h"
#include "output/PointValues.h"
#include "tests/UiTestUtil.h"
#include "ui/ChromaticityPanel.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

// Tests the Point Values window without its modal loop: SetPoints and LoadTable fill it directly,
// and the buttons are clicked.
class PointValuesFormTest : public QObject {
    Q_OBJECT

    TPointValuesDialog* Form_ = nullptr;
    TObserverPtr observer_;
    TCiePoints Points_;

    void Add(const QString& label, float x, float y)
    {
        // Every point keeps StartCie's other fields; only the label and the coordinates differ.
        TCieData p = StartCie();
        p.Label = label;
        p.X = x;
        p.Y = y;
        Points_.Append(p);
    }

private slots:
    void initTestCase()
    {
        // The observer is loaded once and shared by all tests.
        observer_ = LoadCmfFrom(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
    }

    void init()
    {
        Points_ = TCiePoints{};
        // Each test starts in the C locale, so texts use a point, unless a test sets another
        // locale.
        QLocale::setDefault(QLocale::c());
        Add(QStringLiteral("D65"), 0.3127f, 0.329f);
        Add(QStringLiteral("lamp"), 0.45f, 0.41f);
        Form_ = new TPointValuesDialog;
        // SetPoints only stores the points; each test calls LoadTable to fill the table.
        Form_->SetPoints(Points_, observer_);
    }

    void cleanup()
    {
        delete Form_;
        Form_ = nullptr;
    }

    // One row per point with every value, in the locale's decimal separator.
    void TableShowsEveryPoint()
    {
        // The locale is set before LoadTable, because the separator is read when the rows are
        // built.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Form_->LoadTable();
        QCOMPARE(Form_->windowTitle(), QStringLiteral("Point Values"));
        QCOMPARE(Form_->Table->rowCount(), 2);
        QCOMPARE(Form_->Table->columnCount(), 9);
        QCOMPARE(Form_->Table->horizontalHeaderItem(5)->text(), QStringLiteral("CCT (K)"));
        // Label, x, y, u', v', CCT and Duv; columns 7 and 8 hold the dominant wavelength and the
        // purity.
        const QStringList d65 = {"D65", "0,3127", "0,3290", "0,1978", "0,4683", "6504", "0,0032"};
        for (int c = 0; c < d65.size(); ++c)
            QCOMPARE(Form_->Table->item(0, c)->text(), d65[c]);
        QCOMPARE(Form_->Table->item(1, 0)->text(), QStringLiteral("lamp"));

        // The white point changes the dominant wavelength and the purity only.
        const QString fromE = Form_->Table->item(0, 7)->text();
        Form_->WhiteChoice->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, so the handler is called directly.
        Form_->WhiteChoiceChange();
        QCOMPARE(Form_->White(), TWhitePoint::D65);
        QVERIFY(Form_->Table->item(0, 7)->text() != fromE);
        QCOMPARE(Form_->Table->item(0, 5)->text(), QStringLiteral("6504"));
    }

    void CopyPutsTheTableWithItsHeaderOnTheClipboard()
    {
        Form_->LoadTable();
        Form_->CopyBtn->click();
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        // A header line, two rows, and the empty piece that split leaves after a final newline.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], PointValuesHeader().join(QLatin1Char('\t')));
        QVERIFY(lines[1].startsWith(QStringLiteral("D65\t0.3127\t0.3290\t0.1978\t0.4683\t6504\t")));
        // Nine columns are joined by eight tabs.
        QCOMPARE(lines[2].count(QLatin1Char('\t')), 8);
    }

    void SaveWritesTheCsvOrSaysWhyNot()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("values.csv"));
        Form_->LoadTable();
        // Gives the path at once, without showing a file dialog.
        Form_->SaveDialog = [&](QWidget*) { return path; };
        Form_->SaveBtn->click();
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file holds exactly the CSV for the stored points with the default white point E.
        QCOMPARE(f.readAll(), PointValuesCsv(Points_, LoadedColorimetry(observer_), TWhitePoint::E));

        // Cancelled: nothing written, nothing said.
        Form_->SaveDialog = [](QWidget*) { return QString(); };
        // boxes collects the texts and icons of the message boxes shown while it exists.
        TMessageBoxes boxes;
        Form_->SaveBtn->click();
        QVERIFY(boxes.Texts.isEmpty());

        // A folder of that name: the error in a message box, the window stays.
        Form_->SaveDialog = [&](QWidget*) { return dir.path(); };
        Form_->SaveBtn->click();
        QCOMPARE(boxes.Texts.size(), 1);
        QVERIFY2(boxes.Texts[0].contains(dir.path()), qPrintable(boxes.Texts[0]));
        QCOMPARE(boxes.Icons[0], QMessageBox::Critical);
    }

    void AnEmptyListHasNothingToCopyOrSave()
    {
        // An empty list gives no rows, so neither Copy nor Save can be used.
        Form_->SetPoints(TCiePoints{}, observer_);
        Form_->LoadTable();
        QCOMPARE(Form_->Table->rowCount(), 0);
        QVERIFY(!Form_->CopyBtn->isEnabled());
        QVERIFY(!Form_->SaveBtn->isEnabled());
    }
};

QTEST_MAIN(PointValuesFormTest)
#include "PointValuesDialog_uitest.moc"
