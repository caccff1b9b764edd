// The main window's spectrum panel: View → Spectra, a dock beside the
// diagram that shows the spectra of the points, and its export.

#include "app/MainWindow.h"

#include "output/Export.h"
#include "ui/ErrorReport.h"
#include "ui/SpectrumPanel.h"

#include <QAction>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>

void TMainWindow::CreateSpectraDock()
{
    SpectraPanel = new TSpectrumPanel(this);
    SpectraDock = new QDockWidget(QStringLiteral("Spectra"), this);
    SpectraDock->setObjectName(QStringLiteral("SpectraDock"));
    SpectraDock->setWidget(SpectraPanel);
    addDockWidget(Qt::RightDockWidgetArea, SpectraDock);
    // Hidden until asked for: the window and its plot start as they always did.
    SpectraDock->hide();
    QAction* toggle = SpectraDock->toggleViewAction();
    toggle->setObjectName(QStringLiteral("ViewSpectraDock"));
    toggle->setText(QStringLiteral("&Spectra"));
    // Another part of the window may have made the View menu already.
    ViewMenu = menuBar()->findChild<QMenu*>(QStringLiteral("ViewMenu"));
    if (!ViewMenu) {
        ViewMenu = new QMenu(QStringLiteral("&View"), this);
        ViewMenu->setObjectName(QStringLiteral("ViewMenu"));
        menuBar()->insertMenu(ToolsMenu->menuAction(), ViewMenu);
    }
    ViewMenu->addAction(toggle);
    connect(SpectraDock, &QDockWidget::visibilityChanged, this, [this](bool shown) {
        if (shown)
            ShowSpectra();
    });
    connect(SpectraPanel, &TSpectrumPanel::ExportRequested, this,
            [this] { Guarded(this, [this] { ExportSpectra(); }); });
}

void TMainWindow::ShowSpectra()
{
    // A hidden panel is brought up to date when it is shown.
    if (SpectraPanel && SpectraDock->isVisible())
        SpectraPanel->ShowModel(Model_);
}

void TMainWindow::ExportSpectra()
{
    SpectraPanel->ShowModel(Model_);
    const TExportUi ui{this, ImageSizeDialog, WaitDialog, [this](const QString& text) { SetStatusText(text); },
                       ChooseExportFile};
    ExportPicture(ui, SpectraExport, SpectraExportFilterIndex,
                  [&](TExportSize size, int filterIndex, const QString& fileName) {
                      SpectrumPictureToFile(SpectraPanel->ViewAtSize(size.Width, size.Height),
                                            ExportFormat(filterIndex, fileName), fileName);
                  });
}
