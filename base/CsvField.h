#pragma once
// One field of a CSV file as RFC 4180 writes it: quoted, with its quotes
// doubled, only when it holds a comma, a quote or a line end.

#include <QByteArray>

QByteArray CsvField(QByteArray bytes);
