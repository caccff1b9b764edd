#pragma once
// Helpers for the widget tests: answering modal windows from the event loop,
// and the data file for the renders.

#include "cie/CIERoutines.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

// Runs `act` on the next modal window as soon as it is shown; gives up after
// about ten seconds so that a test that never opens one cannot hang.
inline void WhenModal(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer;
    timer->setInterval(5);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, ticks] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            if (++*ticks > 2000)
                timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

// Answers every message box shown while it lives, and keeps what they said.
class TMessageBoxes {
public:
    TMessageBoxes()
    {
        Timer_.setInterval(5);
        QObject::connect(&Timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            Texts << box->text();
            Titles << box->windowTitle();
            Icons << box->icon();
            box->accept();
        });
        Timer_.start();
    }

    QStringList Texts;
    QStringList Titles;
    QList<QMessageBox::Icon> Icons;

private:
    QTimer Timer_;
};

inline QString DataFolder()
{
    return QStringLiteral(LUMICOR_SOURCE_DIR "/data");
}

// Points the user's settings (recent files) at a folder of the test's own,
// for the whole run.
inline void UseTemporarySettings()
{
    static QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
}

// The program reads its table from the working folder, and its settings from
// the test's own.
inline void UseDataFolder()
{
    UseTemporarySettings();
    QDir::setCurrent(DataFolder());
}
