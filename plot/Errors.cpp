/*
 * Turns an errno into a thrown EInOutError carrying its user text; every path throws and none
 * returns.
 */
#include "plot/Errors.h"

#include <cerrno>

void RaiseIoError(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR: throw EInOutError(QStringLiteral("File not found"), err);
    case EACCES:
    case EPERM: throw EInOutError(QStringLiteral("File access denied"), err);
    default: throw EInOutError(QStringLiteral("I/O error %1").arg(err), err);
    }
}
