/*
 * Unit tests for the shared formatting, number-reading, rounding, text-width and CP932 helpers.
 * Case tables pin down Format patterns, dates and error numbers. Seeded random texts check that
 * each fast path (CDbl on plain decimals, NearestEven, PlainNumber, the long-text CP932 decoder)
 * agrees bit for bit with a reference conversion. Every generator has a fixed seed, so a failing
 * case comes back with the same input on every run.
 */
#include "common/cp932.h"
#include "common/errors.h"
#include "common/format.h"
#include "common/strutil.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

// '#' prints nothing for zero. '0' pads to its width but never cuts a longer number, so 123 with
// "00" is "123". Rounding is half away from zero on the decimal value, so 0.125 gives 0.13.
// Infinity prints as "Infinity" whatever the pattern.
TEST(Format, NumberPatterns)
{
    struct Case {
        double value;
        const char* pattern;
        const char* expected;
    } cases[] = {
        {0.0, "#", ""},
        {0.0, "##", ""},
        {7.0, "#", "7"},
        {-3.0, "#", "-3"},
        {5.0, "00", "05"},
        {12.0, "00", "12"},
        {123.0, "00", "123"},
        {5.0, "000", "005"},
        {6.4567, "0.00", "6.46"},
        {0.125, "0.00", "0.13"},   // half away from zero on the decimal value
        {2.675, "0.00", "2.68"},
        {-0.004, "0.00", "0.00"},  // no minus sign on a value that prints as zero
        {-1.25, "0.0", "-1.3"},
        {3.0, "##0.00", "3.00"},
        {0.5, "##0.00", "0.50"},
        {100.0, "##0.00", "100.00"},
        {0.0, "#0.00", "0.00"},
        {12.34, "###0.0", "12.3"},
        {1234567.0, "#,##0", "1,234,567"},
        {999.0, "#,##0", "999"},
        {0.0, "0.", "0."},
        {9.99, "0.0", "10.0"},
        {7.0, "#  ", "7  "},
        {1.0, "0.0000", "1.0000"},
        {2.5, "0", "3"},
        {1.0 / 0.0, "0.00", "Infinity"},
    };
    // The streamed value and pattern name the failing row.
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.value, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.expected))
            << c.value << " " << c.pattern;
}

// FormatText right-aligns into as many places as there are '@' and never cuts a longer text.
// Format with a number keeps the literal characters around the field. In date patterns "mm" is the
// month and "nn" the minutes.
TEST(Format, TextAndDates)
{
    EXPECT_EQ(FormatText(QStringLiteral("ab"), QStringLiteral("@@@@")), QStringLiteral("  ab"));
    EXPECT_EQ(FormatText(QStringLiteral("abcdef"), QStringLiteral("@@")), QStringLiteral("abcdef"));
    EXPECT_EQ(Format(3, QStringLiteral("(@@)")), QStringLiteral("( 3)")); // literals kept around the field
    EXPECT_EQ(Format(12, QStringLiteral("(@@)")), QStringLiteral("(12)"));
    EXPECT_EQ(Format(123, QStringLiteral("(@@)")), QStringLiteral("(123)"));
    const QDateTime dt(QDate(2024, 1, 6), QTime(17, 5, 9));
    EXPECT_EQ(FormatDate(dt.date(), QStringLiteral("yymmdd")), QStringLiteral("240106"));
    EXPECT_EQ(FormatDate(dt.date(), QStringLiteral("yyyymmdd")), QStringLiteral("20240106"));
    EXPECT_EQ(FormatDate(dt.date(), QStringLiteral("yyyymm")), QStringLiteral("202401"));
    EXPECT_EQ(FormatDate(dt.date(), QStringLiteral("yyyy/mm/dd")), QStringLiteral("2024/01/06"));
    EXPECT_EQ(FormatDateTime(dt, QStringLiteral("hh:nn")), QStringLiteral("17:05"));
    EXPECT_EQ(FormatDateTime(dt, QStringLiteral("hh:nn:ss")), QStringLiteral("17:05:09"));
}

