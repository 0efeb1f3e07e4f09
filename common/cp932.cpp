/*
 * Converts between code page 932 bytes and Qt text through two lookup tables that are filled once,
 * from the iconv CP932 converter, on first use. Decoding walks the bytes once. It copies ASCII
 * runs in blocks and looks each double-byte pair up in the decode table. Encoding looks each
 * UTF-16 unit up in the encode table. Line splitting goes through LineCursor, and each line is
 * decoded or encoded on its own, so a double-byte pair never spans a line end.
 */
#include "common/cp932.h"

#include "common/linecursor.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <iconv.h>
#include <iterator>

namespace {

// Bytes that open a double-byte character; 0x80, 0xA0..0xDF and 0xFD..0xFF are not lead bytes.
inline bool isLeadByte(unsigned char c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Tables built once from glibc's CP932 converter: double-byte code -> UTF-16 and back.
struct Cp932Tables {
    char16_t decode[65536]; // 0 = not a character
    uint16_t encode[65536]; // 0 = no CP932 form; single bytes stored as 0x00nn
    Cp932Tables()
    {
        std::fill(std::begin(decode), std::end(decode), char16_t(0));
        std::fill(std::begin(encode), std::end(encode), uint16_t(0));
        // If the converter cannot be opened, the constructor returns here with both tables still
        // zero and the single-byte entries below never set. Every double-byte pair then decodes as
        // U+FFFD, and every character except U+0000 encodes as '?'.
        iconv_t cd = iconv_open("UTF-16LE", "CP932");
        if (cd == reinterpret_cast<iconv_t>(-1))
            return;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!isLeadByte(static_cast<unsigned char>(lead)))
                continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F)
                    continue;
                char in[2] = {char(lead), char(trail)};
                char* inp = in;
                size_t inleft = 2;
                char16_t outc[2];
                char* outp = reinterpret_cast<char*>(outc);
                size_t outleft = sizeof(outc);
                // Resetting the conversion state before each pair means every pair is converted
                // from the initial state.
                iconv(cd, nullptr, nullptr, nullptr, nullptr);
                size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
                // A pair is kept only when both of its bytes were consumed and exactly one UTF-16
                // unit came out. Pairs without a character, or whose result is a surrogate pair,
                // leave both entries at zero.
                if (r == static_cast<size_t>(-1) || inleft != 0 || sizeof(outc) - outleft != 2)
                    continue;
                const uint16_t code = uint16_t((lead << 8) | trail);
                decode[code] = outc[0];
                // The first (lowest) code wins for characters with several codes (NEC/IBM duplicates).
                if (encode[outc[0]] == 0)
                    encode[outc[0]] = code;
            }
        }
        iconv_close(cd);
        // Single-byte forms are set after the loop: U+0000..U+007F map to themselves and
        // U+FF61..U+FF9F to 0xA1..0xDF. For example, byte 0xDF gives 0xFF61 + 0x3E = U+FF9F.
        for (int c = 0; c < 0x80; ++c)
            encode[c] = uint16_t(c);
        for (int c = 0xA1; c <= 0xDF; ++c)
            encode[0xFF61 + (c - 0xA1)] = uint16_t(c);
    }
};

const Cp932Tables& tables()
{
    // A function-local static is initialised once, even when the first calls come from several
    // threads at the same time.
    static const Cp932Tables* t = new Cp932Tables; // built once, kept for the process
    return *t;
}

} // namespace

