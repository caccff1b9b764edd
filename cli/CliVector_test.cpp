// lumicor-cli writes SVG and PDF that outside tools read as the program's own
// vector export of the same scene.

#include "cie/CIERoutines.h"
#include "cli/CliOptions.h"
#include "cli/CliRender.h"
#include "output/Export.h"
#include "tests/OutputReaders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

// The tool renders SVG and PDF into a temporary folder, and the same scene is rendered in-process
// through ParseCommandLine and RenderSceneToFile. Both are read back as images and compared pixel
// by pixel.
TEST(CliVector, SvgAndPdfReadBackAsTheProgramsExport)
{
    const QString cmf = QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat");
    const TObserverPtr observer = LoadCmfFrom(cmf);
    QTemporaryDir dir;
    const QStringList options = {"--size",   "300x250", "--fill",    "full",       "--labels",
                                 "attached", "--point", "0.3,0.6,P", "--standard", "rec2020"};
    for (const char* name : {"plot.svg", "plot.pdf"}) {
        SCOPED_TRACE(name);
        QProcess p;
        p.setWorkingDirectory(dir.path());
        p.start(QStringLiteral(LUMICOR_CLI), QStringList{"render", "--cmf", cmf} + options + QStringList{name});
        ASSERT_TRUE(p.waitForFinished(60000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();

        // The options are parsed without --cmf; the in-process render uses the observer loaded
        // from the same table.
        const TCliCommand cmd = ParseCommandLine(QStringList{"render"} + options + QStringList{name});
        const QString own = dir.filePath(QStringLiteral("own-") + name);
        RenderSceneToFile(RenderScene(observer, cmd.Render), 300, 250, cmd.Render.Format, own);

        std::string why;
        const std::optional<QImage> tool = ReadBack(cmd.Render.Format, dir.filePath(name), why);
        ASSERT_TRUE(tool) << why;
        const std::optional<QImage> program = ReadBack(cmd.Render.Format, own, why);
        ASSERT_TRUE(program) << why;
        EXPECT_EQ(tool->size(), QSize(300, 250));
        // Both images are converted to RGB32 first, so a difference in format alone does not fail
        // the comparison.
        EXPECT_EQ(tool->convertToFormat(QImage::Format_RGB32), program->convertToFormat(QImage::Format_RGB32));
    }
}
