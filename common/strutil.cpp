/*
 * Parses and converts numbers in the manner of the classic Val, CDbl, CInt and CLng. It also
 * converts between full-width and half-width characters, takes 1-based substrings and trims
 * blanks. Conversions that cannot give a value raise run-time errors through RaiseError: 6 for
 * overflow and 13 for text that is not a number. The kana and punctuation tables are shared by
 * StrNarrow and StrWide, which map in opposite directions.
 */
#include "common/strutil.h"

#include "common/errors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Half-width space, tab and the ideographic space U+3000; these are trimmed only by IsNumeric.
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.unicode() == 0x3000;
}

} // namespace

// After trimming, accepts an optional sign, digits with at most one point and at least one digit,
// and an optional exponent with at least one digit. Nothing else may remain: "-1.5e3" and ".5"
// pass, while "1e", "1.2.3" and "1,000" fail.
bool IsNumeric(const QString& text)
{
    qsizetype i = 0, n = text.size();
    while (i < n && isBlank(text.at(i)))
        ++i;
    while (n > i && isBlank(text.at(n - 1)))
        --n;
    // Empty or all-blank text is not numeric.
    if (i >= n)
        return false;
    if (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))
        ++i;
    int digits = 0;
    bool point = false;
    while (i < n) {
        QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            ++digits;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            break;
        ++i;
    }
    if (digits == 0)
        return false;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        int expDigits = 0;
        while (i < n && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9')) {
            ++expDigits;
            ++i;
        }
        if (expDigits == 0)
            return false;
    }
    return i == n;
}

// Reads the longest leading number and returns 0 when it holds no digit. For example, "1 2.5x"
// collects "12.5" and gives 12.5. Only spaces and tabs are skipped, not U+3000.
double Val(const QString& text)
{
    // Blanks anywhere in the number are skipped, as the classic Val does.
    QByteArray digits;
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skip = [&] {
        while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
            ++i;
    };
    skip();
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        digits.append(char(text.at(i).unicode()));
        ++i;
    }
    bool point = false, any = false;
    for (;;) {
        skip();
        if (i >= n)
            break;
        QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits.append(char(c.unicode()));
            any = true;
        } else if (c == QLatin1Char('.') && !point) {
            digits.append('.');
            point = true;
        } else
            break;
        ++i;
    }
    if (!any)
        return 0.0;
    // A D exponent is passed on as e. An exponent letter without digits is ignored, so "3e" gives
    // 3.
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E') || text.at(i) == QLatin1Char('d')
                  || text.at(i) == QLatin1Char('D'))) {
        QByteArray exp = "e";
        qsizetype j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('+') || text.at(j) == QLatin1Char('-')))
            exp.append(char(text.at(j++).unicode()));
        bool expDigits = false;
        while (j < n && text.at(j) >= QLatin1Char('0') && text.at(j) <= QLatin1Char('9')) {
            exp.append(char(text.at(j++).unicode()));
            expDigits = true;
        }
        if (expDigits)
            digits.append(exp);
    }
    bool ok = false;
    double v = digits.toDouble(&ok);
    // If the collected text does not convert, the result is 0 rather than an error.
    return ok ? v : 0.0;
}

int CLng(double value)
{
    if (!std::isfinite(value))
        RaiseError(ErrOverflow);
    // The value is rounded by NearestEven before the range check, so a value just past a limit can
    // still pass when it rounds inside.
    const double r = NearestEven(value);
    if (r < double(std::numeric_limits<int>::min()) || r > double(std::numeric_limits<int>::max()))
        RaiseError(ErrOverflow);
    return static_cast<int>(r);
}

int CInt(double value)
{
    if (!std::isfinite(value))
        RaiseError(ErrOverflow);
    const double r = NearestEven(value);
    // The 16-bit range: 40000 raises error 6.
    if (r < -32768.0 || r > 32767.0)
        RaiseError(ErrOverflow);
    return static_cast<int>(r);
}

double CDbl(const QString& text)
{
    double value;
    if (PlainNumber(text, &value))
        return value;
    if (!IsNumeric(text))
        RaiseError(ErrTypeMismatch);
    return text.trimmed().toDouble();
}

