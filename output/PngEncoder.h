#pragma once
// A PNG encoder made for plots: 8-bit RGB, every row with the Up filter, and a
// deflate stream of literals and runs (a byte repeated, above all the zeros
// that the Up filter makes of background and repeated rows) with Huffman codes
// of its own for each band of rows. A plot is mostly background, which costs
// next to nothing this way; zlib at its fastest level spends more than a
// millisecond a megabyte on it whatever it holds.

#include <QByteArray>
#include <QImage>

// The whole file. The image must be Format_BGR888 and not empty.
QByteArray EncodePng(const QImage& image);
