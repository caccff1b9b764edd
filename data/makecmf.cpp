// Makes cmf1931.dat (16-byte little-endian records: wavelength, x-bar, y-bar,
// z-bar as IEEE singles) from the CIE's published 1 nm table in CSV form.
#include <charconv>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

namespace {
// Writes the four bytes low first, whatever the host's byte order, so the file reads the same on
// any machine: 360 (0x168) goes out as 68 01 00 00.
void PutLE32(std::ostream& out, std::uint32_t v)
{
    const char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    out.write(b, 4);
}
// Copies the float's bits into an integer with memcpy rather than through a cast pointer, then
// writes them like any other 32-bit word.
void PutFloat(std::ostream& out, float f)
{
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    PutLE32(out, bits);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: makecmf TABLE.csv OUTPUT.dat\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << "makecmf: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "makecmf: cannot write " << argv[2] << "\n";
        return 1;
    }
    std::string line;
    // Rows must run one nanometre apart from 360, with no gap or repeat; with the 471 rows
    // required below, the last one is 830 nm.
    int expected = 360, rows = 0;
    while (std::getline(in, line)) {
        // Any line that is blank or does not begin with a digit is skipped, not only the first, so
        // a header of any length passes.
        if (line.empty() || line[0] < '0' || line[0] > '9')
            continue; // header
        int wl = 0;
        float x = 0, y = 0, z = 0;
        // from_chars gives the single nearest to each published decimal, and
        // reads '.' whatever the locale.
        const char* p = line.data();
        const char* const end = p + line.size();
        bool ok = true;
        const auto next = [&](auto& v) {
            const auto [q, ec] = std::from_chars(p, end, v);
            ok = ok && ec == std::errc();
            // Steps over the one separator after the number but never past the end of the line; a
            // failed field only clears ok, and the whole line is then refused below.
            p = q < end ? q + 1 : q;
        };
        next(wl);
        next(x);
        next(y);
        next(z);
        if (!ok) {
            std::cerr << "makecmf: cannot read the line \"" << line << "\"\n";
            return 1;
        }
        if (wl != expected) {
            std::cerr << "makecmf: expected " << expected << " nm, found " << wl << "\n";
            return 1;
        }
        PutLE32(out, std::uint32_t(wl));
        PutFloat(out, x);
        PutFloat(out, y);
        PutFloat(out, z);
        ++expected;
        ++rows;
    }
    if (rows != 471) {
        std::cerr << "makecmf: " << rows << " rows, expected 471\n";
        return 1;
    }
    // A write that failed at any point leaves the stream bad, which becomes exit status 1.
    return out.good() ? 0 : 1;
}
