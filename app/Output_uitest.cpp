/*
 * Tests the output commands and the image size dialog with Qt Test. Each test starts from init's
 * fresh 300 x 300 scene, parent widget, size dialog and wait dialog, and cleanup destroys them and
 * empties the temporary folder. Modal dialogs are answered by zero-delay timers queued before the
 * blocking call, and the save dialog is replaced through ChooseExportFile_, which Ui() puts into
 * TExportUi. Printing is checked by printing to PDF and reading the result with pdfinfo and
 * pdftoppm.
 */
#include "app/OutputCommands.h"
#include "base/Errors.h"
#include "dialogs/ImageSizeDialog.h"
#include "dialogs/WaitDialog.h"
#include "draw/Render.h"
#include "output/Export.h"
#include "scene/Scene.h"
#include "tests/LocaleUtil.h"
#include "tests/OutputTestUtil.h"
#include "tests/RenderTestUtil.h"
#include "tests/RenderTestUtil.h"
#include "tests/WriteFaultUtil.h"

#include <cerrno>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Answers the next modal dialog by clicking one of its buttons.
void ClickLater(std::function<QAbstractButton*()> button)
{
    // A zero-delay timer fires once the modal dialog's event loop runs; the button is looked up
    // only then, so the lookup can also change the dialog first, and a null result clicks nothing.
    QTimer::singleShot(0, [button] {
        if (QAbstractButton* b = button())
            b->click();
    });
}

// Makes a folder impossible to write for this process, also when it runs as
// root (which ignores permission bits): the effective user becomes nobody.
class TReadOnlyFolder {
public:
    // Mode 0555 removes the write bits, which alone stop only a user that is not root.
    explicit TReadOnlyFolder(const QString& path)
        : Path_(QFile::encodeName(path))
    {
        ::chmod(Path_.constData(), 0555);
        // Dropped_ records success, so the destructor switches back only when the switch happened.
        if (::geteuid() == 0)
            Dropped_ = ::seteuid(65534) == 0;
    }
    // The effective user is restored first, since only the owner or root may chmod the folder
    // back.
    ~TReadOnlyFolder()
    {
        if (Dropped_)
            (void)::seteuid(0);
        ::chmod(Path_.constData(), 0700);
    }

private:
    QByteArray Path_;
    bool Dropped_ = false;
};

// copy() gives an image with its own pixel data, independent of the local bitmap.
QImage OnScreenPlot(const TScene& scene)
{
    TBitmap bitmap;
    CreateBitmapPlot(scene, bitmap);
    return bitmap.Image().copy();
}

} // namespace

class TestOutput : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sizeDialogStartsAt400();
    void sizeEditRules_data();
    void sizeEditRules();
    void sizeEditRefusesText_data();
    void sizeEditRefusesText();
    void sizeBarsSetTheSize();
    void runReturnsTheSizeOnlyForAccept_data();
    void runReturnsTheSizeOnlyForAccept();

    void saveDialogOffersEveryType();
    void exportWritesTheFileAndRemembersTheType();
    void aTypedExtensionChoosesTheType();
    void cancelledExportChangesNothing();
    void failedExportLeavesNothingClosesTheWindowAndSaysReady_data();
    void failedExportLeavesNothingClosesTheWindowAndSaysReady();
    void unsupportedTypeIsReported();

    void printsOneSquarePageAtTheMargin_data();
    void printsOneSquarePageAtTheMargin();
    void printFailureAbortsTheJob();
    void cancelledPrintDialogPrintsNothing();

    void clipboardHoldsTheOnScreenPlot();

private:
    std::unique_ptr<QWidget> Main_;
    std::unique_ptr<TImageSizeDialog> SizeForm_;
    std::unique_ptr<TWaitDialog> Wait_;
    // Collects each status the export sets, in order, through the lambda in Ui().
    QStringList Status_;
    // One temporary folder serves every test; cleanup empties it between them.
    QTemporaryDir Dir_;
    TScene Scene_; // the plot on screen
    TExportSize Export_; // the export size it keeps
    // Reset to the real save dialog in init; tests that must not block replace it before calling
    // Ui().
    TChooseExportFile ChooseExportFile_;

    // Built on each call, so it carries whichever chooser ChooseExportFile_ holds at that moment.
    TExportUi Ui()
    {
        return TExportUi{Main_.get(), SizeForm_.get(), Wait_.get(), [this](const QString& s) { Status_ << s; },
                         ChooseExportFile_};
    }
};

