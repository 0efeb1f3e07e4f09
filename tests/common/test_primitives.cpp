// The shared primitives every reader builds on: the line cursor, the blank trim, the 1-based
// slice, the date line and the result type.
#include "common/cp932.h"
#include "common/errors.h"
#include "common/kyotei.h"
#include "common/linecursor.h"
#include "common/result.h"
#include "common/stadiumcode.h"
#include "common/strutil.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

// Copies every line the cursor yields into owned arrays so the lines can be compared with a list.
QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    LineCursor cursor(bytes);
    QByteArrayView line;
    while (cursor.next(&line))
        lines << line.toByteArray();
    return lines;
}

} // namespace

// CR LF, LF and a lone CR each end a line. "\r\r\n" is a CR followed by CR LF, giving one empty
// line, and "\n\r" is two line ends. Empty input yields no lines, while a lone line end yields one
// empty line. SplitLines must agree with the cursor on every case.
TEST(LineCursor, LineEnds)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QList<QByteArray> lines;
    } cases[] = {
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"LF only", "a\nb\n", {"a", "b"}},
        {"CR only", "a\rb\rc", {"a", "b", "c"}},
        {"last line without an end", "a\r\nb", {"a", "b"}},
        {"empty lines count", "a\r\n\r\n\nb", {"a", "", "", "b"}},
        {"CR CR LF is an empty line between", "a\r\r\nb", {"a", "", "b"}},
        {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
        {"nothing", "", {}},
        {"a lone line end", "\r\n", {""}},
        {"CP932 trail bytes are never line ends", QByteArray("\x82\xa0\r\n\x81\x40", 6), {"\x82\xa0", "\x81\x40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linesOf(c.bytes), c.lines);
        EXPECT_EQ(SplitLines(c.bytes), QVector<QByteArray>(c.lines.begin(), c.lines.end()));
    }
}

// If the cursor split at the LF it found first, the CRs before it would be missed; all five lines
// must come out.
TEST(LineCursor, LoneCarriageReturnsAfterAnEarlierLineFeed)
{
    // The LF looked up for the first line must not hide the CRs before it.
    EXPECT_EQ(linesOf("a\rb\rc\nd\re"), (QList<QByteArray>{"a", "b", "c", "d", "e"}));
}

// skipPastLine matches only a whole line that equals the mark once ASCII blanks are trimmed. On
// success the cursor sits on the following line; on failure it stays where it was.
TEST(LineCursor, SkipPastLineFindsAWholeLineOnly)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        bool found;
        QByteArray next; // the line after the mark
    } cases[] = {
        {"plain", "x\r\n05KBGN\r\nfirst\r\n", true, "first"},
        {"blanks around the mark", "x\r\n   05KBGN  \nfirst\n", true, "first"},
        {"the mark inside a longer line is no mark", "x 05KBGN y\r\n05KBGN\r\nfirst", true, "first"},
        {"a longer code is no mark", "105KBGN\r\nfirst", false, ""},
        {"missing", "04KBGN\r\nfirst", false, ""},
        {"mark as the first line", "05KBGN\rfirst", true, "first"},
        {"mark as the last line", "x\r\n05KBGN", true, ""},
        {"a full-width blank is not padding", QByteArray("\x81\x40") + "05KBGN\r\nfirst", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LineCursor cursor(c.bytes);
        ASSERT_EQ(cursor.skipPastLine("05KBGN"), c.found);
        QByteArrayView line;
        // When the mark is the last line nothing follows it, so next is not checked.
        if (c.found && !c.next.isEmpty()) {
            ASSERT_TRUE(cursor.next(&line));
            EXPECT_EQ(line.toByteArray(), c.next);
        } else if (!c.found) {
            ASSERT_TRUE(cursor.next(&line)); // not found: the cursor has not moved
            // The first line comes back from the buffer's very start, which shows the failed
            // search moved nothing.
            EXPECT_EQ(line.data(), c.bytes.constData());
        }
    }
    LineCursor cursor(QByteArrayView("a\r\nb"));
    // An empty mark is reported as not found.
    EXPECT_FALSE(cursor.skipPastLine(""));
}