// IsNumeric allows blanks around the text, a sign and an exponent, but rejects empty or blank-only
// text. Val reads the leading number, skips blanks inside it ("1 2" gives 12) and gives 0 when
// there is none. RoundHalfEven sends exact halves to the even integer: 2.5 gives 2, 3.5 gives 4
// and -2.5 gives -2.
TEST(Numbers, NumericTextAndVal)
{
    EXPECT_TRUE(IsNumeric(QStringLiteral(" 12.5 ")));
    EXPECT_TRUE(IsNumeric(QStringLiteral("-3")));
    EXPECT_TRUE(IsNumeric(QStringLiteral("1e3")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("  ")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("1.2.3")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("12a")));
    EXPECT_FALSE(IsNumeric(QStringLiteral("K .")));
    EXPECT_DOUBLE_EQ(Val(QStringLiteral(" 6.5abc")), 6.5);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("1 2")), 12.0);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("abc")), 0.0);
    EXPECT_DOUBLE_EQ(Val(QStringLiteral("-.5")), -0.5);
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_EQ(RoundHalfEven(-2.5), -2);
    EXPECT_EQ(RoundHalfEven(2.51), 3);
    // 40000 is outside what CInt accepts, so it throws instead of wrapping.
    EXPECT_THROW(CInt(40000.0), QvError);
    EXPECT_THROW(CDbl(QStringLiteral("x")), QvError);
    // 13 is the number ErrTypeMismatch carries, as the "(Error code:13)" message test in
    // test_primitives shows.
    try {
        CDbl(QStringLiteral("x"));
    } catch (const QvError& e) {
        EXPECT_EQ(e.number(), 13);
    }
}

// Plain decimals take a short way: it must give the very bits of the general conversion.
TEST(Numbers, CDblSameBitsAsTheGeneralConversion)
{
    // The fixed texts cover negative zero, a bare leading or trailing point, a tab and an
    // ideographic blank around the number, 15- and 16-digit integers, a tiny fraction, an exponent
    // and a long run of leading zeros.
    const QStringList fixed = {QStringLiteral("6.78"), QStringLiteral(" 0.1 "), QStringLiteral("-0"), QStringLiteral("-0.0"),
                               QStringLiteral("+5."), QStringLiteral(".5"), QStringLiteral("　12.25\t"), QStringLiteral("999999999999999"),
                               QStringLiteral("9999999999999999"), QStringLiteral("0.000000000000001"), QStringLiteral("1e3"),
                               QStringLiteral("00000000000000000001.5"), QStringLiteral("123456789.123456")};
    QStringList cases = fixed;
    // A fixed seed and a multiply-add step on 64 bits. The top bits of the state serve as each
    // draw.
    uint64_t s = 12345;
    auto next = [&] { s = s * 6364136223846793005ull + 1442695040888963407ull; return unsigned(s >> 33); };
    for (int i = 0; i < 20000; ++i) {
        QString t;
        if (next() % 4 == 0)
            t += QLatin1Char(' ');
        if (next() % 5 == 0)
            t += QLatin1Char('-');
        // Each text has 1 to 17 digits. point runs from 0 to len+1 while k only reaches len-1.
        // Point 0 gives a leading "." and point len or len+1 gives no point at all, so with len 3,
        // point 0 yields ".123"-style text and point 3 or 4 yields plain "123".
        const int len = 1 + int(next() % 17);
        const int point = int(next() % (len + 2));
        for (int k = 0; k < len; ++k) {
            if (k == point)
                t += QLatin1Char('.');
            t += QChar(u'0' + next() % 10);
        }
        cases << t;
    }
    for (const QString& c : cases) {
        // The generator only makes texts IsNumeric accepts, so a failure here means the generator
        // or IsNumeric changed, not CDbl.
        ASSERT_TRUE(IsNumeric(c)) << c.toStdString();
        const double general = c.trimmed().toDouble();
        const double fast = CDbl(c);
        // signbit is checked on its own because EXPECT_EQ treats -0.0 and 0.0 as equal.
        EXPECT_EQ(std::signbit(general), std::signbit(fast)) << c.toStdString();
        EXPECT_EQ(general, fast) << c.toStdString();
    }
}

