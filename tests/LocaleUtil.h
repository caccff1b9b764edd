#pragma once
// Runs a test in another locale, as a user's program runs once
// QCoreApplication has called setlocale(LC_ALL, ""): the C library's
// (printf, strtod) and Qt's default one (QLocale()). Both are put back when
// the guard goes.

#include "base/Errors.h"

#include <QLocale>

#include <clocale>
#include <cstring>
#include <locale.h>
#include <string>

// Locales with a decimal comma, and one whose separator is two bytes in UTF-8
// (U+066B), which code that skips "the" separator byte gets wrong.
inline constexpr const char* GermanLocale = "de_DE.UTF-8";
inline constexpr const char* PashtoLocale = "ps_AF.UTF-8";

// The words for an error number as the program reports them (Qt's own
// English for a few, the system's in the tests' locale for the rest).
inline QString SystemReason(int error)
{
    return SystemErrorText(error);
}

// Only Qt's default locale, for tests that compare pictures drawn with '.'
// in their tick labels: the C library's locale stays, and must change nothing.
class TQtLocaleGuard {
public:
    explicit TQtLocaleGuard(const QLocale& locale)
        : Saved_(QLocale())
    {
        QLocale::setDefault(locale);
    }
    ~TQtLocaleGuard() { QLocale::setDefault(Saved_); }
    TQtLocaleGuard(const TQtLocaleGuard&) = delete;
    TQtLocaleGuard& operator=(const TQtLocaleGuard&) = delete;

private:
    QLocale Saved_;
};

// Whether the C library has the locale, for a program started with it.
inline bool LocaleInstalled(const char* name)
{
    const locale_t l = newlocale(LC_ALL_MASK, name, locale_t(nullptr));
    if (l == locale_t(nullptr))
        return false;
    freelocale(l);
    return true;
}

class TLocaleGuard {
public:
    explicit TLocaleGuard(const char* name)
        : SavedQt_(QLocale())
    {
        if (const char* now = std::setlocale(LC_ALL, nullptr))
            Saved_ = now;
        Ok_ = std::setlocale(LC_ALL, name) != nullptr;
        if (Ok_)
            QLocale::setDefault(QLocale(QString::fromLatin1(name).section(QLatin1Char('.'), 0, 0)));
    }
    ~TLocaleGuard()
    {
        std::setlocale(LC_ALL, Saved_.c_str());
        QLocale::setDefault(SavedQt_);
    }
    TLocaleGuard(const TLocaleGuard&) = delete;
    TLocaleGuard& operator=(const TLocaleGuard&) = delete;

    // False when the machine lacks the locale (tools/install-deps.sh installs locales-all).
    bool Ok() const { return Ok_; }

private:
    std::string Saved_ = "C";
    QLocale SavedQt_;
    bool Ok_ = false;
};

// In a test body: the guard, or the test skipped with the reason.
#define LUMICOR_IN_LOCALE(guard, name)                                                                                 \
    TLocaleGuard guard(name);                                                                                          \
    if (!guard.Ok())                                                                                                   \
    GTEST_SKIP() << "the locale " << (name) << " is not installed"

// Numbers that a test writes into its fixtures with printf or std::to_string
// come out with '.' while it lives, in this thread alone.
class TCNumbers {
public:
    TCNumbers()
        : C_(newlocale(LC_ALL_MASK, "C", nullptr)),
          Old_(uselocale(C_))
    {
    }
    ~TCNumbers()
    {
        uselocale(Old_);
        freelocale(C_);
    }
    TCNumbers(const TCNumbers&) = delete;
    TCNumbers& operator=(const TCNumbers&) = delete;

private:
    locale_t C_;
    locale_t Old_;
};
