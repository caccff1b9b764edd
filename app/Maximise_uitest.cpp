// Maximise and restore under a real window manager: the test starts its own
// Xvfb (on a display number the server picks) and openbox, and skips when
// either is missing.

#include "app/MainWindow.h"
#include "tests/UiTestUtil.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A child process with its output in a log file of the test's folder.
pid_t Spawn(const QStringList& command, const QString& log, int keepFd = -1)
{
    const pid_t pid = fork();
    if (pid != 0)
        return pid;
    const int out = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (out >= 0) {
        dup2(out, 1);
        dup2(out, 2);
    }
    for (int fd = 3; fd < 256; ++fd)
        if (fd != keepFd)
            ::close(fd);
    std::vector<QByteArray> args;
    for (const QString& a : command)
        args.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

void Stop(pid_t pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

// Waits until the frame has kept its place and size for a quarter of a second,
// so that what is read next is what the window manager settled on.
void Settle(QWidget* w)
{
    QRect last;
    int same = 0;
    for (int i = 0; i < 200 && same < 5; ++i) {
        QTest::qWait(50);
        same = w->frameGeometry() == last ? same + 1 : 0;
        last = w->frameGeometry();
    }
}

} // namespace

class MaximiseTest : public QObject {
    Q_OBJECT

private slots:
    void init() { UseDataFolder(); }

    // Three maximise and restore cycles: each maximised window is maximised,
    // fits the work area, and shows the same plot size; the size limits never
    // change, since the window manager may act on a change mid-maximise.
    void EveryCycleGivesTheSameSize()
    {
        std::unique_ptr<TMainWindow> main = CreateForms();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        QTRY_VERIFY(main->frameGeometry().height() > main->geometry().height()); // framed by the manager
        Settle(main.get());
        const QRect area = main->screen()->availableGeometry();
        const QSize limit = main->maximumSize();
        QVERIFY(limit.height() < area.height()); // the frame taken off
        QList<int> sides;
        for (int cycle = 0; cycle < 3; ++cycle) {
            main->showMaximized();
            QTRY_VERIFY(main->isMaximized());
            QTRY_VERIFY(main->PlotImage->width() > 400);
            Settle(main.get());
            QVERIFY2(main->isMaximized(), qPrintable(QStringLiteral("cycle %1").arg(cycle)));
            // The client area: Qt may keep the unmaximised frame's margins a while.
            const QRect client = main->geometry();
            QVERIFY2(area.contains(client),
                     qPrintable(QStringLiteral("cycle %1: %2,%3 %4x%5 beyond the work area %6x%7")
                                    .arg(cycle)
                                    .arg(client.x())
                                    .arg(client.y())
                                    .arg(client.width())
                                    .arg(client.height())
                                    .arg(area.width())
                                    .arg(area.height())));
            sides << main->PlotImage->width();
            QCOMPARE(main->maximumSize(), limit);

            main->showNormal();
            QTRY_COMPARE(main->PlotImage->width(), 400);
            Settle(main.get());
            QVERIFY(!main->isMaximized());
            QCOMPARE(main->PlotImage->width(), 400);
            QCOMPARE(main->maximumSize(), limit);
        }
        QCOMPARE(sides[1], sides[0]);
        QCOMPARE(sides[2], sides[0]);
    }
};

int main(int argc, char** argv)
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
        std::puts("SKIP: Maximise_uitest needs Xvfb and openbox (tools/install-deps.sh installs them)");
        return 77;
    }
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;

    // Xvfb writes the number of the free display it took to the pipe.
    int displayPipe[2];
    if (pipe(displayPipe) != 0)
        return 1;
    const pid_t server = Spawn({xvfb, QStringLiteral("-displayfd"), QString::number(displayPipe[1]),
                                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                QStringLiteral("-nolisten"), QStringLiteral("tcp")},
                               folder.filePath(QStringLiteral("xvfb.log")), displayPipe[1]);
    ::close(displayPipe[1]);
    QByteArray number;
    pollfd wait{displayPipe[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(displayPipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(displayPipe[0]);
    if (number.isEmpty()) {
        std::puts("Xvfb did not start");
        Stop(server);
        return 1;
    }
    const QByteArray display = ':' + number;
    qputenv("DISPLAY", display);
    // openbox keeps its files in the test's folder, and says when it is up.
    qputenv("HOME", QFile::encodeName(folder.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(folder.path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.path()));
    const QString ready = folder.filePath(QStringLiteral("ready"));
    const pid_t manager = Spawn({openbox, QStringLiteral("--startup"), QStringLiteral("touch ") + ready},
                                folder.filePath(QStringLiteral("openbox.log")));
    for (int i = 0; i < 200 && !QFile::exists(ready); ++i)
        usleep(50000);
    if (!QFile::exists(ready)) {
        std::puts("openbox did not start");
        Stop(manager);
        Stop(server);
        return 1;
    }

    int result = 1;
    {
        qputenv("QT_QPA_PLATFORM", "xcb");
        QApplication app(argc, argv);
        MaximiseTest test;
        result = QTest::qExec(&test, argc, argv);
    }
    Stop(manager);
    Stop(server);
    return result;
}

#include "Maximise_uitest.moc"