void TestOutput::init()
{
    Scene_ = StartTestScene(QStringLiteral(LUMICOR_SOURCE_DIR "/data/cmf1931.dat"));
    // An on-screen size unlike any export size, so tests can tell that exports leave it alone.
    Scene_.Width = 300; // the on-screen size
    Scene_.Height = 300;
    Export_ = TExportSize{};
    Main_ = std::make_unique<QWidget>();
    Main_->resize(500, 400);
    SizeForm_ = std::make_unique<TImageSizeDialog>(Main_.get());
    Wait_ = std::make_unique<TWaitDialog>(Main_.get());
    Status_.clear();
    ChooseExportFile_ = RunExportSaveDialog;
}

void TestOutput::cleanup()
{
    // Children go before Main_, their parent; deleting Main_ first would destroy them while these
    // pointers still own them.
    Wait_.reset();
    SizeForm_.reset();
    Main_.reset();
    // removeRecursively also removes the folder itself, so mkpath makes it again for the next
    // test.
    QDir(Dir_.path()).removeRecursively();
    QDir().mkpath(Dir_.path());
}

// ------------------------------------------------------------ size dialog

void TestOutput::sizeDialogStartsAt400()
{
    QCOMPARE(SizeForm_->windowTitle(), QStringLiteral("Set Image Size"));
    QCOMPARE(SizeForm_->Size(), (TExportSize{400, 400}));
    // The bar's range, 200..2200, is the limit the edit rows below expect.
    QCOMPARE(SizeForm_->HtBar->minimum(), 200);
    QCOMPARE(SizeForm_->HtBar->maximum(), 2200);
    QCOMPARE(SizeForm_->HtBar->value(), 400);
    QCOMPARE(SizeForm_->HtEdit->text(), QStringLiteral("400"));
    QCOMPARE(SizeForm_->AcceptButton->text(), QStringLiteral("Accept"));
    QVERIFY(SizeForm_->AcceptButton->isDefault());
}

void TestOutput::sizeEditRules_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("size");
    // Typed values are clamped to 200..2200: 150 and -5 become 200, 5000 becomes 2200, and 1234
    // stays although it lies between bar steps.
    QTest::newRow("below the range") << "150" << 200;
    QTest::newRow("above the range") << "5000" << 2200;
    QTest::newRow("between steps") << "1234" << 1234;
    QTest::newRow("leading blanks") << "  700" << 700;
    QTest::newRow("negative") << "-5" << 200;
}

// Typing into an edit and leaving it: the value is limited and goes to the edit, the bar and the size.
void TestOutput::sizeEditRules()
{
    QFETCH(QString, typed);
    QFETCH(int, size);
    SizeForm_->show();
    QVERIFY(QTest::qWaitForWindowActive(SizeForm_.get()));
    // The same typing runs on both edits; other is the edit focus moves to, which makes the typed
    // edit lose focus.
    for (auto [edit, bar, height, other] :
         {std::tuple{SizeForm_->HtEdit, SizeForm_->HtBar, true, SizeForm_->WidEdit},
          std::tuple{SizeForm_->WidEdit, SizeForm_->WidBar, false, SizeForm_->HtEdit}}) {
        edit->setFocus();
        // Selecting first makes the typing replace the 400 already shown.
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        other->setFocus(); // leaving the edit
        QCOMPARE(edit->text(), QString::number(size));
        QCOMPARE(bar->value(), size);
        QCOMPARE(height ? SizeForm_->Size().Height : SizeForm_->Size().Width, size);
    }
}

void TestOutput::sizeEditRefusesText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("number and letters") << "12x";
}

// Text that is no integer: the focus goes back to the edit and the size stays.
void TestOutput::sizeEditRefusesText()
{
    QFETCH(QString, typed);
    // Set through the bar first, so keeping the size can be told apart from the default 400.
    SizeForm_->HtBar->setValue(800);
    SizeForm_->show();
    QVERIFY(QTest::qWaitForWindowActive(SizeForm_.get()));
    SizeForm_->HtEdit->setFocus();
    SizeForm_->HtEdit->clear();
    QTest::keyClicks(SizeForm_->HtEdit, typed);
    SizeForm_->WidEdit->setFocus();
    // Leaving was refused: the focus is back on the height edit.
    QCOMPARE(QApplication::focusWidget(), SizeForm_->HtEdit);
    QCOMPARE(SizeForm_->Size().Height, 800);
    QCOMPARE(SizeForm_->HtBar->value(), 800);
}

