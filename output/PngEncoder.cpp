#include "output/PngEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

namespace {

constexpr int LiteralCodes = 256;
constexpr int EndOfBlock = 256;
constexpr int LitLenCodes = 286; // literals, end of block, lengths 3..258
constexpr int CodeLengthCodes = 19;
constexpr int MinRun = 3;
constexpr int MaxRun = 258;
// Filtered bytes that share one set of Huffman codes: enough for the codes to
// pay for themselves, few enough rows to follow the picture as it changes.
constexpr std::size_t BandBytes = 256 * 1024;
constexpr std::size_t IdatBytes = 1024 * 1024;
constexpr std::uint8_t UpFilter = 2;
constexpr std::uint64_t AdlerBase = 65521;

struct TLengthCode {
    std::uint16_t Symbol;
    std::uint8_t ExtraBits;
    std::uint16_t Extra;
};

// Deflate's length symbol and extra bits of each run length 3..258.
const std::array<TLengthCode, MaxRun + 1>& LengthTable()
{
    static const std::array<TLengthCode, MaxRun + 1> table = [] {
        static constexpr int bases[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                        31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr int extra[]
            = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        std::array<TLengthCode, MaxRun + 1> t{};
        for (int code = 0; code < 29; ++code) {
            const int span = code == 28 ? 1 : 1 << extra[code];
            for (int k = 0; k < span && bases[code] + k <= MaxRun; ++k)
                t[std::size_t(bases[code] + k)]
                    = TLengthCode{std::uint16_t(257 + code), std::uint8_t(extra[code]), std::uint16_t(k)};
        }
        return t;
    }();
    return table;
}

class TBitWriter {
public:
    explicit TBitWriter(std::vector<std::uint8_t>& out)
        : Out_(out)
    {
    }

    // Bits go out least significant first, as deflate packs them.
    void Put(std::uint32_t bits, int count)
    {
        Acc_ |= std::uint64_t(bits) << Count_;
        Count_ += count;
        if (Count_ >= 32) {
            const std::size_t at = Out_.size();
            Out_.resize(at + 4);
            const std::uint32_t word = std::uint32_t(Acc_);
            for (int k = 0; k < 4; ++k)
                Out_[at + std::size_t(k)] = std::uint8_t(word >> (8 * k));
            Acc_ >>= 32;
            Count_ -= 32;
        }
    }

    void FlushToByte()
    {
        while (Count_ > 0) {
            Out_.push_back(std::uint8_t(Acc_));
            Acc_ >>= 8;
            Count_ = std::max(Count_ - 8, 0);
        }
    }

private:
    std::vector<std::uint8_t>& Out_;
    std::uint64_t Acc_ = 0;
    int Count_ = 0;
};

// Code lengths of a Huffman code for the counts, none longer than limit. At
// least two symbols get a code, so that the code is complete, as inflate
// requires of every code but the distances.
std::vector<std::uint8_t> HuffmanLengths(std::vector<std::uint32_t> counts, int limit)
{
    const std::size_t n = counts.size();
    std::size_t used = std::size_t(std::count_if(counts.begin(), counts.end(), [](std::uint32_t c) { return c > 0; }));
    for (std::size_t s = 0; s < n && used < 2; ++s)
        if (counts[s] == 0) {
            counts[s] = 1;
            ++used;
        }
    std::vector<std::uint8_t> lengths(n);
    for (;;) {
        using TNode = std::pair<std::uint64_t, std::size_t>; // weight, node
        std::priority_queue<TNode, std::vector<TNode>, std::greater<>> heap;
        std::vector<std::size_t> parent(2 * n, 0);
        for (std::size_t s = 0; s < n; ++s)
            if (counts[s] > 0)
                heap.push({counts[s], s});
        std::size_t next = n;
        while (heap.size() > 1) {
            const TNode a = heap.top();
            heap.pop();
            const TNode b = heap.top();
            heap.pop();
            parent[a.second] = parent[b.second] = next;
            heap.push({a.first + b.first, next++});
        }
        // Every parent is made after its children, so depths come from the root down.
        std::vector<int> depth(next, 0);
        for (std::size_t node = next - 1; node-- > n;)
            depth[node] = depth[parent[node]] + 1;
        int longest = 0;
        for (std::size_t s = 0; s < n; ++s) {
            lengths[s] = counts[s] > 0 ? std::uint8_t(depth[parent[s]] + 1) : 0;
            longest = std::max<int>(longest, lengths[s]);
        }
        if (longest <= limit)
            return lengths;
        // Flatter counts give a shallower tree; rarely needed, and costs little.
        for (std::uint32_t& c : counts)
            if (c > 0)
                c = (c + 1) / 2;
    }
}

// Canonical codes for the lengths, bit-reversed for writing least significant bit first.
std::vector<std::uint16_t> CanonicalCodes(const std::vector<std::uint8_t>& lengths)
{
    std::array<int, 16> perLength{};
    for (std::uint8_t l : lengths)
        ++perLength[l];
    perLength[0] = 0;
    std::array<int, 16> next{};
    int code = 0;
    for (int bits = 1; bits < 16; ++bits) {
        code = (code + perLength[std::size_t(bits - 1)]) << 1;
        next[std::size_t(bits)] = code;
    }
    std::vector<std::uint16_t> codes(lengths.size());
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        const int len = lengths[s];
        if (len == 0)
            continue;
        int c = next[std::size_t(len)]++;
        int reversed = 0;
        for (int k = 0; k < len; ++k, c >>= 1)
            reversed = (reversed << 1) | (c & 1);
        codes[s] = std::uint16_t(reversed);
    }
    return codes;
}

struct TCode {
    std::vector<std::uint8_t> Lengths;
    std::vector<std::uint16_t> Codes;