namespace {

// Decodes into o, which has room for `size` characters; returns how many were written.
qsizetype decodeInto(const char* data, qsizetype size, QChar* o)
{
    // Each input byte yields at most one character, so room for `size` characters always suffices;
    // a double-byte pair yields one character for two bytes.
    qsizetype n = 0;
    const Cp932Tables& t = tables();
    qsizetype i = 0;
    while (i < size) {
        unsigned char c = static_cast<unsigned char>(data[i]);
        if (c < 0x80) {
            // Runs of ASCII, most of every line, go sixteen or eight bytes at a time; inside
            // Japanese text they are not tried.
#ifdef __SSE2__
            while (size - i >= 16) {
                const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
                // The mask is nonzero when any of the 16 bytes has its top bit set; that block is
                // then left to the narrower loops below.
                if (_mm_movemask_epi8(bytes) != 0)
                    break;
                const __m128i zero = _mm_setzero_si128();
                // Interleaving with zero widens each byte into a 16-bit unit, which is the layout
                // of QChar, so each store writes eight characters.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o + n), _mm_unpacklo_epi8(bytes, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(o + n + 8), _mm_unpackhi_epi8(bytes, zero));
                n += 16;
                i += 16;
            }
#endif
            while (size - i >= 8) {
                uint64_t word;
                std::memcpy(&word, data + i, 8);
                // The same top-bit test applied to eight bytes at once.
                if (word & 0x8080808080808080u)
                    break;
                for (int k = 0; k < 8; ++k)
                    o[n + k] = QChar(char16_t(static_cast<unsigned char>(data[i + k])));
                n += 8;
                i += 8;
            }
            // Then one at a time up to the next other byte.
            while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
                o[n++] = QChar(char16_t(static_cast<unsigned char>(data[i++])));
            // The ASCII run reached the end of the input.
            if (i >= size)
                break;
            c = static_cast<unsigned char>(data[i]);
        }
        // Checked first because 0xA1..0xDF are single bytes. For example, 0xB1 gives U+FF61 + 0x10
        // = U+FF71.
        if (c >= 0xA1 && c <= 0xDF) { // half-width katakana
            o[n++] = QChar(char16_t(0xFF61 + (c - 0xA1)));
            ++i;
        } else if (isLeadByte(c) && i + 1 < size) {
            // A lead byte that is the last byte of the input never gets here; it falls to the
            // final branch and becomes U+FFFD.
            const char16_t u = t.decode[(c << 8) | static_cast<unsigned char>(data[i + 1])];
            if (u != 0) {
                o[n++] = QChar(u);
                i += 2;
            } else {
                // An unknown pair consumes only its lead byte, so the trail byte is read again on
                // its own. An ASCII trail such as 0x41 still comes out as 'A'.
                o[n++] = QChar(char16_t(0xFFFD));
                ++i;
            }
        } else {
            // Covers 0x80, 0xA0 and 0xFD..0xFF, as well as a lead byte at the end of the input.
            o[n++] = QChar(char16_t(0xFFFD));
            ++i;
        }
    }
    return n;
}

} // namespace

QString Cp932ToText(const char* data, qsizetype size)
{
    QString out;
    if (size <= 0)
        return out;
    // Sized to the byte count, the most characters the bytes can give, then cut to the number
    // actually written.
    out.resize(size);
    out.truncate(decodeInto(data, size, out.data()));
    return out;
}

QStringView Cp932ToText(const char* data, qsizetype size, QString* buffer)
{
    if (size <= 0)
        return {};
    // A buffer that must grow gets at least 256 characters, so the short lines that usually follow
    // reuse it without another allocation.
    if (buffer->size() < size)
        buffer->resize(std::max(size, qsizetype(256)));
    QChar* out = buffer->data();
    return QStringView(out, decodeInto(data, size, out));
}

QString Cp932ToText(const QByteArray& bytes)
{
    return Cp932ToText(bytes.constData(), bytes.size());
}

QByteArray TextToCp932(const QString& text)
{
    QByteArray out;
    // Two bytes per character is the most a character can take here, so this one reservation
    // covers the whole output.
    out.reserve(text.size() * 2);
    const Cp932Tables& t = tables();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // A valid surrogate pair becomes a single '?' and both of its units are skipped; a lone
        // surrogate goes on to the table lookup.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            out.append('?'); // outside the BMP: never in CP932
            ++i;
            continue;
        }
        // U+0000 is handled on its own because its table entry is 0, the same value that marks a
        // character with no CP932 form.
        const uint16_t code = (u == 0) ? 0 : t.encode[u];
        if (u == 0)
            out.append('\0');
        else if (code == 0)
            out.append('?');
        else if (code < 0x100)
            out.append(char(code));
        else {
            // Lead byte first: code 0x82A0 is written as 0x82 and then 0xA0.
            out.append(char(code >> 8));
            out.append(char(code & 0xFF));
        }
    }
    return out;
}

int Cp932ByteLength(const QString& text)
{
    int n = 0;
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        // Counts by character ranges alone, without the tables. For example, "ｱA漢" gives 1 + 1 + 2
        // = 4.
        n += (u < 0x80 || (u >= 0xFF61 && u <= 0xFF9F)) ? 1 : 2;
    }
    return n;
}

QVector<QByteArray> SplitLines(const QByteArray& bytes)
{
    QVector<QByteArray> lines;
    LineCursor cursor(bytes);
    QByteArrayView line;
    // Each line is copied out because the cursor's views point into `bytes`.
    while (cursor.next(&line))
        lines.append(line.toByteArray());
    return lines;
}

QStringList DecodeLines(const QByteArray& bytes)
{
    QStringList out;
    const auto lines = SplitLines(bytes);
    out.reserve(lines.size());
    // Each line is decoded separately, so a bad byte at a line's end cannot swallow the first byte
    // of the next line.
    for (const QByteArray& l : lines)
        out.append(Cp932ToText(l));
    return out;
}

QByteArray EncodeLines(const QStringList& lines)
{
    QByteArray out;
    for (const QString& l : lines) {
        out.append(TextToCp932(l));
        // Every line gets CR LF, the last line included; an empty list gives empty bytes.
        out.append("\r\n");
    }
    return out;
}