// Accepts only digits with an optional point, where the point has at least one digit before it and
// at least one after it. Spaces around the number are allowed, but a sign or an exponent is not.
// For example, "12.50" gives 1250 / 1e2 = 12.5, while "1.", ".5" and "-1" return false.
bool PlainNumber(QStringView text, double* value)
{
    // At most 15 digits: the digits as an integer and the power of ten are both exact doubles,
    // so one division gives the correctly rounded value, as the text-to-number conversion does.
    static constexpr double kPowerOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype b = 0, e = text.size();
    while (b < e && text[b] == QLatin1Char(' '))
        ++b;
    while (e > b && text[e - 1] == QLatin1Char(' '))
        --e;
    qint64 digits = 0;
    int count = 0, decimals = 0;
    bool point = false;
    for (qsizetype i = b; i < e; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9') {
            if (++count > 15)
                return false;
            digits = digits * 10 + (c - u'0');
            // Counts only the digits after the point.
            decimals += point;
        } else if (c == u'.' && !point && count > 0) {
            point = true;
        } else {
            return false;
        }
    }
    if (count == 0 || (point && decimals == 0))
        return false;
    *value = double(digits) / kPowerOfTen[decimals];
    return true;
}

qsizetype FindText(QStringView text, QStringView part)
{
    const qsizetype n = part.size();
    if (n == 0)
        return text.indexOf(part);
    // When part is longer than text, last is negative and the loop returns -1 at once.
    const qsizetype last = text.size() - n;
    // The first character by the library's vector search, the rest compared where it is.
    for (qsizetype from = 0; from <= last;) {
        // For example, finding "ab" in "xaab": 'a' is found at 1 but the next character fails, so
        // the search resumes at 2 and matches there.
        const qsizetype i = text.indexOf(part[0], from);
        // A first character found too close to the end cannot start a whole match.
        if (i < 0 || i > last)
            return -1;
        if (std::equal(part.utf16() + 1, part.utf16() + n, text.utf16() + i + 1))
            return i;
        from = i + 1;
    }
    return -1;
}

namespace {

// Full-width katakana in the order of the half-width block U+FF66..U+FF9D.
const char16_t kHalfKanaToFull[] = {
    0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5, 0x30E7, 0x30C3, // ｦｧｨｩｪｫｬｭｮｯ
    0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, // ｰｱｲｳｴｵｶｷｸｹ
    0x30B3, 0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, // ｺｻｼｽｾｿﾀﾁﾂﾃ
    0x30C8, 0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, // ﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍ
    0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4, 0x30E6, 0x30E8, 0x30E9, // ﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗ
    0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3,                                 // ﾘﾙﾚﾛﾜﾝ
};

// Pairs half-width punctuation and sound marks with their full-width forms; StrNarrow looks pairs
// up by the full-width form and StrWide by the half-width form.
struct Punct {
    char16_t half;
    char16_t full;
};
const Punct kPunct[] = {
    {0xFF61, 0x3002}, {0xFF62, 0x300C}, {0xFF63, 0x300D}, {0xFF64, 0x3001}, {0xFF65, 0x30FB},
    {0xFF9E, 0x309B}, {0xFF9F, 0x309C},
};

// Tests by code ranges whether a following sound mark may join this base; a voiced form is the
// base + 1.
bool canVoice(char16_t full) // カ..ト, ハ..ホ, ウ
{
    return (full >= 0x30AB && full <= 0x30C8) || (full >= 0x30CF && full <= 0x30DB) || full == 0x30A6;
}

} // namespace

QString StrNarrow(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        // Full-width ASCII moves by a fixed offset: '１' U+FF11 becomes 0x31.
        if (u >= 0xFF01 && u <= 0xFF5E) {
            out.append(QChar(char16_t(u - 0xFF01 + 0x21)));
            continue;
        }
        if (u == 0x3000) {
            out.append(QLatin1Char(' '));
            continue;
        }
        if (u == 0xFFE5) { out.append(QLatin1Char('\\')); continue; }
        if (u == 0xFFE3) { out.append(QLatin1Char('~')); continue; }
        if (u == 0x2019) { out.append(QLatin1Char('\'')); continue; }
        if (u == 0x201D) { out.append(QLatin1Char('"')); continue; }
        bool done = false;
        for (const Punct& p : kPunct)
            if (p.full == u) {
                out.append(QChar(p.half));
                done = true;
                break;
            }
        if (done)
            continue;
        if (u >= 0x30A1 && u <= 0x30FC) {
            // plain kana
            for (int k = 0; k < int(std::size(kHalfKanaToFull)); ++k)
                if (kHalfKanaToFull[k] == u) {
                    out.append(QChar(char16_t(0xFF66 + k)));
                    done = true;
                    break;
                }
            if (done)
                continue;
            // voiced and semi-voiced kana: base + mark
            if (u == 0x30F4) { // ヴ
                out.append(QChar(char16_t(0xFF73)));
                out.append(QChar(char16_t(0xFF9E)));
                continue;
            }
            for (int k = 0; k < int(std::size(kHalfKanaToFull)); ++k) {
                const char16_t base = kHalfKanaToFull[k];
                if (!canVoice(base) || base == 0x30A6)
                    continue;
                // A voiced kana is its base + 1, for example ガ 0x30AC = カ 0x30AB + 1, giving ｶ
                // followed by U+FF9E. A semi-voiced kana of the ハ row is its base + 2, so パ gives
                // ﾊ followed by U+FF9F.
                if (u == base + 1) {
                    out.append(QChar(char16_t(0xFF66 + k)));
                    out.append(QChar(char16_t(0xFF9E)));
                    done = true;
                    break;
                }
                if (base >= 0x30CF && base <= 0x30DB && u == base + 2) {
                    out.append(QChar(char16_t(0xFF66 + k)));
                    out.append(QChar(char16_t(0xFF9F)));
                    done = true;
                    break;
                }
            }
            if (done)
                continue;
        }
        // A character with no rule is kept as it is.
        out.append(ch);
    }
    return out;
}