void TestOutput::sizeBarsSetTheSize()
{
    // The bars alone update the size and the edit text, without the dialog being shown.
    SizeForm_->WidBar->setValue(1600);
    QCOMPARE(SizeForm_->Size().Width, 1600);
    QCOMPARE(SizeForm_->WidEdit->text(), QStringLiteral("1600"));
    SizeForm_->HtBar->setValue(200);
    QCOMPARE(SizeForm_->Size().Height, 200);
    QCOMPARE(SizeForm_->HtEdit->text(), QStringLiteral("200"));
}

void TestOutput::runReturnsTheSizeOnlyForAccept_data()
{
    QTest::addColumn<int>("how");
    // The numbers pick the way out in the queued lambda: 0 Return, 1 Cancel, 2 Escape, 3 closing
    // the window.
    QTest::newRow("Accept") << 0;
    QTest::newRow("Cancel") << 1;
    QTest::newRow("Esc") << 2;
    QTest::newRow("close box") << 3;
}

// A bar moved and a size typed: Accept returns both, every other way out nothing.
void TestOutput::runReturnsTheSizeOnlyForAccept()
{
    QFETCH(int, how);
    const TExportSize opened{700, 400}; // the size before this export
    // Queued before Run, so it acts inside Run's modal loop; Return works as Accept because Accept
    // is the default button.
    QTimer::singleShot(0, [this, how] {
        SizeForm_->WidBar->setValue(900);
        SizeForm_->HtEdit->setFocus();
        SizeForm_->HtEdit->selectAll();
        QTest::keyClicks(SizeForm_->HtEdit, QStringLiteral("1500"));
        if (how == 0)
            QTest::keyClick(SizeForm_->HtEdit, Qt::Key_Return);
        else if (how == 1)
            SizeForm_->CancelButton->click();
        else if (how == 2)
            QTest::keyClick(SizeForm_->HtEdit, Qt::Key_Escape);
        else
            SizeForm_->close();
    });
    const std::optional<TExportSize> chosen = SizeForm_->Run(opened);
    // Lets any pending focus-out run after Run has returned, to show it cannot alter the result.
    QCoreApplication::processEvents(); // a late loss of focus changes nothing returned
    // Only Accept returns the bar's 900 and the typed 1500.
    QCOMPARE(chosen, how == 0 ? std::optional<TExportSize>(TExportSize{900, 1500}) : std::nullopt);

    // The next opening shows the size it is given, whatever was typed before.
    QTimer::singleShot(0, [this] {
        QCOMPARE(SizeForm_->WidBar->value(), 700);
        QCOMPARE(SizeForm_->WidEdit->text(), QStringLiteral("700"));
        QCOMPARE(SizeForm_->HtBar->value(), 400);
        QCOMPARE(SizeForm_->HtEdit->text(), QStringLiteral("400"));
        SizeForm_->AcceptButton->click();
    });
    QCOMPARE(SizeForm_->Run(opened), std::optional<TExportSize>(opened));
}

// ------------------------------------------------------------ export

