/*
 * Reads CGATS text into a spectrum set with a line-by-line state machine. Header lines fill a
 * keyword table, a data format block fills the field names, and a data block collects tokens up to
 * END_DATA, where EndTable turns each set of values that has spectral fields into one spectrum.
 * After each table the keywords and the format flag are reset, so a file may hold several tables,
 * each with its own BEGIN_DATA_FORMAT before its BEGIN_DATA. The numbering of unnamed spectra runs
 * on across tables. Every inconsistency is raised through RefuseSpectrumFile with the line where
 * it was found.
 */
#include "spectrum/readers/CgatsReader.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <utility>

namespace {

// One word of a CGATS line together with the number of its line, so that a bad value can still be
// refused at its own line after the whole table has been collected.
struct TToken {
    QString Text;
    int Line = 0;
};

// Blank-separated words; "a quoted text" is one, and '#' outside quotes
// starts a comment.
void Tokens(QStringView line, int number, std::vector<TToken>& out)
{
    out.clear();
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        while (i < n && line[i].isSpace())
            ++i;
        if (i >= n || line[i] == u'#')
            return;
        // A quote with no closing quote takes the rest of the line as one token. After a closing
        // quote, scanning resumes at the next character, so "ab"cd gives two tokens, and empty
        // quotes give an empty token. '#' counts as a comment only at the start of a token, so a
        // word such as a#b stays whole.
        if (line[i] == u'"') {
            const qsizetype close = line.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? n : close;
            out.push_back({line.sliced(i + 1, end - i - 1).toString(), number});
            i = end + 1;
            continue;
        }
        const qsizetype start = i;
        while (i < n && !line[i].isSpace())
            ++i;
        out.push_back({line.sliced(start, i - start).toString(), number});
    }
}

