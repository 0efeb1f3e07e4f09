/*
 * Turns page bytes into text with two decoders that never fail. UTF-8 is decoded directly, while
 * EUC-JP is rewritten pair by pair into code page 932 and handed to Cp932ToText in runs.
 */
#include "net/webtext.h"

#include "common/cp932.h"
#include "common/strutil.h"

QString Utf8ToText(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out;
    out.reserve(n);
    qsizetype i = 0;
    if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        i = 3;
    auto cont = [&](qsizetype k) { return k < n && (b[k] & 0xC0) == 0x80; };
    while (i < n) {
        const unsigned char c = b[i];
        if (c < 0x80) {
            out.append(QChar(char16_t(c)));
            ++i;
        } else if (c >= 0xC2 && c <= 0xDF && cont(i + 1)) {
            out.append(QChar(char16_t(((c & 0x1F) << 6) | (b[i + 1] & 0x3F))));
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF && cont(i + 1) && cont(i + 2)) {
            // E3 81 82 gives (0x3 << 12) | (0x01 << 6) | 0x02 = 0x3042. Three bytes never exceed
            // 0xFFFF, so one QChar holds the result.
            out.append(QChar(char16_t(((c & 0x0F) << 12) | ((b[i + 1] & 0x3F) << 6) | (b[i + 2] & 0x3F))));
            i += 3;
        } else {
            ++i; // dropped
        }
    }
    return out;
}

QString EucToText(const QByteArray& bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out;
    out.reserve(n);
    // Runs of code page 932 bytes are decoded together; half-width katakana are widened alone.
    QByteArray sjis;
    sjis.reserve(n);
    auto flush = [&] {
        if (!sjis.isEmpty()) {
            out.append(Cp932ToText(sjis));
            sjis.clear();
        }
    };
    qsizetype i = 0;
    while (i < n) {
        const unsigned char c = b[i];
        if (i + 1 >= n) {
            sjis.append(char(c)); // a lone last byte stands for itself
            ++i;
        } else if (c < 0x80) {
            sjis.append(char(c));
            ++i;
        } else if (c == 0x8E) {
            flush();
            // Code page 932 writes a half-width katakana as the single byte that follows 0x8E in
            // EUC-JP, so that byte alone is decoded.
            const QString half = Cp932ToText(reinterpret_cast<const char*>(b + i + 1), 1);
            out.append(StrWide(half));
            i += 2;
        } else {
            const int j1 = c & 0x7F;
            const int j2 = b[i + 1] & 0x7F;
            // Bytes B0 A1 give j1 0x30 and j2 0x21, so s1 = 15/2 + 0x81 = 0x88. Because j1 is
            // even, s2 = 0x21 + 0x7D = 0x9E, which is past 0x7E and is raised to 0x9F, giving 88
            // 9F.
            int s1 = (j1 - 0x21) / 2 + 0x81; // truncating division, as the classic mapping does
            if (s1 >= 0xA0)
                s1 += 0x40;
            int s2 = (j1 % 2 == 1) ? j2 + 0x1F : j2 + 0x7D;
            if (s2 > 0x7E)
                ++s2;
            if (s1 < 0 || s1 > 0xFF || s2 > 0xFF) {
                flush();
                out.append(QChar(char16_t(0xFFFD)));
            } else {
                sjis.append(char(s1));
                sjis.append(char(s2));
            }
            i += 2;
        }
    }
    flush();
    return out;
}