void TestOutput::saveDialogOffersEveryType()
{
    // With EmfFilterIndex, the fourth filter must be the one selected.
    const auto dialog = CreateExportSaveDialog(Main_.get(), EmfFilterIndex);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Lumicor: Choose image file name"));
    QCOMPARE(
        dialog->nameFilters(),
        QStringList({"Bitmap file (*.bmp)", "JPEG file (*.jpg)", "Windows Metafile (*.wmf)",
                     "Enhanced Windows Metafile (*.emf)", "Scalable Vector Graphics (*.svg)", "PDF document (*.pdf)",
                     "PNG file (*.png)"}));
    QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Enhanced Windows Metafile (*.emf)"));
    QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
    // The dialog keeps its own overwrite question, the one RunExportSaveDialog relies on for the
    // name as typed.
    QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

void TestOutput::exportWritesTheFileAndRemembersTheType()
{
    QList<int> offered;
    const QString target = Dir_.filePath(QStringLiteral("plot"));
    // The name has no extension and BMP is chosen, so the export must add ".bmp", the name checked
    // below.
    ChooseExportFile_ = [&](QWidget*, int filterIndex) -> std::optional<TExportFileChoice> {
        offered << filterIndex;
        return TExportFileChoice{target, BmpFilterIndex};
    };
    // The wait window must be painted before the file exists.
    int paintsBeforeFile = 0;
    // Counts paints of the wait window while the file does not exist yet, showing that
    // TExportProgress paints it before the writing starts.
    struct TPaintSpy : QObject {
        std::function<void()> OnPaint;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                OnPaint();
            return false;
        }
    } spy;
    spy.OnPaint = [&] {
        if (!QFile::exists(target + ".bmp"))
            ++paintsBeforeFile;
    };
    Wait_->installEventFilter(&spy);

    Export_ = TExportSize{620, 410};
    // The type offered at the first export, which the check below shows to be JPEG.
    int filterIndex = StartExportFilterIndex;
    ClickLater([this] { return SizeForm_->AcceptButton; });
    ExportPlot(Ui(), Scene_, Export_, filterIndex);

    QCOMPARE(offered, QList<int>{JpegFilterIndex}); // the first export offers JPEG
    QCOMPARE(filterIndex, BmpFilterIndex);
    QCOMPARE(Status_, QStringList({"Exporting plot ...", "Ready"}));
    QVERIFY(paintsBeforeFile > 0);
    QVERIFY(!Wait_->isVisible());
    const QImage written(target + ".bmp");
    // The written image has the export size, 620 x 410, not the on-screen 300 x 300.
    QCOMPARE(written.size(), QSize(620, 410));
    QCOMPARE(Export_, (TExportSize{620, 410}));
    // The scene keeps its on-screen size, because the export draws a copy.
    QCOMPARE(Scene_.Width, 300);
    QCOMPARE(Scene_.Height, 300);

    ClickLater([this] { return SizeForm_->AcceptButton; });
    ExportPlot(Ui(), Scene_, Export_, filterIndex);
    // The second export offers BMP, the type the first one used, through the updated filterIndex.
    QCOMPARE(offered, QList<int>({JpegFilterIndex, BmpFilterIndex})); // then the type used last
}

void TestOutput::aTypedExtensionChoosesTheType()
{
    // The name ends in .png while BMP is chosen: the extension must decide the type, and no ".bmp"
    // may be added.
    ChooseExportFile_ = [&](QWidget*, int) -> std::optional<TExportFileChoice> {
        return TExportFileChoice{Dir_.filePath(QStringLiteral("x.png")), BmpFilterIndex};
    };
    int filterIndex = BmpFilterIndex;
    ClickLater([this] { return SizeForm_->AcceptButton; });
    ExportPlot(Ui(), Scene_, Export_, filterIndex);
    QCOMPARE(filterIndex, PngFilterIndex);
    QVERIFY(!QFile::exists(Dir_.filePath(QStringLiteral("x.png.bmp"))));
    QFile written(Dir_.filePath(QStringLiteral("x.png")));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // Checks the first eight bytes, so the content is PNG and not just the name.
    QCOMPARE(written.read(8), QByteArray("\x89PNG\r\n\x1a\n"));
}

void TestOutput::cancelledExportChangesNothing()
{
    int asked = 0;
    ChooseExportFile_ = [&](QWidget*, int) -> std::optional<TExportFileChoice> {
        ++asked;
        return std::nullopt;
    };
    int filterIndex = WmfFilterIndex;
    // Cancelling the size dialog must end the export before the file is asked for, hence asked
    // stays 0.
    ClickLater([this] { return SizeForm_->CancelButton; });
    Export_ = TExportSize{500, 600};
    ExportPlot(Ui(), Scene_, Export_, filterIndex); // size dialog cancelled
    QCOMPARE(asked, 0);
    QCOMPARE(Export_, (TExportSize{500, 600}));
    ClickLater([this] {
        // The width is changed and accepted, but the chooser then cancels, so the stored size must
        // stay 500 x 600.
        SizeForm_->WidBar->setValue(900);
        return SizeForm_->AcceptButton;
    });
    ExportPlot(Ui(), Scene_, Export_, filterIndex); // save dialog cancelled
    QCOMPARE(asked, 1);
    QCOMPARE(Export_, (TExportSize{500, 600})); // the document keeps its size
    QCOMPARE(filterIndex, WmfFilterIndex);
    // No status at all: the progress object is never built when either dialog is cancelled.
    QVERIFY(Status_.isEmpty());
    QVERIFY(!Wait_->isVisible());
    QVERIFY(QDir(Dir_.path()).isEmpty());
}