    void Put(TBitWriter& out, std::size_t symbol) const { out.Put(Codes[symbol], Lengths[symbol]); }
};

TCode MakeCode(std::vector<std::uint32_t> counts, int limit)
{
    TCode c;
    c.Lengths = HuffmanLengths(std::move(counts), limit);
    c.Codes = CanonicalCodes(c.Lengths);
    return c;
}

// Adler-32 of the filtered bytes; a run of one byte is taken in one step.
class TAdler {
public:
    void Add(const std::uint8_t* p, std::size_t n)
    {
        if (n > 0)
            Value_ = std::uint32_t(adler32_z(Value_, p, n));
    }
    void AddRun(std::uint8_t v, std::uint64_t n)
    {
        std::uint64_t a = Value_ & 0xFFFF;
        std::uint64_t b = Value_ >> 16;
        b = (b + n % AdlerBase * a + v * (n * (n + 1) / 2 % AdlerBase)) % AdlerBase;
        a = (a + n % AdlerBase * v) % AdlerBase;
        Value_ = std::uint32_t(b << 16 | a);
    }
    std::uint32_t Value() const { return Value_; }

private:
    std::uint32_t Value_ = 1;
};

// How many bytes from p on equal v, up to max.
std::size_t RunLength(const std::uint8_t* p, std::size_t max, std::uint8_t v)
{
    const std::uint64_t pattern = 0x0101010101010101ull * v;
    std::size_t k = 0;
    for (; k + 8 <= max; k += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + k, 8);
        if (const std::uint64_t differ = word ^ pattern)
            return k + std::size_t(__builtin_ctzll(differ)) / 8; // the first byte is the lowest
    }
    while (k < max && p[k] == v)
        ++k;
    return k;
}

// How many bytes from p on equal the byte distance before them, up to max.
std::size_t CopyLength(const std::uint8_t* p, std::size_t max, std::size_t distance)
{
    std::size_t k = 0;
    for (; k + 8 <= max; k += 8) {
        std::uint64_t here, before;
        std::memcpy(&here, p + k, 8);
        std::memcpy(&before, p + k - distance, 8);
        if (const std::uint64_t differ = here ^ before)
            return k + std::size_t(__builtin_ctzll(differ)) / 8;
    }
    while (k < max && p[k] == p[k - distance])
        ++k;
    return k;
}

// Copies the stream may use: the byte before (runs, above all the zeros of
// background and repeated rows) and the pixel before (a step in one channel
// that runs along a row).
constexpr std::size_t Distances[] = {1, 3};
constexpr std::uint32_t DistanceSymbols[] = {0, 2}; // deflate's codes for them
constexpr int DistanceCodes = 3;
constexpr std::uint32_t MatchToken = 0x80000000u;

// The deflate stream of the filtered rows, band by band, each band a block
// with Huffman codes made for it.
class TDeflater {
public:
    explicit TDeflater(std::vector<std::uint8_t>& out)
        : Bits_(out)
    {
    }

    // The Lookback bytes before data hold the stream's last bytes, as far as there are any.
    static constexpr std::size_t Lookback = 8;

