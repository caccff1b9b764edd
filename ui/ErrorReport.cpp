/*
 * Turns an exception into the text of the error box and shows that box. Program errors keep their
 * own message, and allocation failures get a fixed text.
 */
#include "ui/ErrorReport.h"

#include "base/Errors.h"

#include <QMessageBox>

QString ErrorText(const std::exception& e)
{
    if (const auto* le = dynamic_cast<const ELumicorError*>(&e))
        return le->Message + QLatin1Char('.');
    if (dynamic_cast<const std::bad_alloc*>(&e))
        return QStringLiteral("Out of memory.");
    return QString::fromLocal8Bit(e.what()) + QLatin1Char('.');
}

void ReportError(QWidget* parent, const QString& text)
{
    QMessageBox::critical(parent, ApplicationTitle, text);
}
