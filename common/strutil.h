#pragma once
// Small text and number helpers shared by every reader and figure.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cmath>

// True when the text is a number: an optional sign, digits with at most one decimal point,
// an optional exponent, blanks around allowed. Empty or blank text is not a number.
bool IsNumeric(const QString& text);

// The leading number of a text, 0 when it does not start with one (blanks are skipped).
double Val(const QString& text);

// The nearest integer as a double, halves to the even one (nearbyint in the default rounding
// mode), inline: the figures round thousands of times per race and the library call costs more
// than the rounding. Adding and removing 2^52 leaves no fraction below that; anything larger is
// whole already.
inline double NearestEven(double value)
{
    constexpr double kWhole = 4503599627370496.0; // 2^52
    const double magnitude = std::fabs(value);
    if (!(magnitude < kWhole))
        return value; // whole, infinite or not a number
    return std::copysign((magnitude + kWhole) - kWhole, value);
}

// Nearest integer, halves to the even integer.
inline qint64 RoundHalfEven(double value)
{
    return static_cast<qint64>(NearestEven(value));
}

// Rounds to an integer (halves to even) and checks the 32-bit range (error 6 otherwise).
int CLng(double value);
// Same for the 16-bit range.
int CInt(double value);
// Converts a numeric text to a number; error 13 when it is not numeric.
double CDbl(const QString& text);
// A plain decimal between half-width blanks ("  6.78", "1230", "06"): true with the very
// double CDbl gives. False for any other text, which IsNumeric and CDbl then decide (signs,
// exponents, tabs, more than 15 digits, "5." or ".5"). Readers try it first: no allocation.
bool PlainNumber(QStringView text, double* value);

// QStringView::indexOf(part) for the short lines of the official files: the same place, without
// the set-up of a general search.
qsizetype FindText(QStringView text, QStringView part);

// Full-width to half-width (digits, Latin letters, signs, katakana, blank) and back.
QString StrNarrow(const QString& text);
QString StrWide(const QString& text);

// 1-based substring in decoded characters that never fails: start past the end gives "",
// a length past the end is cut.
QString Mid(const QString& text, int start, int length = -1);
QStringView MidView(QStringView text, int start, int length = -1);
QString Left(const QString& text, int length);
QString Right(const QString& text, int length);

// Without the half-width blanks around it: the official files pad with them, while a
// full-width blank is part of the text.
QStringView TrimBlanks(QStringView text);
QString TrimBlanks(const QString& text);
// CP932 bytes: a blank byte is never the second byte of a character, so trimming the bytes
// trims the characters.
QByteArrayView TrimBlanks(QByteArrayView bytes);

// A cheap hash for short texts such as registration numbers (std::unordered_map keys): the
// general string hash costs more than the lookups it serves there.
struct ShortTextHash {
    size_t operator()(const QString& text) const noexcept
    {
        size_t h = 1469598103934665603ull;
        for (const QChar c : text)
            h = (h ^ c.unicode()) * 1099511628211ull;
        return h;
    }
};
