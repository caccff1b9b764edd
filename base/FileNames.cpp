/*
 * Converts file-name bytes to a QString and back without losing any byte. DecodeFileName walks the
 * bytes with Utf8Length: each valid UTF-8 sequence becomes its code point, written as a surrogate
 * pair above U+FFFF, and each other byte becomes a lone surrogate escape. EncodeFileName turns
 * those escapes back into their bytes and writes the text between them as UTF-8.
 */
#include "base/FileNames.h"

#include <cstddef>

namespace {

// A byte b that is not valid UTF-8 decodes to EscapeBase + b. Bytes below 0x80 always decode as
// ASCII, so only U+DC80 to U+DCFF ever occur as escapes.
constexpr char16_t EscapeBase = 0xDC00;

// Length of the valid UTF-8 sequence at s[i], or 0 when there is none
// (overlong forms, surrogates and code points above U+10FFFF are invalid).
int Utf8Length(const QByteArray& s, qsizetype i, char32_t& cp)
{
    const auto byte = [&](qsizetype k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    int len;
    char32_t min;
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        min = 0x80;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        min = 0x800;
        cp = b0 & 0x0F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        min = 0x10000;
        cp = b0 & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is invalid, so each of its bytes is escaped.
    if (i + len > s.size())
        return 0;
    for (int k = 1; k < len; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    // E0 80 80 gives cp 0, below min 0x800 (overlong); ED A0 80 gives 0xD800 (surrogate); F4 90 80
    // 80 gives 0x110000, above the limit.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

} // namespace

QString DecodeFileName(const QByteArray& bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const int len = Utf8Length(bytes, i, cp);
        if (len == 0) {
            // Byte 0xE9 becomes U+DCE9.
            out.append(QChar(char16_t(EscapeBase + static_cast<unsigned char>(bytes[i]))));
            ++i;
            continue;
        }
        // U+10080 gives v = 0x80, so the pair is D800 DC80, whose low half lies in the escape
        // range; EncodeFileName's pairLow check keeps it from being read as byte 0x80.
        if (cp >= 0x10000) {
            const char32_t v = cp - 0x10000;
            out.append(QChar(char16_t(0xD800 + (v >> 10))));
            out.append(QChar(char16_t(0xDC00 + (v & 0x3FF))));
        } else {
            out.append(QChar(char16_t(cp)));
        }
        i += len;
    }
    return out;
}

QByteArray EncodeFileName(const QString& name)
{
    QByteArray out;
    out.reserve(name.size());
    qsizetype plain = 0; // start of the text not yet encoded
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        // Escapes only: the low half of a pair is never one.
        const bool pairLow = i > 0 && name[i - 1].isHighSurrogate() && name[i].isLowSurrogate();
        // Text up to here is flushed as UTF-8 before the escape's byte, which keeps the bytes in
        // order.
        if (c >= EscapeBase + 0x80 && c <= EscapeBase + 0xFF && !pairLow) {
            out += QStringView(name).sliced(plain, i - plain).toUtf8();
            out += char(c - EscapeBase);
            plain = i + 1;
        }
    }
    // The text after the last escape, or the whole name when there was none.
    out += QStringView(name).sliced(plain).toUtf8();
    return out;
}