// FindBytes gives memmem's answer: the first place, at the edges, with the key letter in
// every position, in text full of near misses, for needles of digits only and empty ones.
TEST(LineCursor, FindBytesIsMemmem)
{
    // memmem is the reference. Both lambdas turn a hit into an offset, or -1 when there is none.
    auto memmemAt = [](const QByteArray& hay, const QByteArray& needle) -> qsizetype {
        const void* hit = memmem(hay.constData(), size_t(hay.size()), needle.constData(), size_t(needle.size()));
        return hit ? static_cast<const char*>(hit) - hay.constData() : -1;
    };
    auto findAt = [](const QByteArray& hay, const QByteArray& needle) -> qsizetype {
        const char* hit = FindBytes(hay.constData(), hay.constData() + hay.size(), needle);
        return hit ? hit - hay.constData() : -1;
    };
    // The needles include the empty one and single bytes. The hays include a needle cut short at
    // the end, repeated prefixes and overlaps where a naive restart would skip the match.
    const QList<QByteArray> needles{"05KBGN", "KBGN", "05KEND", "K", "12", "1 2", "", "ab", " 0x"};
    const QList<QByteArray> hays{"", "05KBG", "05KBGN", "x05KBGN", "05KBGNx05KBGN", "KKBGN05KBG05KBGN",
                                 "0505KB05KBGN", "12", "1", " 0x 0x", "abab"};
    for (const QByteArray& needle : needles)
        for (const QByteArray& hay : hays)
            EXPECT_EQ(findAt(hay, needle), memmemAt(hay, needle)) << hay.constData() << " / " << needle.constData();

    // Random text of the needles' own bytes: many partial matches.
    std::mt19937 random(3);
    // The alphabet is built from the needles' own bytes, so the random hays are full of partial
    // matches.
    const QByteArray alphabet("05KBGN 12ENDx");
    for (int i = 0; i < 20000; ++i) {
        QByteArray hay;
        const int size = int(random() % 40);
        for (int k = 0; k < size; ++k)
            hay += alphabet.at(qsizetype(random() % quint32(alphabet.size())));
        const QByteArray& needle = needles.at(qsizetype(random() % quint32(needles.size())));
        ASSERT_EQ(findAt(hay, needle), memmemAt(hay, needle)) << hay.constData() << " / " << needle.constData();
    }
}

// FindText is QStringView::indexOf on random short texts of the needles' own characters.
TEST(StrUtil, FindTextIsIndexOf)
{
    // The parts include the empty text, a single character and "気人気", whose start recurs inside
    // it.
    const QStringList parts{QStringLiteral("人気"), QStringLiteral("不成立"), QStringLiteral("[払戻金]"),
                            QStringLiteral("人"), QString(), QStringLiteral("気人気")};
    const QString alphabet = QStringLiteral("人気不成立[払戻金] 1");
    std::mt19937 random(5);
    for (int i = 0; i < 20000; ++i) {
        QString text;
        const int size = int(random() % 24);
        for (int k = 0; k < size; ++k)
            text += alphabet.at(qsizetype(random() % quint32(alphabet.size())));
        const QString& part = parts.at(qsizetype(random() % quint32(parts.size())));
        // FindText must give the same index as indexOf, including -1.
        ASSERT_EQ(FindText(text, part), QStringView(text).indexOf(part))
            << text.toStdString() << " / " << part.toStdString();
    }
}