void TestOutput::failedExportLeavesNothingClosesTheWindowAndSaysReady_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("read-only folder") << "plot.bmp" << BmpFilterIndex << false;
    // QPdfWriter does not look at what its writes return.
    QTest::newRow("PDF on a full disk") << "plot.pdf" << PdfFilterIndex << true;
    QTest::newRow("SVG on a full disk") << "plot.svg" << SvgFilterIndex << true;
}

void TestOutput::failedExportLeavesNothingClosesTheWindowAndSaysReady()
{
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(bool, fullDisk);
    const QString target = Dir_.filePath(name);
    // An existing file whose content must survive the failed write.
    QVERIFY(WriteAllTo(target, "the file that was there"));
    ChooseExportFile_ = [&](QWidget*, int) -> std::optional<TExportFileChoice> {
        return TExportFileChoice{target, filter};
    };
    int filterIndex = filter;
    QString error;
    {
        // Optionals, so exactly one condition is set up for the row and both are undone at the
        // block's end, before the folder is read.
        std::optional<TReadOnlyFolder> readOnly;
        std::optional<TFileSizeLimit> limit;
        if (fullDisk)
            limit.emplace(1024);
        else
            readOnly.emplace(Dir_.path());
        ClickLater([this] { return SizeForm_->AcceptButton; });
        // The write error leaves ExportPlot as EInOutError, since only unsupported types are
        // reported inside it.
        try {
            ExportPlot(Ui(), Scene_, Export_, filterIndex);
        } catch (const EInOutError& e) {
            error = e.Message;
        }
    }
    QVERIFY(!error.isEmpty());
    // The exact text is checked only for the full-disk rows; for the read-only folder any message
    // passes.
    if (fullDisk)
        QCOMPARE(error, QStringLiteral("Cannot write file \"%1\". %2").arg(target, SystemReason(EFBIG)));
    QCOMPARE(ReadAll(target), QByteArray("the file that was there"));
    // Hidden files are listed too, so no temporary file may remain next to the original.
    QCOMPARE(QDir(Dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    QVERIFY(!Wait_->isVisible());
    QCOMPARE(Status_.last(), QStringLiteral("Ready"));
    QCOMPARE(Scene_.Width, 300);
    QCOMPARE(Scene_.Height, 300);
}

void TestOutput::unsupportedTypeIsReported()
{
    ChooseExportFile_ = [&](QWidget*, int) -> std::optional<TExportFileChoice> {
        // A .gif name with index 0 names no supported type.
        return TExportFileChoice{Dir_.filePath(QStringLiteral("plot.gif")), 0};
    };
    // Answers the message box whenever it comes up.
    QString shown;
    // A repeating timer, because the message box opens only after the size dialog is accepted, and
    // a single zero-delay timer would already have fired by then.
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    poll.start(10);
    ClickLater([this] { return SizeForm_->AcceptButton; });
    int filterIndex = JpegFilterIndex;
    ExportPlot(Ui(), Scene_, Export_, filterIndex);
    QCOMPARE(shown, QStringLiteral("Unsupported file type"));
    // The reported error does not escape, and the status still ends at "Ready".
    QCOMPARE(Status_, QStringList({"Exporting plot ...", "Ready"}));
    QVERIFY(!Wait_->isVisible());
    QVERIFY(QDir(Dir_.path()).isEmpty());
}

// ------------------------------------------------------------ printing

void TestOutput::printsOneSquarePageAtTheMargin_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::newRow("portrait") << false;
    QTest::newRow("landscape") << true;
}

// At 72 dpi a point is a pixel: the printable area is 600 x 800 (or 800 x 600),
// so the side is 600, S = 540 and M = 27 either way.
void TestOutput::printsOneSquarePageAtTheMargin()
{
    QFETCH(bool, landscape);
    const QString pdf = Dir_.filePath(QStringLiteral("print.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(72);
    // A 600 x 800 point page with no margins, so at 72 dpi the printable area is the whole page in
    // pixels.
    printer.setPageLayout(QPageLayout(QPageSize(QSize(600, 800), QStringLiteral("test"), QPageSize::ExactMatch),
                                      landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    PrintPlot(printer, Scene_);
    QCOMPARE(printer.docName(), QStringLiteral("Lumicor Plot"));
    QCOMPARE(Scene_.Width, 300);

    const TToolRun info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    // A missing pdfinfo fails the test with the install hint instead of skipping it.
    QVERIFY2(info.Found, "pdfinfo is missing: install the project's test dependencies (tools/install-deps.sh)");
    QVERIFY2(info.Ok, qPrintable(info.Output));
    // Exactly one page in the PDF.
    QVERIFY2(info.Output.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info.Output));
    QVERIFY2(info.Output.contains(QStringLiteral("Lumicor Plot")), qPrintable(info.Output));

    const QString png = Dir_.filePath(QStringLiteral("page"));
    // Rasterised at 72 dpi, so page pixels line up with the printer pixels used for the layout.
    const TToolRun ppm = RunTool(
        QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    QVERIFY2(ppm.Ok, qPrintable(ppm.Output));
    const QImage page(png + ".png");
    QCOMPARE(page.size(), landscape ? QSize(800, 600) : QSize(600, 800));

    // The reference is the scene rendered at S = 540, as PrintPlot renders it.
    const QImage plot = OnScreenPlot(SceneAtSize(Scene_, 540, 540));
    // The square covers 27..566 in both directions, and the page is blank
    // around it (poppler may spill the image's far edges into one more pixel).
    const TPixelDiff inside = ComparePixels(plot, page.copy(27, 27, 540, 540));
    // A mean channel difference below 4 allows for the PDF round trip without allowing a different
    // picture.
    QVERIFY2(inside.MeanChannel < 4.0, qPrintable(QString::number(inside.MeanChannel)));
    // Columns and rows 26 and 568 lie just outside 27..566 and must be white with alpha ignored;
    // 567 is skipped for the spill.
    for (QPoint p : {QPoint(26, 100), QPoint(100, 26), QPoint(568, 100), QPoint(100, 568)})
        QCOMPARE(page.pixel(p) & 0xFFFFFFu, 0xFFFFFFu);
    QCOMPARE(page.pixel(27, 27) & 0xFFFFFFu, plot.pixel(0, 0) & 0xFFFFFFu);
}

void TestOutput::printFailureAbortsTheJob()
{
    const QString pdf = Dir_.filePath(QStringLiteral("fail.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(72);
    // The draw step throws after the painter has begun, which is the case that must abort the job.
    const auto noInk = [](QPainter&, const QRect&, const QImage&) { throw ELumicorError(QStringLiteral("no ink")); };
    QVERIFY_THROWS_EXCEPTION(ELumicorError, PrintPlot(printer, Scene_, noInk));
    // Aborted where the engine can abort; Qt's PDF engine cannot, so there the
    // job is ended and its half-written file removed. Either way nothing is open.
    QVERIFY(printer.printerState() != QPrinter::Active);
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(Scene_.Width, 300);
}

void TestOutput::cancelledPrintDialogPrintsNothing()
{
    int asked = 0;
    const auto cancelled = [&](QPrinter& printer, QWidget*) {
        ++asked;
        // The fake names an output file before cancelling, so an empty folder proves no painter
        // was begun on it.
        printer.setOutputFileName(Dir_.filePath(QStringLiteral("never.pdf")));
        return false;
    };
    PrintBtnClick(Main_.get(), Scene_, cancelled);
    QCOMPARE(asked, 1);
    QVERIFY(QDir(Dir_.path()).isEmpty());
}

// ------------------------------------------------------------ clipboard

void TestOutput::clipboardHoldsTheOnScreenPlot()
{
    // Right after an export, the copy is still at the on-screen size.
    RenderSceneToFile(Scene_, 700, 650, TImageFormat::Bmp, Dir_.filePath(QStringLiteral("x.bmp")));
    // The export just before rendered at 700 x 650; the copy must still have the scene's own size.
    CopyImageToClipboard(Scene_);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), QSize(300, 300));
    // Zero differing pixels: the copy matches the on-screen render exactly.
    QCOMPARE(ComparePixels(OnScreenPlot(Scene_), copied).Pixels, 0L);
}

// QTEST_MAIN creates the QApplication these widget tests need and runs every private slot.
QTEST_MAIN(TestOutput)
#include "Output_uitest.moc"
