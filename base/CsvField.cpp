/*
 * Returns plain text unchanged; otherwise a"b becomes "a""b".
 */
#include "base/CsvField.h"

QByteArray CsvField(QByteArray bytes)
{
    if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') && !bytes.contains('\r'))
        return bytes;
    bytes.replace("\"", "\"\"");
    return '"' + bytes + '"';
}
