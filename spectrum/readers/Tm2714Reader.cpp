/*
 * Turns TM-27 spectral XML into a spectrum set, and tells from a file's first bytes whether it
 * looks like XML at all. ReadTm2714 feeds the bytes to a QXmlStreamReader. It opens a spectrum for
 * each SpectralDistribution and adds one row for each SpectralData, using an inDistribution flag
 * and a row count that run across the whole file. Every problem goes through refuse with the
 * reader's current line.
 */
#include "spectrum/readers/Tm2714Reader.h"

#include "spectrum/readers/TextLines.h"

#include <QXmlStreamReader>

bool LooksLikeXml(std::string_view bytes)
{
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    // UTF-16: every other byte of ASCII text is zero.
    const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    // With a UTF-16 mark, zero bytes count as blanks. In little-endian "<" is 3C 00, so '<' is met
    // first; in big-endian the leading 00 is skipped.
    if (utf16)
        bytes.remove_prefix(2);
    for (const char c : bytes) {
        if (c == '<')
            return true;
        if (!(c == '\0' && utf16) && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    // Empty input, or input with only blanks, is not XML.
    return false;
}

TSpectrumSet ReadTm2714(std::string_view bytes, const QString& fileName)
{
    TSpectrumSet set;
    set.FileName = fileName;
    set.Shape = TSpectrumShape::Tm2714;
    // Text that is not UTF-8 is Windows-1252 here as in every other shape;
    // handed over decoded, its encoding declaration no longer applies.
    const bool marked = bytes.starts_with("\xEF\xBB\xBF") || bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
    QXmlStreamReader xml;
    // Unmarked text that is not UTF-8 is decoded first. Marked or UTF-8 bytes go in raw and
    // uncopied, so bytes must outlive xml, which is local.
    if (!marked && !IsUtf8(bytes))
        xml.addData(FromWindows1252(bytes));
    else
        xml.addData(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    // Each refusal carries the line the reader is on, so it points at the element being read.
    const auto refuse = [&](const QString& detail) { RefuseSpectrumFile(fileName, int(xml.lineNumber()), detail); };

    // name() is the local name, so the root passes under any namespace prefix.
    if (xml.readNextStartElement() && xml.name() != u"IESTM2714")
        refuse(QStringLiteral("the root element is %1, not IESTM2714").arg(xml.name()));
    bool inDistribution = false;
    std::size_t rows = 0;
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        // Clearing the flag here makes a later stray SpectralData start a new spectrum.
        if (token == QXmlStreamReader::EndElement && xml.name() == u"SpectralDistribution") {
            inDistribution = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        // The limit is checked only in the two cases that are about to push a spectrum.
        if ((xml.name() == u"SpectralDistribution" || (xml.name() == u"SpectralData" && !inDistribution))
            && set.Spectra.size() >= std::size_t(MaxSpectra))
            refuse(SpectrumLimitDetail());
        if (xml.name() == u"SpectralDistribution") {
            inDistribution = true;
            // Spectra are named by their 1-based position: the first is "1".
            set.Spectra.push_back(TSpectrum{QString::number(set.Spectra.size() + 1), {}});
        } else if (xml.name() == u"SpectralData") {
            if (!inDistribution) // data outside a distribution: read as one of its own
                set.Spectra.push_back(TSpectrum{QString::number(set.Spectra.size() + 1), {}});
            // Setting the flag gathers consecutive stray SpectralData into one spectrum. Three of
            // them under the root give spectrum "1" with three rows.
            inDistribution = true;
            // The attribute is read before readElementText moves past the start tag.
            const QString wavelength = xml.attributes().value(QLatin1String("wavelength")).toString().trimmed();
            double w = 0, v = 0;
            if (wavelength.isEmpty())
                refuse(QStringLiteral("SpectralData without a wavelength"));
            if (ReadNumberText(wavelength, false, w) != 0)
                refuse(QStringLiteral("the wavelength %1 is no number").arg(wavelength));
            const QString value = xml.readElementText().trimmed();
            // Reading stops here, and the loop's error is reported after it as malformed XML.
            if (xml.hasError())
                break;
            if (const int code = ReadNumberText(value, false, v))
                refuse(code == DataRangeError
                           ? DataErrorMsg(code, value)
                           : QStringLiteral("the value at %1 nm is no number: %2").arg(wavelength, value));
            // rows counts over all spectra in the file, not per spectrum.
            if (++rows > std::size_t(MaxSpecRows))
                refuse(RowLimitDetail());
            set.Spectra.back().Rows.push_back(TRawPoint{float(w), float(v)});
        }
    }
    if (xml.hasError())
        refuse(QStringLiteral("not well-formed XML: %1").arg(xml.errorString()));
    // The line where reading ended.
    set.LastLine = int(xml.lineNumber());
    return set;
}