// NearestEven must equal std::nearbyint in the default rounding mode. The cases include signed
// zeros, the largest double just below one half, values at and above 2^52 where every double is
// already whole, the bounds of a 16-bit integer plus one half, infinities and NaN.
TEST(Numbers, NearestEvenIsNearbyint)
{
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -0.5, -1.5, -2.5, 0.49999999999999994, 1e15 + 0.5, 4503599627370495.5,
                                  4503599627370496.0, -4503599627370497.0, 1e300, -1e-300, 32767.5, -32768.5,
                                  std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    uint64_t s = 99;
    for (int i = 0; i < 20000; ++i) {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        const double scale = std::ldexp(1.0, int(s >> 58) - 8); // 2^-8 .. 2^55
        // s >> 11 keeps 53 bits. Subtracting 2^52 and dividing by 2^52 gives a value in [-1, 1),
        // which is then scaled.
        values.push_back((double(int64_t(s >> 11) - (int64_t(1) << 52)) / double(int64_t(1) << 52)) * scale);
        // Each random value is followed by the exact half between two integers, the one case where
        // the rounding direction matters.
        values.push_back(std::floor(values.back()) + 0.5);
    }
    for (const double v : values) {
        const double want = std::nearbyint(v);
        const double got = NearestEven(v);
        EXPECT_EQ(want, got) << v;
        EXPECT_EQ(std::signbit(want), std::signbit(got)) << v;
    }
    EXPECT_TRUE(std::isnan(NearestEven(std::numeric_limits<double>::quiet_NaN())));
}

