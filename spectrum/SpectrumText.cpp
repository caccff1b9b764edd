#include "spectrum/SpectrumText.h"

#include "base/Decimal.h"
#include "base/Errors.h"
#include "base/FileAccess.h"
#include "cie/CIERoutines.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool IsBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

bool IsLetter(char c)
{
    const char u = char(c & ~0x20); // a..z to A..Z; leaves other ASCII outside A..Z
    return u >= 'A' && u <= 'Z';
}

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

QString TooManyRowsDetail()
{
    return QStringLiteral("more than %1 data rows, the limit of a spectrum file").arg(MaxSpecRows);
}

// One argument for both: a name holding "%2" stays as it is.
QString FileHas(const QString& fileName, const QString& detail)
{
    return QStringLiteral("File %1 has %2").arg(fileName, detail);
}

QString Utf8(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

bool IsWord(std::string_view s, std::string_view word)
{
    return s.size() == word.size()
        && std::equal(s.begin(), s.end(), word.begin(), [](char a, char b) { return (a | 0x20) == b; });
}

std::string_view Unsigned(std::string_view f)
{
    if (!f.empty() && (f.front() == '+' || f.front() == '-'))
        f.remove_prefix(1);
    return f;
}

// The fields of a row as ParseRow splits it: the first, and the second when
// there is one.
struct TRowFields {
    std::string_view First, Second;
    std::size_t End = 0; // where the second field ends
};

// GetXYData on a trimmed line; fields.End is where the second field ends, so
// the caller can tell letters in the numbers from letters after them.
int ParseRow(std::string_view s, double& x, double& y, TRowFields& fields)
{
    fields = TRowFields{s, {}, 0};
    char sep;
    if (s.find(',') != std::string_view::npos)
        sep = ',';
    else if (s.find(' ') != std::string_view::npos)
        sep = ' ';
    else
        return DataFormatError;

    const std::size_t p = s.find(sep);
    const std::string_view field1 = Trim(s.substr(0, p));
    std::size_t restStart = p + 1;
    if (sep == ' ') // a run of blanks is one separator
        while (restStart < s.size() && IsBlank(s[restStart]))
            ++restStart;
    const std::string_view rest = s.substr(restStart);
    const std::size_t next = rest.find(sep);
    const std::string_view field2 = Trim(rest.substr(0, next));
    fields = TRowFields{field1, field2, next == std::string_view::npos ? s.size() : restStart + next};

    double a = 0.0, b = 0.0;
    const int c1 = ReadNumberField(field1, a);
    if (c1 == DataCharacterError)
        return c1;
    const int c2 = ReadNumberField(field2, b);
    if (c2 != 0 || c1 != 0)
        return c2 != 0 ? c2 : c1;
    x = a;
    y = b;
    return 0;
}

// Splits the input into lines (LF, CR LF or a lone CR) and keeps at most
// MaxSpecLineLength characters of each.
class SpectrumReader {
public:
    explicit SpectrumReader(const QString& fileName)
        : fileName_(fileName)
    {
    }

    // Lines are UTF-8 rather than 8-bit text, for the messages.
    void SetUtf8() { utf8_ = true; }

    // False once reading has stopped.
    bool Feed(const char* data, std::size_t n)
    {
        for (std::size_t i = 0; i < n && !out_.Stopped; ++i) {
            const char c = data[i];
            const bool lfOfCrLf = c == '\n' && afterCr_;
            afterCr_ = c == '\r';
            if (lfOfCrLf) {
                // the line ended at its CR
            } else if (c == '\n' || c == '\r') {
                EndLine();
            } else if (line_.size() < std::size_t(MaxSpecLineLength)) {
                line_.push_back(c);
            } else if (!IsBlank(c)) {
                // Blanks past the limit could only be trailing ones; anything
                // else makes the line one that is not kept whole.
                overlong_ = true;
                letterBeyond_ = letterBeyond_ || IsLetter(c);
            }
        }
        return !out_.Stopped;
    }

    TSpectrumText Finish()
    {
        if (!out_.Stopped && (!line_.empty() || overlong_))
            EndLine();
        return std::move(out_);
    }

private:
    void EndLine()
    {
        if (lineNumber_ < std::numeric_limits<int>::max()) // a file of empty lines can be that long
            ++lineNumber_;
        Line(line_);
        line_.clear();
        overlong_ = false;
        letterBeyond_ = false;
    }

    void Line(std::string_view raw)
    {
        const std::string_view t = Trim(raw);
        if (t.empty() && !overlong_)
            return;
        const bool letters = letterBeyond_ || AlphabetInString(t);
        double x = 0.0, y = 0.0;
        TRowFields fields;
        const int code = ParseRow(t, x, y, fields);
        // Letters make a title or a note, so the rows they might hide are
        // told apart by their first field: once data began, and wherever a
        // value is nan or inf, a line that starts as a number is a row.
        const bool row = BeginsAsNumber(fields.First)
            && (!out_.Rows.empty() || NotFinite(fields.First) || NotFinite(fields.Second));
        if (overlong_) {
            if (!letters || row)
                Stop(DataErrorMsg(DataFormatError, Text(Start(t, 60)) + QStringLiteral("...")));
            return;
        }
        if (t.empty())
            return;
        if (!row && t.front() == '#' && !out_.Rows.empty())
            return; // a comment among the rows
        if (letters && !row) {
            // Letters make a header, unless they are the exponents of two numbers.
            const bool numbers = code == 0 || code == DataRangeError;
            if (!numbers || AlphabetInString(t.substr(fields.End)))
                return;
        }
        if (code != 0) {
            Stop(DataErrorMsg(code, Text(t)));
            return;
        }
        if (out_.Rows.size() >= std::size_t(MaxSpecRows)) {
            out_.Rows = {};
            out_.TooManyRows = true;
            Stop(FileHas(fileName_, TooManyRowsDetail()));
            return;
        }
        const TRawPoint point{float(x), float(y)};
        const std::ptrdiff_t earlier = wavelengths_.Add(point.X);
        if (earlier >= 0 && out_.Rows[std::size_t(earlier)].Y != point.Y) {
            Stop(RepeatedWavelengthMsg(point.X, Text(t)));
            return;
        }
        out_.Rows.push_back(point);
    }

    void Stop(const QString& message)
    {
        out_.Stopped = true;
        out_.Line = lineNumber_;
        out_.Message = message;
    }

    // Without a byte-order mark each line is UTF-8 where it can be.
    QString Text(std::string_view s) const { return utf8_ || IsUtf8(s) ? Utf8(s) : FromWindows1252(s); }

    // At most n bytes, not ending inside a UTF-8 character.
    std::string_view Start(std::string_view s, std::size_t n) const
    {
        if (s.size() <= n)
            return s;
        if (utf8_ || IsUtf8(s.substr(0, n)) || IsUtf8(s))
            while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
                --n;
        return s.substr(0, n);
    }

    QString fileName_;
    TSpectrumText out_;
    std::string line_;
    int lineNumber_ = 0;
    bool afterCr_ = false;
    bool utf8_ = false;
    bool overlong_ = false;
    bool letterBeyond_ = false;
    TWavelengthIndex wavelengths_;
};

// Looks at the first bytes for a byte-order mark: a UTF-8 one is skipped,
// UTF-16 text is handed on as UTF-8; without one the bytes go on as they are.
class SpectrumDecoder {
public:
    explicit SpectrumDecoder(const QString& fileName)
        : reader_(fileName)
    {
    }

    // False once reading has stopped.
    bool Feed(const char* data, std::size_t n)
    {
        if (kind_ == Kind::Undecided) {
            // The mark may come in pieces, or the text may be shorter than it.
            const std::size_t take = std::min(n, 3 - head_.size());
            head_.append(data, take);
            data += take;
            n -= take;
            if (!Decide(false))
                return true;
            if (!PassHead())
                return false;
        }
        return Pass(data, n);
    }

    TSpectrumText Finish()
    {
        if (kind_ == Kind::Undecided) {
            Decide(true);
            PassHead();
        }
        return reader_.Finish();
    }

private:
    enum class Kind { Undecided, Bytes, Utf8, Utf16 };

    // False while the bytes so far could still begin a mark.
    bool Decide(bool atEnd)
    {
        static constexpr std::string_view utf8Bom = "\xEF\xBB\xBF";
        if (head_.starts_with("\xFF\xFE") || head_.starts_with("\xFE\xFF")) {
            kind_ = Kind::Utf16;
            decoder_ = QStringDecoder(head_[0] == '\xFF' ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
            head_.erase(0, 2);
        } else if (head_ == utf8Bom) {
            kind_ = Kind::Utf8;
            head_.clear();
        } else if (!atEnd && (utf8Bom.starts_with(head_) || head_ == "\xFF" || head_ == "\xFE")) {
            return false;
        } else {
            kind_ = Kind::Bytes;
        }
        if (kind_ != Kind::Bytes)
            reader_.SetUtf8();
        return true;
    }

    bool PassHead()
    {
        const std::string head = std::move(head_);
        head_.clear();
        return Pass(head.data(), head.size());
    }

    bool Pass(const char* data, std::size_t n)
    {
        if (n == 0)
            return true;
        if (kind_ != Kind::Utf16)
            return reader_.Feed(data, n);
        // A unit split between two pieces waits in the decoder, the first
        // half of a surrogate pair here.
        QString text = pendingHigh_ + decoder_.decode(QByteArrayView(data, qsizetype(n)));
        pendingHigh_.clear();
        if (!text.isEmpty() && text.back().isHighSurrogate()) {
            pendingHigh_ = text.back();
            text.chop(1);
        }
        const QByteArray utf8 = text.toUtf8();
        return reader_.Feed(utf8.constData(), std::size_t(utf8.size()));
    }

    SpectrumReader reader_;
    Kind kind_ = Kind::Undecided;
    std::string head_;
    QStringDecoder decoder_;
    QString pendingHigh_;
};

} // namespace

bool NotFinite(std::string_view f)
{
    f = Unsigned(f);
    return IsWord(f, "nan") || IsWord(f, "inf") || IsWord(f, "infinity");
}

bool BeginsAsNumber(std::string_view f)
{
    const std::string_view u = Unsigned(f);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    return (!u.empty() && digit(u[0])) || (u.size() > 1 && u[0] == '.' && digit(u[1])) || NotFinite(f);
}

QString FromWindows1252(std::string_view bytes)
{
    // 0x80..0x9F; the rest of the page is Latin-1.
    static constexpr char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    QString text(qsizetype(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    return text;
}

bool IsUtf8(std::string_view bytes)
{
    // Well-formed sequences as in Unicode 15, table 3-7: no overlong forms,
    // no surrogates, nothing beyond U+10FFFF.
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t more = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            lo = c == 0xE0 ? 0xA0 : 0x80;
            hi = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            lo = c == 0xF0 ? 0x90 : 0x80;
            hi = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (n - i - 1 < more)
            return false;
        const auto c1 = static_cast<unsigned char>(bytes[i + 1]);
        if (c1 < lo || c1 > hi)
            return false;
        for (std::size_t k = 2; k <= more; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += more + 1;
    }
    return true;
}

bool AlphabetInString(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), IsLetter);
}

bool AlphabetInString(const QString& s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 128 && IsLetter(char(c.unicode())); });
}

