/*
 * Registers the guide's resources once and keeps one help window: a text browser with Back,
 * Forward, Contents and Close buttons showing the guide page, opened at an anchor by ShowSection.
 * ShowHelp makes that window on first use and otherwise moves it under the top-level window of
 * whoever asks, so that a modal dialog's help stays usable. AttachHelp gives a dialog a title-bar
 * ? button, an event filter and an F1 shortcut that all lead to ShowHelp with the dialog's
 * section.
 */
#include "help/HelpWindow.h"

#include "ui/ErrorReport.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>

// The resources live in a static library, so they are registered by hand.
// (Not in a namespace: the macro declares a global function.)
static void RegisterHelp()
{
    // A function-local static runs its initializer once, so Q_INIT_RESOURCE happens only for the
    // first window built, however many follow.
    static const bool registered = [] {
        Q_INIT_RESOURCE(help);
        return true;
    }();
    (void)registered;
}

namespace {

// QPointer turns null when the window is deleted, for instance along with a parent it was moved
// under, and ShowHelp then builds a new one.
QPointer<THelpWindow> TheHelpWindow;

// Opens the guide at its section when F1 or the title bar's ? asks for help.
class THelpFilter : public QObject {
public:
    // Parented to the dialog, the filter is deleted with it and needs no other owner.
    THelpFilter(QWidget* dialog, const QString& section)
        : QObject(dialog),
          Dialog_(dialog),
          Section_(section)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Pressing the title bar's ? sends EnterWhatsThisMode. Leaving that mode at once keeps the
        // cursor out of it, and returning true consumes the event so the guide opens instead.
        if (watched == Dialog_ && event->type() == QEvent::EnterWhatsThisMode) {
            QWhatsThis::leaveWhatsThisMode();
            Guarded(Dialog_, [this] { ShowHelp(Dialog_, Section_); });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* Dialog_;
    QString Section_;
};

} // namespace

QUrl HelpPage()
{
    return QUrl(QStringLiteral("qrc:/help/lumicor-help.html"));
}

THelpWindow::THelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    RegisterHelp();
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Lumicor Help"));
    resize(640, 720);

    Browser = new QTextBrowser(this);
    Browser->setObjectName(QStringLiteral("HelpBrowser"));
    Browser->setOpenExternalLinks(true);
    BackBtn = new QPushButton(QStringLiteral("&Back"), this);
    ForwardBtn = new QPushButton(QStringLiteral("&Forward"), this);
    ContentsBtn = new QPushButton(QStringLiteral("&Contents"), this);
    CloseBtn = new QPushButton(QStringLiteral("Close"), this);
    BackBtn->setEnabled(false);
    ForwardBtn->setEnabled(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BackBtn);
    buttons->addWidget(ForwardBtn);
    buttons->addWidget(ContentsBtn);
    buttons->addStretch(1);
    buttons->addWidget(CloseBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(Browser, 1);

    connect(BackBtn, &QPushButton::clicked, Browser, &QTextBrowser::backward);
    connect(ForwardBtn, &QPushButton::clicked, Browser, &QTextBrowser::forward);
    connect(ContentsBtn, &QPushButton::clicked, this, [this] { ShowSection(HelpSection::Contents); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    // Back and Forward follow the browser's history, so both start disabled until a link or
    // section change adds an entry.
    connect(Browser, &QTextBrowser::backwardAvailable, BackBtn, &QWidget::setEnabled);
    connect(Browser, &QTextBrowser::forwardAvailable, ForwardBtn, &QWidget::setEnabled);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    Browser->setSource(HelpPage());
}

void THelpWindow::ShowSection(const QString& section)
{
    QUrl url = HelpPage();
    // With no section the plain page is loaded and the scroll bar is set to 0, so the top shows
    // even when the page was already scrolled down.
    if (!section.isEmpty())
        url.setFragment(section);
    Browser->setSource(url);
    if (section.isEmpty())
        Browser->verticalScrollBar()->setValue(0);
}

QString THelpWindow::Section() const
{
    // Read from the browser's current address, so a link followed inside the guide counts as well
    // as ShowSection; the page's top has no fragment and gives an empty string.
    return Browser->source().fragment();
}

THelpWindow* CurrentHelpWindow()
{
    return TheHelpWindow;
}

void ShowHelp(QWidget* from, const QString& section)
{
    // A modal dialog blocks every window but its own children: the help
    // window becomes one of them while it is asked for from there.
    QWidget* owner = from ? from->window() : nullptr;
    if (!TheHelpWindow) {
        TheHelpWindow = new THelpWindow(owner);
    } else if (TheHelpWindow->parentWidget() != owner) {
        // setParent hides a widget and can move it, so visibility and geometry are saved first and
        // a shown window is put back where it was.
        const bool shown = TheHelpWindow->isVisible();
        const QRect geometry = TheHelpWindow->geometry();
        TheHelpWindow->setParent(owner, Qt::Window);
        if (shown)
            TheHelpWindow->setGeometry(geometry);
    }
    TheHelpWindow->ShowSection(section);
    TheHelpWindow->show();
    TheHelpWindow->raise();
    TheHelpWindow->activateWindow();
}

void AttachHelp(QWidget* dialog, const QString& section)
{
    dialog->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    dialog->installEventFilter(new THelpFilter(dialog, section));
    auto* f1 = new QShortcut(QKeySequence::HelpContents, dialog);
    // F1 fires only while focus is inside the dialog, so each dialog's shortcut opens its own
    // section and not another window's.
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f1, &QShortcut::activated, dialog,
                     [dialog, section] { Guarded(dialog, [&] { ShowHelp(dialog, section); }); });
}
