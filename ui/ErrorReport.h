#pragma once
// The one place where errors that escape a handler reach the user.

#include <QString>
#include <QWidget>

#include <exception>
#include <utility>

inline const QString ApplicationTitle = QStringLiteral("CIE 1931 X, Y Coordinate Calculation");

// The text shown for an error: its message followed by a full stop.
QString ErrorText(const std::exception& e);
// A critical message box captioned with the application title.
void ReportError(QWidget* parent, const QString& text);

// Runs a handler; anything it throws is reported and the program goes on.
// Returns false when it threw.
template <class F>
bool Guarded(QWidget* parent, F&& handler)
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (const std::exception& e) {
        ReportError(parent, ErrorText(e));
    }
    return false;
}

// A slot for connect() that runs a member handler through Guarded, so no
// exception can leave a Qt slot.
template <class Owner, class R, class T, class... Args>
auto GuardedSlot(Owner* owner, R (T::*handler)(Args...))
{
    return [owner, handler](Args... args) { Guarded(owner, [&] { (owner->*handler)(args...); }); };
}