    void Band(const std::uint8_t* data, std::size_t n, bool last)
    {
        Tokens_.clear();
        std::vector<std::uint32_t> litLen(LitLenCodes, 0);
        std::vector<std::uint32_t> distance(DistanceCodes, 0);
        const auto& lengths = LengthTable();
        const auto match = [&](std::size_t len, std::size_t which) {
            Tokens_.push_back(MatchToken | std::uint32_t(which << 16) | std::uint32_t(len));
            ++litLen[lengths[len].Symbol];
            ++distance[DistanceSymbols[which]];
        };
        std::size_t i = 0;
        std::size_t adlerFrom = 0;
        while (i < n) {
            const std::uint8_t v = data[i];
            const std::uint64_t at = Seen_ + i;
            std::size_t run = 0, which = 0;
            if (at >= 1 && data[i - 1] == v)
                run = RunLength(data + i, n - i, v);
            if (run < MaxRun && at >= 3 && data[i - 3] == v) {
                const std::size_t copy = CopyLength(data + i, n - i, 3);
                if (copy > run) {
                    run = copy;
                    which = 1;
                }
            }
            if (run < MinRun) {
                Tokens_.push_back(v);
                ++litLen[v];
                ++i;
                continue;
            }
            if (which == 1) {
                const std::size_t len = std::min<std::size_t>(run, MaxRun);
                match(len, 1);
                i += len;
                continue;
            }
            Adler_.Add(data + adlerFrom, i - adlerFrom);
            Adler_.AddRun(v, run);
            i += run;
            adlerFrom = i;
            for (; run >= std::size_t(MinRun); run -= std::min<std::size_t>(run, MaxRun))
                match(std::min<std::size_t>(run, MaxRun), 0);
            for (; run > 0; --run) {
                Tokens_.push_back(v);
                ++litLen[v];
            }
        }
        Adler_.Add(data + adlerFrom, n - adlerFrom);
        Seen_ += n;
        ++litLen[EndOfBlock];
        WriteBlock(litLen, distance, last);
    }

    void Finish() { Bits_.FlushToByte(); }
    std::uint32_t Adler() const { return Adler_.Value(); }

private:
    void WriteBlock(const std::vector<std::uint32_t>& litLenCounts, const std::vector<std::uint32_t>& distanceCounts,
                    bool last)
    {
        const TCode litLen = MakeCode(litLenCounts, 15);
        const TCode distance = MakeCode(distanceCounts, 15);

        std::size_t hlit = LitLenCodes;
        while (hlit > 257 && litLen.Lengths[hlit - 1] == 0)
            --hlit;
        std::size_t hdist = DistanceCodes;
        while (hdist > 1 && distance.Lengths[hdist - 1] == 0)
            --hdist;
        std::vector<std::uint8_t> all(litLen.Lengths.begin(), litLen.Lengths.begin() + std::ptrdiff_t(hlit));
        all.insert(all.end(), distance.Lengths.begin(), distance.Lengths.begin() + std::ptrdiff_t(hdist));

        // The code lengths themselves, with runs: 16 repeats the last length
        // 3..6 times, 17 and 18 give 3..10 and 11..138 zeros.
        struct TLengthSymbol {
            std::uint8_t Symbol, Extra;
        };
        std::vector<TLengthSymbol> symbols;
        std::vector<std::uint32_t> clCounts(CodeLengthCodes, 0);
        for (std::size_t k = 0; k < all.size();) {
            const std::uint8_t len = all[k];
            std::size_t run = 1;
            while (k + run < all.size() && all[k + run] == len)
                ++run;
            k += run;
            if (len == 0) {
                while (run >= 11) {
                    const std::size_t r = std::min<std::size_t>(run, 138);
                    symbols.push_back({18, std::uint8_t(r - 11)});
                    run -= r;
                }
                if (run >= 3) {
                    symbols.push_back({17, std::uint8_t(run - 3)});
                    run = 0;
                }
            } else {
                symbols.push_back({len, 0});
                --run;
                while (run >= 3) {
                    const std::size_t r = std::min<std::size_t>(run, 6);
                    symbols.push_back({16, std::uint8_t(r - 3)});
                    run -= r;
                }
            }
            for (; run > 0; --run)
                symbols.push_back({len, 0});
        }
        for (const TLengthSymbol& s : symbols)
            ++clCounts[s.Symbol];
        const TCode cl = MakeCode(clCounts, 7);
        static constexpr std::uint8_t order[CodeLengthCodes]
            = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        int hclen = CodeLengthCodes;
        while (hclen > 4 && cl.Lengths[order[hclen - 1]] == 0)
            --hclen;

        Bits_.Put(last ? 1 : 0, 1);
        Bits_.Put(2, 2); // dynamic Huffman codes
        Bits_.Put(std::uint32_t(hlit - 257), 5);
        Bits_.Put(std::uint32_t(hdist - 1), 5);
        Bits_.Put(std::uint32_t(hclen - 4), 4);
        for (int k = 0; k < hclen; ++k)
            Bits_.Put(cl.Lengths[order[k]], 3);
        for (const TLengthSymbol& s : symbols) {
            cl.Put(Bits_, s.Symbol);
            if (s.Symbol == 16)
                Bits_.Put(s.Extra, 2);
            else if (s.Symbol == 17)
                Bits_.Put(s.Extra, 3);
            else if (s.Symbol == 18)
                Bits_.Put(s.Extra, 7);
        }

        const auto& lengths = LengthTable();
        for (const std::uint32_t t : Tokens_) {
            if (!(t & MatchToken)) {
                litLen.Put(Bits_, t);
                continue;
            }
            const TLengthCode& lc = lengths[t & 0xFFFF];
            litLen.Put(Bits_, lc.Symbol);
            if (lc.ExtraBits > 0)
                Bits_.Put(lc.Extra, lc.ExtraBits);
            distance.Put(Bits_, DistanceSymbols[(t >> 16) & 0x7FFF]); // no extra bits for 1 and 3
        }
        litLen.Put(Bits_, EndOfBlock);
    }