// PlainNumber stands in for IsNumeric and CDbl wherever it says yes: every text of a small
// alphabet up to six characters, and long random ones, give the same answer bit for bit.
TEST(Numbers, PlainNumberIsCDblWhereItAnswers)
{
    // The helper checks only texts that PlainNumber accepts. Each of those must also pass
    // IsNumeric and give exactly CDbl's bits; memcmp tells -0.0 from 0.0. It counts accepted texts
    // so the test can require enough answers.
    auto same = [](const QString& text, int* answered) {
        double plain = 0;
        if (!PlainNumber(text, &plain))
            return;
        ++*answered;
        ASSERT_TRUE(IsNumeric(text)) << text.toStdString();
        const double cdbl = CDbl(text);
        ASSERT_EQ(std::memcmp(&plain, &cdbl, sizeof plain), 0) << text.toStdString();
    };
    int answered = 0;
    // Nine characters with lengths up to six give 9 + 81 + 729 + 6561 + 59049 + 531441 = 597870
    // texts, every one of them checked.
    const QString alphabet = QStringLiteral(" 0159.-e\t");
    QStringList texts{QString()};
    for (int length = 1; length <= 6; ++length) {
        QStringList longer;
        // texts keeps every shorter length too, so only the texts one character shorter are
        // extended.
        for (const QString& t : std::as_const(texts))
            if (t.size() == length - 1)
                for (QChar c : alphabet)
                    longer << t + c;
        for (const QString& t : std::as_const(longer))
            same(t, &answered);
        texts += longer;
    }
    std::mt19937 random(7);
    for (int i = 0; i < 200000; ++i) {
        QString t;
        const int digits = 1 + int(random() % 17);
        for (int d = 0; d < digits; ++d)
            t += QLatin1Char(char('0' + random() % 10));
        // Three draws in four insert a point at position 1 to digits. The point never leads and
        // may end the text.
        if (random() % 4)
            t.insert(1 + qsizetype(random() % quint32(digits)), QLatin1Char('.'));
        same(t, &answered);
    }
    // The count covers both the exhaustive texts and the random ones. The test fails if
    // PlainNumber declines too often, even when every answer it gives matches.
    EXPECT_GT(answered, 150000);

    // What the files hold is answered; anything unusual is left to IsNumeric and CDbl.
    struct Case {
        const char16_t* text;
        bool plain;
        double value;
    } cases[] = {
        {u"  6.78", true, 6.78}, {u"1230", true, 1230}, {u"06", true, 6}, {u" 0.00 ", true, 0},
        {u"999999999999999", true, 999999999999999.0}, {u"0.1", true, 0.1}, {u"-3", false, 0},
        {u"+3", false, 0}, {u"1e3", false, 0}, {u"5.", false, 0}, {u".5", false, 0}, {u"1.2.3", false, 0},
        {u"\t7", false, 0}, {u"　" u"7", false, 0}, {u"７", false, 0}, {u"K .", false, 0}, {u"", false, 0},
        {u"   ", false, 0}, {u"1234567890123456", false, 0}, {u"1 2", false, 0},
    };
    // Plain here means unsigned ASCII digits with at most one inner point and ASCII blanks around,
    // up to 15 digits. Signs, exponents, tabs, full-width characters, a leading or trailing point,
    // 16 digits and an inner blank are all declined.
    for (const Case& c : cases) {
        // value starts at -1 so that an answered case has to overwrite it.
        double value = -1;
        EXPECT_EQ(PlainNumber(QStringView(c.text), &value), c.plain) << QString::fromUtf16(c.text).toStdString();
        if (c.plain) {
            EXPECT_EQ(value, c.value) << QString::fromUtf16(c.text).toStdString();
        }
    }
}

// StrNarrow turns full-width digits, colon, blank and katakana into half-width and splits a voiced
// kana into its base plus a mark (ガ gives ｶﾞ). It leaves Ⅰ as it is. StrWide joins them again, and
// ヴ survives the round trip.
TEST(Text, NarrowAndWide)
{
    EXPECT_EQ(StrNarrow(QStringLiteral("１５：１７　ＧⅠ")), QStringLiteral("15:17 GⅠ"));
    EXPECT_EQ(StrNarrow(QStringLiteral("ガンバ　パ")), QStringLiteral("ｶﾞﾝﾊﾞ ﾊﾟ"));
    EXPECT_EQ(StrWide(QStringLiteral("ｶﾞﾝﾊﾞ ﾊﾟ12")), QStringLiteral("ガンバ　パ１２"));
    EXPECT_EQ(StrWide(StrNarrow(QStringLiteral("ヴォート"))), QStringLiteral("ヴォート"));
}

TEST(Cp932, DecodeEncodeAndLength)
{
    // 峰 竜太 in CP932 with the ideographic blank, a half-width kana and a ～.
    const QString text = QStringLiteral("峰　竜太ｱ～①－");
    // 15 bytes: the half-width kana takes one byte and each of the other seven characters takes
    // two.
    const QByteArray bytes = TextToCp932(text);
    EXPECT_EQ(Cp932ToText(bytes), text);
    EXPECT_EQ(Cp932ByteLength(text), 15);
    EXPECT_EQ(bytes.size(), 15);
    EXPECT_EQ(Cp932ToText(QByteArray("\x81\x7c", 2)), QString(QChar(0xFF0D)));
    // A lone lead byte at the end and an invalid pair decode to replacement characters.
    EXPECT_EQ(Cp932ToText(QByteArray("a\x81", 2)), QStringLiteral("a\uFFFD"));
    // A character CP932 cannot hold encodes as a single "?".
    EXPECT_EQ(TextToCp932(QStringLiteral("😀")), QByteArray("?"));
}