QString StrWide(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // Space, backslash and tilde are handled before the general offset, which would map them
        // elsewhere. The yen and macron forms used here round-trip through StrNarrow.
        if (u == ' ') { out.append(QChar(char16_t(0x3000))); continue; }
        if (u == '\\') { out.append(QChar(char16_t(0xFFE5))); continue; }
        if (u == '~') { out.append(QChar(char16_t(0xFFE3))); continue; }
        if (u >= 0x21 && u <= 0x7E) {
            out.append(QChar(char16_t(u - 0x21 + 0xFF01)));
            continue;
        }
        if (u >= 0xFF66 && u <= 0xFF9D) {
            char16_t full = kHalfKanaToFull[u - 0xFF66];
            const char16_t next = (i + 1 < text.size()) ? text.at(i + 1).unicode() : 0;
            // A following sound mark is merged into the kana and then skipped, so ｶﾞ gives the
            // single character ガ.
            if (next == 0xFF9E && canVoice(full)) {
                // ｳ plus the voiced mark gives ヴ 0x30F4, because ウ + 1 is a different character.
                full = (full == 0x30A6) ? char16_t(0x30F4) : char16_t(full + 1);
                ++i;
            } else if (next == 0xFF9F && full >= 0x30CF && full <= 0x30DB) {
                full = char16_t(full + 2);
                ++i;
            }
            out.append(QChar(full));
            continue;
        }
        bool done = false;
        // Half-width punctuation U+FF61..U+FF65 and a sound mark standing alone are converted
        // through kPunct.
        for (const Punct& p : kPunct)
            if (p.half == u) {
                out.append(QChar(p.full));
                done = true;
                break;
            }
        if (!done)
            out.append(QChar(u));
    }
    return out;
}

QString Mid(const QString& text, int start, int length)
{
    return MidView(text, start, length).toString();
}

// Start is 1-based and clamped up to 1, a start past the end gives an empty view, and a negative
// or too long length gives the rest. For example, ("abcdef", 5, 4) gives "ef".
QStringView MidView(QStringView text, int start, int length)
{
    if (start < 1)
        start = 1;
    const qsizetype from = start - 1;
    if (from >= text.size())
        return {};
    if (length < 0 || length > text.size() - from)
        return text.sliced(from);
    return text.sliced(from, length);
}

QString Left(const QString& text, int length)
{
    // A length of zero or less gives an empty string; QString::left returns the whole text when
    // the length exceeds it.
    return length <= 0 ? QString() : text.left(length);
}

QString Right(const QString& text, int length)
{
    return length <= 0 ? QString() : text.right(length);
}

namespace {

bool halfBlank(QChar c)
{
    // Only U+0020 counts as blank here, so tabs and U+3000 are kept by TrimBlanks.
    return c == QLatin1Char(' ');
}

bool halfBlank(char c)
{
    return c == ' ';
}

template <class View>
View trimBlanksOf(View s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && halfBlank(s[b]))
        ++b;
    while (e > b && halfBlank(s[e - 1]))
        --e;
    return s.sliced(b, e - b);
}

} // namespace

QStringView TrimBlanks(QStringView text)
{
    return trimBlanksOf(text);
}

QString TrimBlanks(const QString& text)
{
    // The trimmed view is copied into a new string.
    return trimBlanksOf(QStringView(text)).toString();
}

QByteArrayView TrimBlanks(QByteArrayView bytes)
{
    return trimBlanksOf(bytes);
}