// TrimBlanks strips only ASCII blanks, so a tab or an ideographic blank stays. Blank-only and null
// text give empty. The string, view and byte overloads must agree, the byte one on CP932 bytes.
TEST(StrUtil, TrimBlanksAndMidView)
{
    struct Trim {
        QString text;
        QString trimmed;
    } trims[] = {
        {QStringLiteral("  ab c  "), QStringLiteral("ab c")},
        {QStringLiteral("　１Ｒ "), QStringLiteral("　１Ｒ")}, // a full-width blank is text
        {QStringLiteral("\tx"), QStringLiteral("\tx")},
        {QStringLiteral("   "), QString()},
        {QString(), QString()},
    };
    for (const Trim& t : trims) {
        EXPECT_EQ(TrimBlanks(t.text), t.trimmed) << t.text.toStdString();
        EXPECT_EQ(TrimBlanks(QStringView(t.text)).toString(), t.trimmed);
        EXPECT_EQ(TrimBlanks(QByteArrayView(TextToCp932(t.text))).toByteArray(), TextToCp932(t.trimmed));
    }

    const QString s = QStringLiteral("abcdef");
    struct Slice {
        int start, length;
        const char* expected;
    } slices[] = {{1, 2, "ab"}, {5, -1, "ef"}, {5, 10, "ef"}, {7, 1, ""}, {0, 2, "ab"}, {3, 0, ""}};
    // MidView and Mid count from 1: start 1 with length 2 is "ab". Start 5 with length -1 takes
    // the rest ("ef"), and a length past the end is cut. Start 7 is past the end and gives empty.
    // Start 0 acts like 1.
    for (const Slice& c : slices) {
        EXPECT_EQ(MidView(s, c.start, c.length).toString(), QString::fromLatin1(c.expected)) << c.start << " " << c.length;
        EXPECT_EQ(Mid(s, c.start, c.length), QString::fromLatin1(c.expected));
    }
}

// ReadDateLine writes the date as yyyy/MM/dd from full-width or half-width digits and reads the
// day of the meeting on its own. A month that is not a number leaves the date empty, and a day
// that is not a number leaves totalDay unset. A bare "ボートレース" counts as a date line but yields
// neither value.
TEST(DateLine, RecognisedAndRead)
{
    struct Case {
        QString line;
        bool dateLine;
        QString raceDate;
        int totalDay; // -1: not read
    } cases[] = {
        // The race program's form, full-width digits and blanks.
        {QStringLiteral("   第　３日          ２０２４年　３月　９日                  ボートレース大　村"), true,
         QStringLiteral("2024/03/09"), 3},
        // The results file's form, half-width day.
        {QStringLiteral("   第 1日          2024/ 1/ 1                             ボートレース大　村"), true,
         QStringLiteral("2024/01/01"), 1},
        {QStringLiteral("   第　３日          ２０２４年　３月　９日   大村競艇場"), true, QStringLiteral("2024/03/09"), 3},
        {QStringLiteral("   第　３日          ２０２４年　３月　９日   大村競走場"), true, QStringLiteral("2024/03/09"), 3},
        // "ボートレース" further left than the last 9 characters is no date line.
        {QStringLiteral("ボートレース大　村   　３月　９日  テスト記念競走"), false, {}, -1},
        // A month that is no number leaves the date; the day of the meeting is still read.
        {QStringLiteral("   第　２日          ２０２４年　？月　９日   ボートレース大　村"), true, QString(), 2},
        {QStringLiteral("   第　？日          ２０２４年　３月　９日   ボートレース大　村"), true,
         QStringLiteral("2024/03/09"), -1},
        {QStringLiteral("ボートレース"), true, QString(), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        EXPECT_EQ(IsDateLine(c.line), c.dateLine);
        const DateLineValues v = ReadDateLine(c.line);
        EXPECT_EQ(v.raceDate, c.raceDate);
        // value_or(-1) maps an unset day to -1 so it can be compared with the table.
        EXPECT_EQ(v.totalDay.value_or(-1), c.totalDay);
    }
}

// A default Status is a success and converts to true. A Failure carries a number, a text and a
// title, and Failure::Silent makes one whose silent() is true.
TEST(Result, StatusAndValue)
{
    const Status ok;
    EXPECT_TRUE(ok.ok());
    EXPECT_TRUE(ok);

    const Status failed = Failure{ErrIndexOutOfRange, QStringLiteral("text"), QStringLiteral("title")};
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.failure().number, ErrIndexOutOfRange);
    EXPECT_EQ(failed.failure().text, QStringLiteral("text"));
    EXPECT_EQ(failed.failure().title, QStringLiteral("title"));
    EXPECT_FALSE(failed.failure().silent());

    const Status silent = Failure::Silent();
    EXPECT_FALSE(silent);
    EXPECT_TRUE(silent.failure().silent());

    // A Result built from a value holds it with an ok status; valueOr gives the fallback only on
    // failure.
    const Result<int> edition = 12;
    ASSERT_TRUE(edition);
    EXPECT_EQ(edition.value(), 12);
    EXPECT_EQ(edition.valueOr(-1), 12);
    EXPECT_TRUE(edition.status());

    const Result<int> missing = Failure{ErrPastEndOfFile, ErrorDescription(ErrPastEndOfFile), {}};
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.valueOr(-1), -1);
    EXPECT_EQ(missing.failure().text, QStringLiteral("ファイルにこれ以上データがありません。"));
    EXPECT_EQ(missing.status().failure().number, ErrPastEndOfFile);

    // ErrorText adds "(Error code:N)" after the description of the number.
    EXPECT_EQ(ErrorText(QvError(ErrTypeMismatch)), QStringLiteral("型が一致しません。(Error code:13)"));
}

