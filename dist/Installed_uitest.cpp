// Run by dist/tests/run_installed.sh from the bin folder of an installed copy,
// in an empty working folder, with the desktop's data folders pointing into
// that copy: the program's start-up finds the installed table, and the
// desktop knows the plot document's file type.

#include "app/MainWindow.h"
#include "cie/CIERoutines.h"
#include "tests/UiTestUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <QTest>

// Two checks on an installed copy: that start-up loads the colour-matching table from the
// installed data folder, and that the desktop's type database knows plot documents by extension
// and by content.
class TInstalledTest : public QObject {
    Q_OBJECT

private slots:
    void StartsWithTheInstalledTable()
    {
        // The expected table path is built from the install prefix that the environment passes in.
        const QString installed = QDir::cleanPath(qEnvironmentVariable("LUMICOR_TEST_PREFIX")
                                                  + QStringLiteral("/share/lumicor/cmf1931.dat"));
        QVERIFY2(QFileInfo(installed).isFile(), qPrintable(installed));
        // Neither the working folder nor the program's folder may hold a table of that name, so a
        // match below cannot come from either of them.
        QVERIFY(!QFileInfo::exists(QDir::current().filePath(CmfFileName)));
        QVERIFY(!QFileInfo::exists(QDir(QCoreApplication::applicationDirPath()).filePath(CmfFileName)));
        QCOMPARE(FindCmfFile(), installed);

        // Settings are kept apart from the user's own, and every message box text is collected; an
        // empty list afterwards means start-up raised no message.
        UseTemporarySettings();
        TMessageBoxes boxes;
        const std::unique_ptr<TMainWindow> main = CreateForms();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // The window is exposed before it paints, so the test waits until at least one render has
        // happened.
        QTRY_VERIFY(main->RenderCount() > 0);
        QCOMPARE(boxes.Texts, QStringList());
        const TObserverPtr& observer = main->Model().Scene.Observer;
        QVERIFY(observer);
        QCOMPARE(observer->Path(), installed);
        QCOMPARE(observer->First(), 360);
        QCOMPARE(observer->Last(), 830);
    }

    void PlotDocumentsHaveTheirFileType()
    {
        const QString type = QStringLiteral("application/x-lumicor-plot");
        QMimeDatabase db;
        QVERIFY2(db.mimeTypeForName(type).isValid(), "the type is not in the installed database");
        QVERIFY(db.mimeTypeForName(type).inherits(QStringLiteral("application/json")));
        // Matching by extension alone must give the plot type for a ".lumicor" name.
        QCOMPARE(db.mimeTypeForFile(QStringLiteral("lamps.lumicor"), QMimeDatabase::MatchExtension).name(), type);

        // Without the extension, the content tells: indented or compact.
        QTemporaryDir dir;
        // The files have no extension, so only their content can decide: both the indented and the
        // compact form of the format key must match, and other JSON must not.
        const struct {
            const char* name;
            QByteArray content;
            bool plot;
        } cases[] = {
            {"indented", "{\n    \"format\": \"lumicor-plot\",\n    \"version\": 1\n}\n", true},
            {"compact", "{\"format\":\"lumicor-plot\",\"version\":1}", true},
            {"other-json", "{\n    \"format\": \"something-else\"\n}\n", false},
        };
        for (const auto& c : cases) {
            QFile f(dir.filePath(QLatin1String(c.name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(c.content);
            f.close();
            // The default match mode looks at content, since the names give nothing to match on.
            QCOMPARE(db.mimeTypeForFile(f.fileName()).name() == type, c.plot);
        }
    }
};

QTEST_MAIN(TInstalledTest)
#include "Installed_uitest.moc"