int GetXYData(std::string_view line, double& x, double& y)
{
    TRowFields fields;
    return ParseRow(Trim(line), x, y, fields);
}

int GetXYData(const QString& line, double& x, double& y)
{
    const QByteArray bytes = line.toLatin1();
    return GetXYData(std::string_view(bytes.constData(), std::size_t(bytes.size())), x, y);
}

QString DataErrorMsg(int code, const QString& line)
{
    // Quoted, so that a line ending in '.' keeps apart from the full stop
    // that the program adds.
    const QString quoted = u'"' + line + u'"';
    switch (code) {
    case DataFormatError: return QStringLiteral("Unrecognized data format in ") + quoted;
    case DataCharacterError: return QStringLiteral("Unrecognized character found in ") + quoted;
    case DataRangeError: return QStringLiteral("Number out of range in ") + quoted;
    default: return {};
    }
}

QString RepeatedWavelengthMsg(float wavelength, const QString& line)
{
    return QStringLiteral("%1 nm is given twice with different values (\"").arg(double(wavelength)) + line
        + QStringLiteral("\")");
}

std::ptrdiff_t TWavelengthIndex::Add(float x)
{
    const std::ptrdiff_t n = std::ptrdiff_t(xs_.size());
    std::ptrdiff_t found = -1;
    if (!hashed_) {
        // Rows in order, ascending or descending: only the last can repeat.
        const int direction = n == 0 || x == xs_.back() ? 0 : x > xs_.back() ? 1 : -1;
        if (n > 0 && x == xs_.back())
            found = n - 1;
        else if (direction_ == 0 || direction == direction_)
            direction_ = direction;
        else {
            hashed_ = true;
            for (std::ptrdiff_t i = 0; i < n; ++i)
                first_.emplace(xs_[std::size_t(i)], i);
        }
    }
    if (hashed_) {
        const auto [it, added] = first_.emplace(x, n);
        if (!added)
            found = it->second;
    }
    xs_.push_back(x);
    return found;
}

int ReadNumberField(std::string_view field, double& value)
{
    const TDecimal read = ParseDecimal(field);
    switch (read.Fault) {
    case TDecimalFault::None: value = read.Value; return 0;
    case TDecimalFault::TooLarge: return DataRangeError;
    case TDecimalFault::NotANumber: break;
    }
    return DataCharacterError;
}

TSpectrumText ReadSpectrumText(QIODevice& in, const QString& fileName, std::string_view start)
{
    SpectrumDecoder reader(fileName);
    if (!reader.Feed(start.data(), start.size()))
        return reader.Finish();
    std::array<char, 64 * 1024> buf;
    for (;;) {
        const qint64 n = in.read(buf.data(), qint64(buf.size()));
        if (n < 0)
            RaiseIoError(EIO);
        if (n == 0 || !reader.Feed(buf.data(), std::size_t(n)))
            break;
    }
    return reader.Finish();
}

TSpectrumText ReadSpectrumText(std::string_view text, const QString& fileName)
{
    SpectrumDecoder reader(fileName);
    reader.Feed(text.data(), text.size());
    return reader.Finish();
}