    TBitWriter Bits_;
    TAdler Adler_;
    std::vector<std::uint32_t> Tokens_; // a literal, or MatchToken | which distance << 16 | length
    std::uint64_t Seen_ = 0; // bytes of the stream before the band
};

void PutU32(QByteArray& out, std::uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char(v >> shift));
}

void PutChunk(QByteArray& out, const char type[4], const std::uint8_t* data, std::size_t size)
{
    PutU32(out, std::uint32_t(size));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto* bytes = reinterpret_cast<const Bytef*>(out.constData() + typeAt);
    PutU32(out, std::uint32_t(crc32_z(0, bytes, 4 + size)));
}

// Row y as the Up filter gives it, red, green, blue: each byte less the one above.
void FilterRow(const QImage& image, int y, std::uint8_t* out)
{
    const int w = image.width();
    const std::uint8_t* cur = image.constScanLine(y);
    out[0] = UpFilter;
    ++out;
    if (y == 0) {
        for (int x = 0; x < w; ++x) {
            out[3 * x] = cur[3 * x + 2];
            out[3 * x + 1] = cur[3 * x + 1];
            out[3 * x + 2] = cur[3 * x];
        }
        return;
    }
    const std::uint8_t* above = image.constScanLine(y - 1);
    for (int x = 0; x < w; ++x) {
        out[3 * x] = std::uint8_t(cur[3 * x + 2] - above[3 * x + 2]);
        out[3 * x + 1] = std::uint8_t(cur[3 * x + 1] - above[3 * x + 1]);
        out[3 * x + 2] = std::uint8_t(cur[3 * x] - above[3 * x]);
    }
}

} // namespace

QByteArray EncodePng(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    const std::size_t stride = 3 * std::size_t(w) + 1;
    const int bandRows = int(std::clamp<std::size_t>(BandBytes / stride, 1, std::size_t(h)));

    std::vector<std::uint8_t> stream = {0x78, 0x01}; // deflate, 32 KiB window, fastest
    TDeflater deflater(stream);
    constexpr std::size_t lookback = TDeflater::Lookback;
    std::vector<std::uint8_t> buffer(lookback + stride * std::size_t(bandRows));
    std::uint8_t* band = buffer.data() + lookback;
    for (int y0 = 0; y0 < h; y0 += bandRows) {
        const int rows = std::min(bandRows, h - y0);
        const std::size_t n = stride * std::size_t(rows);
        for (int r = 0; r < rows; ++r)
            FilterRow(image, y0 + r, band + stride * std::size_t(r));
        deflater.Band(band, n, y0 + rows >= h);
        // The stream's last bytes go before the next band, for it to copy from.
        const std::size_t keep = std::min(n, lookback);
        std::memmove(buffer.data(), buffer.data() + keep, lookback - keep);
        std::memmove(band - keep, band + n - keep, keep);
    }
    deflater.Finish();
    const std::uint32_t adler = deflater.Adler();
    for (int shift = 24; shift >= 0; shift -= 8)
        stream.push_back(std::uint8_t(adler >> shift));

    QByteArray out;
    out.reserve(qsizetype(stream.size() + stream.size() / IdatBytes * 12 + 64));
    out.append("\x89PNG\r\n\x1a\n", 8);
    std::uint8_t header[13];
    for (int k = 0; k < 4; ++k) {
        header[k] = std::uint8_t(std::uint32_t(w) >> (24 - 8 * k));
        header[4 + k] = std::uint8_t(std::uint32_t(h) >> (24 - 8 * k));
    }
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    header[10] = header[11] = header[12] = 0; // deflate, adaptive filters, not interlaced
    PutChunk(out, "IHDR", header, sizeof header);
    for (std::size_t at = 0; at < stream.size(); at += IdatBytes)
        PutChunk(out, "IDAT", stream.data() + at, std::min(IdatBytes, stream.size() - at));
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}