// The prefixes SPEC_, SPECTRAL_NM, SPECTRAL_NM_, SPECTRAL_, NM and NM_ are accepted in any case
// before a number, so SPEC_380 and nm500 both name a wavelength. Any other field, or a number that
// ReadNumberText rejects, gives no value, and that field is not spectral.
std::optional<double> SpectralFieldNm(const QString& field)
{
    static const QRegularExpression re(QStringLiteral(R"(^(?:SPEC_|SPECTRAL_NM_?|SPECTRAL_|NM_?)(\d+(?:\.\d+)?)$)"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = re.match(field);
    double v = 0;
    if (!m.hasMatch() || ReadNumberText(m.capturedView(1), false, v) != 0)
        return std::nullopt;
    return v;
}

// Field names are written rounded (SPEC_383 for 383.33 nm): within half a
// nanometre of a grid, they name it.
bool WithinHalfNm(const std::vector<double>& names, const std::vector<double>& grid)
{
    // The grid must have at least as many entries as there are names. The negated comparison also
    // fails on a NaN difference, and an empty list passes.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (!(std::fabs(names[i] - grid[i]) <= 0.5))
            return false;
    return true;
}

// Ascending names within half a nanometre of the even grid from the first to the last.
bool EvenlySpaced(const std::vector<double>& names)
{
    const std::size_t n = names.size();
    // One name or none counts as evenly spaced. Otherwise a last name not above the first, as in a
    // descending list, fails. Example: 41 names from 380 to 780 make a 10 nm grid, so 583 at index
    // 20 is 3 nm off 580 and fails.
    if (n < 2 || !(names.back() > names.front()))
        return n < 2;
    std::vector<double> grid(n);
    for (std::size_t i = 0; i < n; ++i)
        grid[i] = names.front() + double(i) * (names.back() - names.front()) / double(n - 1);
    return WithinHalfNm(names, grid);
}

// A missing keyword and an unparsable one both read as absent, so the check that uses the keyword
// is skipped rather than refused.
std::optional<double> Number(const QHash<QString, QString>& keywords, const char* key)
{
    const auto it = keywords.find(QLatin1String(key));
    double v = 0;
    if (it == keywords.end() || ReadNumberText(*it, false, v) != 0)
        return std::nullopt;
    return v;
}

// Holds the state of one pass over one text. ReadCgats makes a fresh reader per call, and Read
// moves the set out, so each reader is used once.
class TCgatsReader {
public:
    TCgatsReader(const QString& fileName)
        : fileName_(fileName)
    {
        set_.FileName = fileName;
        set_.Shape = TSpectrumShape::Cgats;
    }

    TSpectrumSet Read(const TTextLines& text)
    {
        // The state returns to Header only at END_DATA_FORMAT or END_DATA. So CheckFormat has
        // always run before a BEGIN_DATA is accepted, and fields_ is never empty in EndTable.
        enum class State { Header, Format, Data } state = State::Header;
        TTextLines::TCursor cursor;
        QStringView line;
        std::vector<TToken> tokens;
        while (text.Next(cursor, line)) {
            Tokens(line, cursor.Number, tokens);
            if (tokens.empty())
                continue;
            const QString& first = tokens[0].Text;
            switch (state) {
            case State::Header:
                // Words after BEGIN_DATA_FORMAT on the same line are already field names.
                if (first == u"BEGIN_DATA_FORMAT") {
                    state = State::Format;
                    fields_.clear();
                    formatSeen_ = true;
                    for (std::size_t i = 1; i < tokens.size(); ++i)
                        fields_.push_back(tokens[i].Text);
                } else if (first == u"BEGIN_DATA") {
                    if (!formatSeen_)
                        Refuse(cursor.Number, QStringLiteral("BEGIN_DATA before any BEGIN_DATA_FORMAT"));
                    state = State::Data;
                    data_.clear();
                } else if (tokens.size() >= 2 && first != u"KEYWORD") {
                    keywords_.insert(first, tokens[1].Text);
                }
                break;
            case State::Format:
                // The break leaves only the token loop, so any words after END_DATA_FORMAT on that
                // line are read neither as fields nor as keywords.
                for (const TToken& t : tokens) {
                    if (t.Text == u"END_DATA_FORMAT") {
                        state = State::Header;
                        formatLine_ = cursor.Number;
                        CheckFormat(cursor.Number);
                        break;
                    }
                    fields_.push_back(t.Text);
                }
                break;
            case State::Data:
                // Tokens are counted regardless of line breaks, so a set may span lines or share
                // one with another set; only the total is checked in EndTable. As with the format
                // block, words after END_DATA on its line are not read.
                for (const TToken& t : tokens) {
                    if (t.Text == u"END_DATA") {
                        state = State::Header;
                        EndTable(cursor.Number);
                        break;
                    }
                    if (data_.size() >= MaxValues)
                        Refuse(cursor.Number, QStringLiteral("more than %1 values, the limit of a spectrum file").arg(MaxValues));
                    data_.push_back(t);
                }
                break;
            }
        }
        if (state == State::Format)
            Refuse(cursor.Number, QStringLiteral("no END_DATA_FORMAT"));
        if (state == State::Data)
            Refuse(cursor.Number, QStringLiteral("no END_DATA"));
        set_.LastLine = cursor.Number;
        return std::move(set_);
    }

private:
    // Bounds the tokens held for one table at 64 for each allowed spectrum row.
    static constexpr std::size_t MaxValues = std::size_t(MaxSpecRows) * 64;

    [[noreturn]] void Refuse(int line, const QString& detail) { RefuseSpectrumFile(fileName_, line, detail); }

    // Runs at END_DATA_FORMAT with the keywords read so far, so NUMBER_OF_FIELDS is checked only
    // when it comes before the format block ends. The count is compared as a double against the
    // number of named fields.
    void CheckFormat(int line)
    {
        if (fields_.empty())
            Refuse(line, QStringLiteral("no fields between BEGIN_DATA_FORMAT and END_DATA_FORMAT"));
        const std::optional<double> declared = Number(keywords_, "NUMBER_OF_FIELDS");
        if (declared && *declared != double(fields_.size()))
            Refuse(line,
                   QStringLiteral("NUMBER_OF_FIELDS is %1 but the data format names %2 fields")
                       .arg(keywords_.value(QStringLiteral("NUMBER_OF_FIELDS")))
                       .arg(fields_.size()));
    }

    // One table is complete: its sets become spectra.
    void EndTable(int line)
    {
        // Moving the keywords out makes the next table gather its own header. Clearing formatSeen_
        // makes its BEGIN_DATA need a new format block. fields_ and formatLine_ stay until that
        // block replaces them.
        const QHash<QString, QString> keywords = std::exchange(keywords_, {});
        formatSeen_ = false;
        const std::size_t nFields = fields_.size();
        // Example: 3 values under 2 fields leave one over and are refused at the END_DATA line.
        if (data_.size() % nFields != 0)
            Refuse(line,
                   QStringLiteral("%1 values are no whole number of sets of %2 fields").arg(data_.size()).arg(nFields));
        const std::size_t sets = data_.size() / nFields;
        // NUMBER_OF_SETS usually stands between END_DATA_FORMAT and BEGIN_DATA. It is still in the
        // taken keywords, because header lines are gathered until END_DATA.
        const std::optional<double> declared = Number(keywords, "NUMBER_OF_SETS");
        if (declared && *declared != double(sets))
            Refuse(line,
                   QStringLiteral("NUMBER_OF_SETS is %1 but the data holds %2 sets")
                       .arg(keywords.value(QStringLiteral("NUMBER_OF_SETS")))
                       .arg(sets));

        std::vector<std::size_t> columns;
        std::vector<double> wavelengths;
        std::optional<std::size_t> nameColumn, sampleName;
        // Spectral columns keep their field order. If several fields are SAMPLE_ID, the last one
        // names the sets, and SAMPLE_NAME is used only when there is no SAMPLE_ID.
        for (std::size_t k = 0; k < nFields; ++k) {
            if (const std::optional<double> nm = SpectralFieldNm(fields_[k])) {
                columns.push_back(k);
                wavelengths.push_back(*nm);
            } else if (fields_[k].compare(u"SAMPLE_ID", Qt::CaseInsensitive) == 0) {
                nameColumn = k;
            } else if (fields_[k].compare(u"SAMPLE_NAME", Qt::CaseInsensitive) == 0) {
                sampleName = k;
            }
        }
        if (!nameColumn)
            nameColumn = sampleName;
        if (columns.empty())
            return; // a table of other measurements
        // The limit counts the spectra of earlier tables too.
        if (set_.Spectra.size() + sets > std::size_t(MaxSpectra))
            Refuse(line, SpectrumLimitDetail());
        // The declared grid where it fits the fields: names may be rounded.
        const std::optional<double> bands = Number(keywords, "SPECTRAL_BANDS");
        const std::optional<double> start = Number(keywords, "SPECTRAL_START_NM");
        const std::optional<double> end = Number(keywords, "SPECTRAL_END_NM");
        // SPECTRAL_BANDS is compared with the spectral fields only, not with SAMPLE_ID or other
        // columns.
        if (bands && *bands != double(columns.size()))
            Refuse(line,
                   QStringLiteral("SPECTRAL_BANDS is %1 but the data format names %2 spectral fields")
                       .arg(keywords.value(QStringLiteral("SPECTRAL_BANDS")))
                       .arg(columns.size()));
        // Example: 80 fields SPEC_355 to SPEC_750 under 80 bands from 380 to 750 nm. The grid
        // starts 25 nm off, so it does not fit; the names are evenly spaced at 5 nm and stay. With
        // 106 bands from 380 to 730 nm, SPEC_383 lies within half a nanometre of 383.33, so the
        // exact grid replaces the names. Without all three keywords the names stand unchecked.
        if (bands && start && end && columns.size() >= 2) {
            std::vector<double> grid(columns.size());
            for (std::size_t i = 0; i < columns.size(); ++i)
                grid[i] = *start + double(i) * (*end - *start) / double(columns.size() - 1);
            // The refusal points at END_DATA_FORMAT, where the field names were given, not at
            // END_DATA.
            if (WithinHalfNm(wavelengths, grid))
                wavelengths = std::move(grid);
            else if (!EvenlySpaced(wavelengths))
                Refuse(formatLine_,
                       QStringLiteral("the spectral fields %1 to %2 are not evenly spaced and do not fit the "
                                      "header's grid of %3 bands from %4 to %5 nm")
                           .arg(fields_[columns.front()], fields_[columns.back()])
                           .arg(columns.size())
                           .arg(*start)
                           .arg(*end));
        }
        const std::optional<double> norm = Number(keywords, "SPECTRAL_NORM");
        // A zero or missing norm leaves values unchanged; a norm of 2 turns a value of 1 into 0.5.
        const double divisor = norm && *norm != 0 ? *norm : 1.0;

        for (std::size_t s = 0; s < sets; ++s) {
            // Sets lie back to back in data_, nFields tokens each, so set s begins at token s *
            // nFields.
            const TToken* row = data_.data() + s * nFields;
            TSpectrum spectrum;
            // setNumber_ is never reset, so unnamed sets of a second table continue the count of
            // the first. Names are taken as written, and duplicates are pushed unchanged here.
            ++setNumber_;
            spectrum.Name = nameColumn ? row[*nameColumn].Text : QString::number(setNumber_);
            spectrum.Rows.reserve(columns.size());
            for (std::size_t i = 0; i < columns.size(); ++i) {
                const TToken& t = row[columns[i]];
                double v = 0;
                // A range error keeps the shared message. Any other failure names the field and
                // the set, counted from 1 within this table. Both are refused at the line of the
                // value itself.
                if (const int code = ReadNumberText(t.Text, false, v))
                    Refuse(t.Line,
                           code == DataRangeError ? DataErrorMsg(code, t.Text)
                                                  : QStringLiteral("%1 of set %2 is no number: %3")
                                                        .arg(fields_[columns[i]])
                                                        .arg(s + 1)
                                                        .arg(t.Text));
                // The wavelength and the value are narrowed to float only after the division.
                spectrum.Rows.push_back(TRawPoint{float(wavelengths[i]), float(v / divisor)});
            }
            set_.Spectra.push_back(std::move(spectrum));
        }
    }

    QString fileName_;
    TSpectrumSet set_;
    QHash<QString, QString> keywords_;
    std::vector<QString> fields_;
    std::vector<TToken> data_;
    bool formatSeen_ = false;
    int formatLine_ = 0; // END_DATA_FORMAT of the table being read
    int setNumber_ = 0;
};

} // namespace

// The first non-blank line decides by its first word, cut at the first space only. After that, any
// line that is exactly BEGIN_DATA_FORMAT marks the text as CGATS, the first line included. When
// neither is found, the whole text is scanned.
bool LooksLikeCgats(const TTextLines& text)
{
    TTextLines::TCursor cursor;
    QStringView line;
    bool first = true;
    while (text.Next(cursor, line)) {
        const QStringView t = line.trimmed();
        if (t.isEmpty())
            continue;
        if (first) {
            first = false;
            const QStringView word = t.left(t.indexOf(u' ') < 0 ? t.size() : t.indexOf(u' '));
            if (word.startsWith(u"CGATS") || word == u"SPECT" || word == u"CTI1" || word == u"CTI2" || word == u"CTI3")
                return true;
        }
        if (t == u"BEGIN_DATA_FORMAT")
            return true;
    }
    return false;
}

TSpectrumSet ReadCgats(const TTextLines& text, const QString& fileName)
{
    return TCgatsReader(fileName).Read(text);
}