// Long texts decode as their characters one at a time do: ASCII runs of every length and
// place around double-byte characters, half-width kana, broken pairs and stray bytes; the
// buffer-reusing form gives the same text whatever its buffer held before.
TEST(Cp932, LongTextsDecodeAsTheirCharacters)
{
    const QList<QByteArray> pieces{"a", "0123456789", " ", "\r\n", QByteArray("\x95\x9f", 2) /* 払 */,
                                   QByteArray("\x81\x40", 2), QByteArray("\xb1", 1), QByteArray("\x81", 1),
                                   QByteArray("\x81\x0a", 2), QByteArray("\xff", 1), QByteArray("\x80", 1),
                                   QByteArray("\0", 1), QByteArray("\x7f", 1)};
    std::mt19937 random(11);
    QString reused;
    for (int i = 0; i < 5000; ++i) {
        QByteArray bytes;
        QString expected;
        bool loneLead = false; // a lone lead byte may pair with the next piece
        const int count = int(random() % 40);
        for (int k = 0; k < count; ++k) {
            const QByteArray& piece = pieces.at(qsizetype(random() % quint32(pieces.size())));
            // Only the "a" piece repeats, up to 39 times, to build ASCII runs of many lengths
            // around the other pieces.
            const int repeat = piece.size() == 1 && piece.at(0) == 'a' ? int(random() % 40) : 1;
            // After a lone lead byte the piece-by-piece expectation may fail, since the lead can
            // join the next piece's first byte. Only the stepwise check then holds.
            loneLead = loneLead || piece == QByteArray("\x81", 1);
            for (int r = 0; r < repeat; ++r) {
                bytes += piece;
                expected += Cp932ToText(piece); // short: one character at a time
            }
        }
        // A lone lead byte takes the next piece's first byte when that makes a character.
        const QString whole = Cp932ToText(bytes);
        QString stepwise;
        // Stepwise reference: at a lead byte with a byte after it, try the pair. If the pair
        // decodes to exactly one character, take both bytes; otherwise decode the one byte alone
        // and move on by one.
        for (qsizetype at = 0; at < bytes.size();) {
            const unsigned char c = static_cast<unsigned char>(bytes.at(at));
            const bool lead = (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
            const QString two = lead && at + 1 < bytes.size() ? Cp932ToText(bytes.mid(at, 2)) : QString();
            if (two.size() == 1) {
                stepwise += two;
                at += 2;
            } else {
                stepwise += Cp932ToText(bytes.mid(at, 1));
                at += 1;
            }
        }
        ASSERT_EQ(whole, stepwise) << i;
        if (!loneLead) {
            ASSERT_EQ(whole, expected) << i;
        }
        // reused keeps the text of the previous iteration, and none of it may show up in the
        // result.
        ASSERT_EQ(Cp932ToText(bytes.constData(), bytes.size(), &reused), whole) << i;
    }
}

TEST(Cp932, SplitLines)
{
    // The input gives a, b, c, an empty line and d. A final line end adds no empty line, so
    // "x\r\n" is one line.
    const auto lines = SplitLines(QByteArray("a\r\nb\nc\r\n\r\nd"));
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "a");
    EXPECT_EQ(lines[2], "c");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4], "d");
    EXPECT_EQ(SplitLines(QByteArray("x\r\n")).size(), 1);
}

TEST(Format, FloatTextReadsBack)
{
    // FloatText must read back as the same float. For 6.45f it gives the short text, not the
    // longer expansion a double would print.
    for (float f : {0.0f, 6.45f, 12.5f, 100.0f, 0.1f, 39.47f, -3.25f, 1e-7f, 123456.79f}) {
        const QString t = FloatText(f);
        EXPECT_EQ(t.toFloat(), f) << t.toStdString();
    }
    EXPECT_EQ(FloatText(6.45f), QStringLiteral("6.45"));
}