// FromText takes one or two digits with an optional leading blank and one trailing '#'. It rounds
// a stored decimal half to even, so 23.5 gives 24. It rejects 0, numbers above 24, negatives, a
// doubled '#', letters and an overflow such as 1e400.
TEST(StadiumCode, MadeOnceFromWhatComesIn)
{
    struct Case {
        const char* text;
        int number; // 0: not a stadium
    } cases[] = {
        {"07", 7}, {"7", 7}, {" 7", 7}, {"07#", 7}, {"24", 24}, {"01#", 1}, {"1", 1},
        {"7.4", 7}, {"23.5", 24}, // a stored value is rounded, halves to even
        {"0", 0}, {"25", 0}, {"00#", 0}, {"-7", 0}, {"", 0}, {"#", 0}, {"x7", 0}, {"07##", 0}, {"1e400", 0},
    };
    for (const Case& c : cases) {
        const auto code = StadiumCode::FromText(QString::fromUtf8(c.text));
        EXPECT_EQ(code ? code->number() : 0, c.number) << c.text;
    }

    // Per these cases FromNumber accepts only 1 to 24. FromIndex counts from 0, so kStadiumCount
    // and -1 are both out of range.
    for (int n : {0, 25, -1}) {
        EXPECT_FALSE(StadiumCode::FromNumber(n)) << n;
    }
    EXPECT_FALSE(StadiumCode::FromIndex(kStadiumCount));
    EXPECT_FALSE(StadiumCode::FromIndex(-1));

    const auto omura = StadiumCode::FromNumber(24);
    ASSERT_TRUE(omura);
    EXPECT_EQ(omura->text(), QStringLiteral("24"));
    // Number 24 has index 23; number 1 pads to "01".
    EXPECT_EQ(omura->index(), 23);
    EXPECT_EQ(omura->section(), QStringLiteral("24#"));
    const auto kiryu = StadiumCode::FromIndex(0);
    ASSERT_TRUE(kiryu);
    EXPECT_EQ(kiryu->text(), QStringLiteral("01"));
    EXPECT_EQ(kiryu->section(), QStringLiteral("01#"));
    // The section text parses back to the same code.
    EXPECT_EQ(StadiumCode::FromText(kiryu->section()), kiryu);
    EXPECT_EQ(KyoteijyoName(omura->number()), QStringLiteral("大村"));
    // A number past kStadiumCount gives an empty name.
    EXPECT_EQ(KyoteijyoName(kStadiumCount + 1), QString());
}
