// Results file reader on the organizer's real files.
#include "common/cp932.h"
#include "common/errors.h"
#include "datafiles/kekkafile.h"
#include "support/testsupport.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Describes one real results file: its name under the results data folder, the date every loaded
// block of it must report, the stadium codes whose blocks must fail as called off, and the codes
// whose race count is not the default 12.
struct RealFile {
    const char* name;
    const char* date;
    QSet<QString> cancelled;      // meetings called off before their first race
    QMap<QString, int> shortDays; // stadium -> races when not 12 (cut short, or no results yet)
};

// A zero in shortDays marks a block that loads with no races at all, so its RaceDate is expected
// empty; K240318 mixes three called-off blocks with two blocks cut to six races.
const QVector<RealFile> kFiles = {
    {"K191005.TXT", "2019/10/05", {}, {}},
    {"K240101.TXT", "2024/01/01", {}, {}},
    {"K240102.TXT", "2024/01/02", {}, {}},
    {"K240103.TXT", "2024/01/03", {}, {{"10", 0}}},
    {"K240104.TXT", "2024/01/04", {}, {{"10", 0}}},
    {"K240105.TXT", "2024/01/05", {}, {{"10", 0}}},
    {"K240106.TXT", "2024/01/06", {}, {{"10", 0}}},
    {"K240318.TXT", "2024/03/18", {"09", "03", "01"}, {{"11", 6}, {"02", 6}}},
    {"K240508.TXT", "2024/05/08", {}, {}},
    {"K241026.TXT", "2024/10/26", {}, {{"03", 0}}},
};

// One row of a block's own payout table, in the column order the table prints: trifecta, trio,
// exacta, quinella.
struct TableRow {
    int race;
    int sanrentan, sanrenfuku, rentan, renfuku;
};

// The payout table at the head of each block, read independently of the reader under test:
// per race, the trifecta, trio, exacta and quinella amounts ("不成立" and "特払い" read as 0).
QMap<QString, QVector<TableRow>> PayoutTables(const QStringList& lines)
{
    // Keyed by the two-character stadium code of the block the rows were found in.
    QMap<QString, QVector<TableRow>> tables;
    // The code of the latest block marker seen; rows are filed under it until the next marker.
    QString code;
    // True from the payout header line until the first line that is not a race row, so
    // race-numbered lines elsewhere in the block are never read as payouts.
    bool inTable = false;
    // Leading spaces, the race number, "R", two spaces, then the rest; "   1R  1-3-6  1830 ..."
    // captures 1 and the amounts text. Static so it is compiled once for all calls.
    static const QRegularExpression row(QStringLiteral("^ +(\\d+)R  (.*)$"));
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        // Unlike BlockCodes there is no length check: any trimmed line ending in the marker
        // switches the code to its first two characters, "24KBGN" giving "24".
        if (t.endsWith(QStringLiteral("KBGN")))
            code = t.left(2);
        // The header line itself carries no amounts.
        if (line.contains(QStringLiteral("[払戻金]"))) {
            inTable = true;
            continue;
        }
        const auto m = row.match(line);
        // A line that is not a race row ends the table; a race-shaped line outside the table stays
        // ignored because inTable is already false.
        if (!inTable || !m.hasMatch()) {
            inTable = inTable && m.hasMatch();
            continue;
        }
        if (m.captured(2).contains(QStringLiteral("中")))
            continue;
        const QStringList tokens = m.captured(2).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QVector<int> amounts;
        // Walks the tokens: a void or special-refund word is one token worth 0, anything else is a
        // combination followed by its amount. "1-3-6 1830 1-3-6 760 1-3 390 1-3 310" gives 1830,
        // 760, 390, 310.
        for (int i = 0; i < tokens.size();) {
            if (tokens[i] == QStringLiteral("不成立") || tokens[i] == QStringLiteral("特払い")) {
                amounts << 0;
                ++i;
            } else {
                // A combination with nothing after it still takes a column, recorded as -1.
                amounts << (i + 1 < tokens.size() ? tokens[i + 1].toInt() : -1);
                i += 2;
            }
        }
        // Any other count is reported as a non-fatal failure and the row is dropped, so the
        // comparison in the test never sees a half-read row.
        if (amounts.size() == 4)
            tables[code].append({m.captured(1).toInt(), amounts[0], amounts[1], amounts[2], amounts[3]});
        else
            ADD_FAILURE() << "table row not understood: " << line.toStdString();
    }
    return tables;
}

// Lists block codes in file order from lines that, trimmed, are exactly six characters ending in
// KBGN: "24KBGN" gives "24".
QStringList BlockCodes(const QStringList& lines)
{
    QStringList codes;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.size() == 6 && t.endsWith(QStringLiteral("KBGN")))
            codes << t.left(2);
    }
    return codes;
}

TEST(KekkaRealTest, EveryBlockOfEveryFileLoads)
{
    for (const RealFile& f : kFiles) {
        const QString path = RealData(QStringLiteral("results/") + QString::fromLatin1(f.name));
        // The lines are decoded here only for the independent marker and table scan; the reader
        // under test is given the path itself.
        const QStringList lines = DecodeLines(ReadAll(path));
        const QStringList codes = BlockCodes(lines);
        // Without this a file whose markers were not found would pass with no block checked.
        ASSERT_FALSE(codes.isEmpty()) << f.name;
        const auto tables = PayoutTables(lines);
        for (const QString& code : codes) {
            SCOPED_TRACE(std::string(f.name) + " " + code.toStdString());
            // A fresh UI recorder and reader per block keep the messages and loaded state of one
            // block out of the next.
            RecordingUi ui;
            cKekkaFile k;
            bool loaded = false;
            // OkOrShow turns the load status into a bool and records a failure as a message on ui;
            // the load must not throw even for a called-off meeting.
            ASSERT_NO_THROW(loaded = OkOrShow(ui, k.FileLoad(code, path, false)));
            if (f.cancelled.contains(code)) {
                EXPECT_FALSE(loaded);
                ASSERT_EQ(ui.messages.size(), 1);
                EXPECT_EQ(ui.messages[0].title, QStringLiteral("結果ファイル読み取りエラー"));
                // The message repeats the code as passed, followed by "#".
                EXPECT_EQ(ui.messages[0].text, QStringLiteral("開催中止でした。\r\nCode: ") + code + QStringLiteral("#"));
                continue;
            }
            EXPECT_TRUE(loaded);
            EXPECT_TRUE(ui.messages.isEmpty());
            EXPECT_EQ(k.KyoteijyoCode(), code);
            // Blocks not listed in shortDays must have all 12 races.
            const int races = f.shortDays.value(code, 12);
            EXPECT_EQ(k.RaceNumbers(), races);
            // A block with no races has no date either.
            EXPECT_EQ(k.RaceDate(), races ? QString::fromLatin1(f.date) : QString());

            // The race payouts agree with the block's own payout table.
            if (races) {
                EXPECT_EQ(tables.value(code).size(), races);
            }
            // Each table row must match the reader's trifecta, trio, exacta and quinella amounts,
            // with 0 where the table shows a void or special-refund word.
            for (const TableRow& t : tables.value(code)) {
                SCOPED_TRACE(t.race);
                EXPECT_EQ(k.Dividend3RenTan(t.race), t.sanrentan);
                EXPECT_EQ(k.Dividend3Renfuku(t.race), t.sanrenfuku);
                EXPECT_EQ(k.DividendRensyoTansiki(t.race), t.rentan);
                EXPECT_EQ(k.DividendRensyoFukusiki(t.race), t.renfuku);
            }
            // Courses, the formation and the result order agree with the entry columns.
            for (int r = 1; r <= k.RaceNumbers(); ++r) {
                QSet<int> placed;
                for (int d = 1; d <= 6; ++d) {
                    const int w = k.ResultToWaku(r, d);
                    ASSERT_TRUE(w >= 1 && w <= 6) << "race " << r << " position " << d;
                    placed.insert(w);
                    bool numeric = false;
                    // Orders such as "F ", "K0" or "L1" are not numbers and skip the check; "03"
                    // reads as 3.
                    const int order = k.Order(r, w).toInt(&numeric);
                    if (numeric) {
                        EXPECT_EQ(order, d) << "race " << r;
                    }
                }
                // Six distinct frames over six positions: every frame appears once, even those
                // that did not finish.
                EXPECT_EQ(placed.size(), 6) << "race " << r;
                for (int w = 1; w <= 6; ++w) {
                    const int c = k.Course(r, w);
                    // Course 0 marks a boat that took no course, which has no inverse entry to
                    // check.
                    if (c > 0) {
                        EXPECT_EQ(k.CourseToWaku(r, c), w) << "race " << r;
                    }
                    EXPECT_EQ(k.SensyuNo(r, w).size(), 4);
                    // Even a boat with no start timing gets a rank; the later tests show such
                    // boats rank 6.
                    EXPECT_GE(k.StartTimingOrder(r, w), 1);
                }
            }
        }
    }
}

// Loads one block by code from a real results file, reporting but not stopping on failure, and
// returns the same reader so later loads reuse it.
cKekkaFile& Load(cKekkaFile& k, const char* file, const char* code)
{
    EXPECT_TRUE(k.FileLoad(QString::fromLatin1(code), RealData(QStringLiteral("results/") + QString::fromLatin1(file)), false))
        << file << " " << code;
    return k;
}

// Figures checked by hand against the raw lines.
TEST(KekkaRealTest, OrdinaryRace)
{
    // K240101, 24, 1R:
    //   01  1 3501 … 50   12  6.89   1    0.08     1.49.7
    //   02  3 4299 … 59   49  6.87   3    0.08     1.50.1
    //   03  6 3773 … 57   25  6.77   6    0.11     1.51.3
    //   04  5 4393 … 31   45  6.86   5    0.09     1.51.6
    //   05  2 5129 … 46   61  6.83   2    0.13      .  .
    //   06  4 4855 … 18   67  6.83   4    0.21      .  .
    RecordingUi ui;
    cKekkaFile k;
    Load(k, "K240101.TXT", "24");
    EXPECT_EQ(k.TotalDay(), 1);
    EXPECT_EQ(k.RaceDate(), QStringLiteral("2024/01/01"));
    // The race title line is kept whole, full-width spaces included.
    EXPECT_EQ(k.RaceNoTitle(1),
              QStringLiteral("1R       予選　　　　                 H1800m  晴　  風  北　　 3m  波　  2cm"));
    EXPECT_EQ(k.Finish(1), QStringLiteral("逃げ　　　"));
    // Indexed by race then frame: frame 3 is the second row, racer 4299.
    EXPECT_EQ(k.SensyuNo(1, 3), QStringLiteral("4299"));
    // Frame 6 finished third, so its order reads "03" with the leading zero kept.
    EXPECT_EQ(k.Order(1, 6), QStringLiteral("03"));
    // Frame 5's exhibition column, on the fourth row.
    EXPECT_FLOAT_EQ(k.ExhibitionTime(1, 5), 6.86f);
    EXPECT_FLOAT_EQ(k.StartTiming(1, 4), 0.21f);
    EXPECT_EQ(k.Course(1, 2), 2);
    EXPECT_EQ(k.RaceTime(1, 1), QStringLiteral("1.49.7"));
    // Frame 2, fifth with no time, keeps the blank time text exactly as printed.
    EXPECT_EQ(k.RaceTime(1, 2), QStringLiteral(" .  . "));
    // The frame column read down the rows, first place to sixth.
    const int expected[6] = {1, 3, 6, 5, 2, 4};
    for (int d = 1; d <= 6; ++d)
        EXPECT_EQ(k.ResultToWaku(1, d), expected[d - 1]);
    // Every frame took the course of its own number, so the entry pattern reads 123456.
    EXPECT_EQ(k.SinnyuStyle(1), QStringLiteral("123456"));
    // Frames 1 and 3 both started at 0.08: the outer one ranks first.
    EXPECT_EQ(k.StartTimingOrder(1, 3), 1);
    EXPECT_EQ(k.StartTimingOrder(1, 1), 2);
    EXPECT_EQ(k.StartTimingOrder(1, 4), 6);
    // Frames 2 and 4 both showed 6.83 behind frame 6's 6.77.
    EXPECT_EQ(k.ExhibitionTimeOrder(1, 6), 1);
    EXPECT_EQ(k.ExhibitionTimeOrder(1, 4), 2);
    // The rest follow by time: frame 5 at 6.86 is 4th, frame 3 at 6.87 5th, frame 1 at 6.89 6th.
    EXPECT_EQ(k.ExhibitionTimeOrder(1, 2), 3);
    // 単勝 1 130 / 複勝 1 140 3 290 / ２連単 1-3 390 人気 1 / ２連複 1-3 310 人気 1 /
    // 拡連複 1-3 190 人気 1, 1-6 420 人気 7, 3-6 620 人気 10 / ３連単 1-3-6 1830 人気 5 / ３連複 1-3-6 760 人気 3
    EXPECT_EQ(k.DividendTansyo(1), 130);
    // Place payouts are indexed from 0 in the order the dividend line lists them: frame 1 then
    // frame 3.
    EXPECT_EQ(k.DividendFukusyo(1, 0), 140);
    EXPECT_EQ(k.DividendFukusyo(1, 1), 290);
    EXPECT_EQ(k.DividendRensyoTansiki(1), 390);
    EXPECT_EQ(k.Dividend2RentanOrder(1), 1);
    EXPECT_EQ(k.DividendRensyoFukusiki(1), 310);
    EXPECT_EQ(k.Dividend2RenfukuOrder(1), 1);
    // The three wide combinations keep their listed order, each with its own popularity rank.
    EXPECT_EQ(k.DividendKakuRenFuku(1, 0), 190);
    EXPECT_EQ(k.DividendKakuRenFuku(1, 1), 420);
    EXPECT_EQ(k.DividendKakuRenFuku(1, 2), 620);
    EXPECT_EQ(k.DividendKakuRenFukuOrder(1, 0), 1);
    EXPECT_EQ(k.DividendKakuRenFukuOrder(1, 1), 7);
    EXPECT_EQ(k.DividendKakuRenFukuOrder(1, 2), 10);
    EXPECT_EQ(k.Dividend3RenTan(1), 1830);
    EXPECT_EQ(k.Dividend3RentanOrder(1), 5);
    EXPECT_EQ(k.Dividend3Renfuku(1), 760);
    EXPECT_EQ(k.Dividend3RenfukuOrder(1), 3);

    // The 2019 file has the same layout: 24, 1R "01  1 4004 … 6.76   1    0.06     1.51.3".
    Load(k, "K191005.TXT", "24");
    // The day count within the meeting is read per file: 2 here against 1 above.
    EXPECT_EQ(k.TotalDay(), 2);
    EXPECT_EQ(k.RaceDate(), QStringLiteral("2019/10/05"));
    EXPECT_EQ(k.SensyuNo(1, 1), QStringLiteral("4004"));
    EXPECT_FLOAT_EQ(k.StartTiming(1, 1), 0.06f);
    EXPECT_EQ(k.Dividend3RenTan(1), 1430);
    EXPECT_EQ(k.Dividend3RentanOrder(1), 5);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(KekkaRealTest, AbsentLateAndFlyingBoats)
{
    RecordingUi ui;
    cKekkaFile k;
    // K240104, 23, 12R: "K0  3 3307 … 36   69 K .         K .        .  . " after five finishers;
    // frame 5 took course 4 and nobody course 6.
    Load(k, "K240104.TXT", "23");
    // An absent boat keeps its "K0" order but has no exhibition time, no start timing and no
    // course.
    EXPECT_EQ(k.Order(12, 3), QStringLiteral("K0"));
    EXPECT_EQ(k.ExhibitionTime(12, 3), 0.0f);
    EXPECT_EQ(k.StartTiming(12, 3), 0.0f);
    EXPECT_EQ(k.Course(12, 3), 0);
    // It is placed last, after the five finishers.
    EXPECT_EQ(k.ResultToWaku(12, 6), 3);
    // Course 4 went to frame 5, which is why course 6 stays empty.
    EXPECT_EQ(k.CourseToWaku(12, 4), 5);
    // With a course left empty there is no entry pattern at all.
    EXPECT_EQ(k.SinnyuStyle(12), QString());
    // Zero timings rank last, not first, both at the start and in the exhibition.
    EXPECT_EQ(k.StartTimingOrder(12, 3), 6);
    EXPECT_EQ(k.ExhibitionTimeOrder(12, 3), 6);
    EXPECT_EQ(k.StartTimingOrder(12, 5), 1); // 0.03, the best start
    EXPECT_EQ(k.Dividend3RenTan(12), 520);
    EXPECT_EQ(k.Dividend3RentanOrder(12), 1);

    // K240104, 07, 5R: "L1  1 4080 … 6.76   1   L .        .  . " behind five finishers.
    Load(k, "K240104.TXT", "07");
    // A late starter keeps its exhibition time and course but has no start timing, ranks last at
    // the start and is placed sixth.
    EXPECT_EQ(k.Order(5, 1), QStringLiteral("L1"));
    EXPECT_EQ(k.StartTiming(5, 1), 0.0f);
    EXPECT_FLOAT_EQ(k.ExhibitionTime(5, 1), 6.76f);
    EXPECT_EQ(k.Course(5, 1), 1);
    EXPECT_EQ(k.ResultToWaku(5, 6), 1);
    EXPECT_EQ(k.StartTimingOrder(5, 1), 6);
    // Because it still took course 1, the pattern stays complete.
    EXPECT_EQ(k.SinnyuStyle(5), QStringLiteral("123456"));

    // K240104, 05, 11R: all six boats flew; the race is announced void below the table.
    Load(k, "K240104.TXT", "05");
    // A void race keeps the announcement as its finish text.
    EXPECT_EQ(k.Finish(11), QStringLiteral("レース不成立"));
    for (int w = 1; w <= 6; ++w) {
        EXPECT_EQ(k.Order(11, w), QStringLiteral("F "));
        // With no finishers the positions fall back to frame order.
        EXPECT_EQ(k.ResultToWaku(11, w), w);
    }
    // Flying boats keep their measured timing and are ranked by it: 0.01 first, 0.12 sixth.
    EXPECT_FLOAT_EQ(k.StartTiming(11, 5), 0.12f);
    EXPECT_EQ(k.StartTimingOrder(11, 6), 1); // F0.01
    EXPECT_EQ(k.StartTimingOrder(11, 5), 6); // F0.12
    EXPECT_EQ(k.DividendTansyo(11), 0);
    // The void race does not disturb the next race of the block.
    EXPECT_EQ(k.Finish(12), QStringLiteral("逃げ　　　"));
    EXPECT_EQ(k.DividendTansyo(12), 150);

    // K240104, 02, 9R: three boats flew; "拡連複 不成立", "３連単 5-6-4 310 人気 1", "３連複 不成立".
    Load(k, "K240104.TXT", "02");
    EXPECT_EQ(k.Order(9, 1), QStringLiteral("F "));
    // A flying boat keeps its timing here too.
    EXPECT_FLOAT_EQ(k.StartTiming(9, 1), 0.02f);
    // Position 1 is frame 5, the trifecta winner; flying frame 1 comes fourth, after the three
    // finishers.
    EXPECT_EQ(k.ResultToWaku(9, 1), 5);
    EXPECT_EQ(k.ResultToWaku(9, 4), 1);
    // A void wide payout reads 0 for both the amount and the popularity rank.
    EXPECT_EQ(k.DividendKakuRenFuku(9, 0), 0);
    EXPECT_EQ(k.DividendKakuRenFukuOrder(9, 0), 0);
    EXPECT_EQ(k.Dividend3RenTan(9), 310);
    EXPECT_EQ(k.Dividend3RentanOrder(9), 1);
    EXPECT_EQ(k.Dividend3Renfuku(9), 0);
    EXPECT_EQ(k.DividendRensyoTansiki(9), 190);
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(KekkaRealTest, VoidAndSpecialPayouts)
{
    RecordingUi ui;
    cKekkaFile k;
    // K240508, 20, 2R: 単勝 4 100 / 複勝 不成立 / ２連単 4-6 100 人気 1 / ２連複 不成立 / 拡連複 不成立 /
    // ３連単 不成立 / ３連複 不成立.
    Load(k, "K240508.TXT", "20");
    // Only the win and the exacta were paid; every void pool reads 0 for amount and rank.
    EXPECT_EQ(k.DividendTansyo(2), 100);
    EXPECT_EQ(k.DividendFukusyo(2, 0), 0);
    EXPECT_EQ(k.DividendFukusyo(2, 1), 0);
    EXPECT_EQ(k.DividendRensyoTansiki(2), 100);
    EXPECT_EQ(k.Dividend2RentanOrder(2), 1);
    EXPECT_EQ(k.DividendRensyoFukusiki(2), 0);
    EXPECT_EQ(k.Dividend2RenfukuOrder(2), 0);
    EXPECT_EQ(k.DividendKakuRenFuku(2, 1), 0);
    EXPECT_EQ(k.Dividend3RenTan(2), 0);
    EXPECT_EQ(k.Dividend3RentanOrder(2), 0);
    EXPECT_EQ(k.Dividend3Renfuku(2), 0);

    // K240508, 23, 8R: ２連単 1-3 570 人気 4 / 拡連複 不成立 / ３連単 1-3-2 400 人気 3 / ３連複 不成立.
    Load(k, "K240508.TXT", "23");
    EXPECT_EQ(k.DividendRensyoTansiki(8), 570);
    EXPECT_EQ(k.Dividend2RentanOrder(8), 4);
    EXPECT_EQ(k.DividendKakuRenFuku(8, 0), 0);
    EXPECT_EQ(k.Dividend3RenTan(8), 400);
    EXPECT_EQ(k.Dividend3RentanOrder(8), 3);
    EXPECT_EQ(k.Dividend3Renfuku(8), 0);

    // K241026, 09, 7R: "単勝        特払い   70", "２連複      特払い   70" (no popularity rank),
    // 複勝 6 1160 1 290, ２連単 6-1 22800 人気 26, 拡連複 1180/1450/310 人気 11/12/4, ３連単 129190 人気 101.
    Load(k, "K241026.TXT", "09");
    // The win's special refund reads as its amount, 70.
    EXPECT_EQ(k.DividendTansyo(7), 70);
    EXPECT_EQ(k.DividendFukusyo(7, 0), 1160);
    EXPECT_EQ(k.DividendFukusyo(7, 1), 290);
    EXPECT_EQ(k.DividendRensyoTansiki(7), 22800);
    EXPECT_EQ(k.Dividend2RentanOrder(7), 26);
    // The quinella's special refund reads 0, unlike the win's, and it carries no rank.
    EXPECT_EQ(k.DividendRensyoFukusiki(7), 0);
    EXPECT_EQ(k.DividendKakuRenFuku(7, 0), 1180);
    EXPECT_EQ(k.DividendKakuRenFuku(7, 1), 1450);
    EXPECT_EQ(k.DividendKakuRenFuku(7, 2), 310);
    EXPECT_EQ(k.DividendKakuRenFukuOrder(7, 2), 4);
    EXPECT_EQ(k.Dividend3RenTan(7), 129190);
    // A six-digit amount and a three-digit rank are read in full.
    EXPECT_EQ(k.Dividend3RentanOrder(7), 101);
    // Frame 6 won, as the exacta 6-1 says.
    EXPECT_EQ(k.ResultToWaku(7, 1), 6);

    // K241026, 03: a placeholder block ("データは、この場の全レース終了後に登録されます。").
    Load(k, "K241026.TXT", "03");
    // A block holding only the not-yet-registered notice loads without error but has no races and
    // no date.
    EXPECT_EQ(k.RaceNumbers(), 0);
    EXPECT_EQ(k.RaceDate(), QString());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST(KekkaRealTest, CancelledMeetingsAndRacesCutShort)
{
    RecordingUi ui;
    cKekkaFile k;
    const QString path = RealData(QStringLiteral("results/K240318.TXT"));
    // 11 (びわこ): races 1-6 run, the table reads "7R  中　止" onwards.
    ASSERT_TRUE(OkOrShow(ui, k.FileLoad(QStringLiteral("11"), path, false)));
    // Only the six races that ran are counted.
    EXPECT_EQ(k.RaceNumbers(), 6);
    EXPECT_EQ(k.TotalDay(), 5);
    EXPECT_EQ(k.Finish(1), QStringLiteral("差し　　　"));
    EXPECT_EQ(k.ResultToWaku(1, 1), 2);
    EXPECT_EQ(k.DividendTansyo(1), 420);
    // A race past the cut has no title.
    EXPECT_EQ(k.RaceNoTitle(7), QString());
    EXPECT_TRUE(ui.messages.isEmpty());

    // 09 (津): "1R  中　止" in the first row: the whole meeting was called off.
    EXPECT_FALSE(OkOrShow(ui, k.FileLoad(QStringLiteral("9"), path, false)));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("結果ファイル読み取りエラー"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("開催中止でした。\r\nCode: 9#"));
    // The day count is still filled in although the load failed, while the race count is cleared.
    EXPECT_EQ(k.TotalDay(), 3);
    EXPECT_EQ(k.RaceNumbers(), 0);
    // With the last argument true the same failure adds no message.
    EXPECT_FALSE(OkOrShow(ui, k.FileLoad(QStringLiteral("09"), path, true)));
    EXPECT_EQ(ui.messages.size(), 1);
}

// A real day cut inside a popularity rank fails with error 13 and leaves nothing of the
// block: no race, date or payout of it may reach the hit marks.
TEST(KekkaRealTest, AFileCutInsideAFigureLeavesNothingBehind)
{
    const QByteArray whole = ReadAll(RealData(QStringLiteral("results/K240101.TXT")));
    // Start of block 24's bytes; the search for the cut begins there.
    const qsizetype block = whole.indexOf("24KBGN");
    ASSERT_GE(block, 0);
    // The word is searched as CP932 bytes, the encoding of the raw file.
    const QByteArray popularity = TextToCp932(QStringLiteral("人気"));
    qsizetype cut = block;
    // Steps to the tenth occurrence after the block start.
    for (int i = 0; i < 10; ++i) { // well inside the third race or later
        cut = whole.indexOf(popularity, cut + 1);
        ASSERT_GE(cut, 0);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("KEKKA.QVL"));
    // The copy ends right after the word, so the rank number that should follow it is missing.
    ASSERT_TRUE(WriteAll(path, whole.left(cut + popularity.size())));

    cKekkaFile k;
    // A good load first, so the failed one below can be seen to clear it.
    ASSERT_TRUE(k.FileLoad(QStringLiteral("24"), RealData(QStringLiteral("results/K240101.TXT")), false));
    ASSERT_EQ(k.RaceNumbers(), 12);

    const Status cutLoad = k.FileLoad(QStringLiteral("24"), path, false);
    ASSERT_FALSE(cutLoad);
    EXPECT_EQ(cutLoad.failure().number, ErrTypeMismatch);
    EXPECT_EQ(cutLoad.failure().text, QStringLiteral("型が一致しません。"));
    // The failure has no title of its own.
    EXPECT_EQ(cutLoad.failure().title, QString());
    // Every field of the earlier good load is gone, not only those of the cut block.
    EXPECT_EQ(k.KyoteijyoCode(), QString());
    EXPECT_EQ(k.RaceNumbers(), 0);
    EXPECT_EQ(k.RaceDate(), QString());
    EXPECT_EQ(k.TotalDay(), 0);
    for (int r = 1; r <= 12; ++r) {
        EXPECT_EQ(k.ResultToWaku(r, 1), 0) << r;
        EXPECT_EQ(k.Dividend3RenTan(r), 0) << r;
        EXPECT_EQ(k.SensyuNo(r, 1), QString()) << r;
    }

    // The stadiums behind the cut are simply not in the file (no results yet).
    const Status later = k.FileLoad(QStringLiteral("21"), path, false);
    ASSERT_FALSE(later);
    EXPECT_TRUE(later.failure().silent());
}

// Everything the back-test and the meeting statistics read of a loaded block, as texts.
QStringList Dump(const cKekkaFile& k)
{
    // Header values first, then per race the finish, the entry pattern and four amounts, then one
    // line per frame; comparing two lists compares everything at once, for all 12 races even when
    // fewer were loaded.
    QStringList out{k.KyoteijyoCode(), k.RaceDate(), QString::number(k.TotalDay()), QString::number(k.RaceNumbers())};
    for (int r = 1; r <= 12; ++r) {
        out << k.Finish(r) << k.SinnyuStyle(r)
            << QStringLiteral("%1 %2 %3 %4").arg(k.DividendRensyoTansiki(r)).arg(k.DividendRensyoFukusiki(r))
                   .arg(k.Dividend3RenTan(r)).arg(k.Dividend3Renfuku(r));
        for (int w = 1; w <= 6; ++w)
            out << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(k.Order(r, w), k.SensyuNo(r, w)).arg(k.Course(r, w))
                       .arg(k.StartTiming(r, w)).arg(k.ExhibitionTime(r, w)).arg(k.ResultToWaku(r, w));
    }
    return out;
}

// The back-test reads each day's results file once and loads every block from the bytes.
TEST(KekkaRealTest, BytesLoadIsFileLoad)
{
    QTemporaryDir dir;
    const QByteArray whole = ReadAll(RealData(QStringLiteral("results/K240101.TXT")));
    const QString cutFile = dir.filePath(QStringLiteral("cut.txt"));
    // A copy ending 3000 bytes past block 24's marker, cutting that block partway.
    ASSERT_TRUE(WriteAll(cutFile, whole.left(whole.indexOf("24KBGN") + 3000)));
    const QString emptyFile = dir.filePath(QStringLiteral("empty.txt"));
    // An empty file must fail the same way on both paths.
    ASSERT_TRUE(WriteAll(emptyFile, QByteArray()));
    QStringList paths{cutFile, emptyFile};
    for (const RealFile& f : kFiles)
        paths << RealData(QStringLiteral("results/") + QString::fromLatin1(f.name));
    int loaded = 0;
    for (const QString& path : paths) {
        const QByteArray bytes = ReadAll(path);
        // Codes run 1 to 24 without a leading zero, so blocks absent from a file are compared as
        // failures too.
        for (int code = 1; code <= 24; ++code) {
            SCOPED_TRACE(path.toStdString() + " " + std::to_string(code));
            cKekkaFile fromFile, fromBytes;
            // What a load leaves behind must not show through a later one.
            ASSERT_TRUE(fromBytes.FileLoad(QStringLiteral("24"), RealData(QStringLiteral("results/K240102.TXT")), true));
            const Status a = fromFile.FileLoad(QString::number(code), path, true);
            const Status b = fromBytes.BytesLoad(QString::number(code), bytes, true);
            // Both must succeed or both fail, and a failure must carry the same number, text and
            // silence.
            ASSERT_EQ(a.ok(), b.ok());
            if (!a.ok()) {
                EXPECT_EQ(a.failure().number, b.failure().number);
                EXPECT_EQ(a.failure().text, b.failure().text);
                EXPECT_EQ(a.failure().silent(), b.failure().silent());
            }
            // Compared even after a failure, so both readers must be left equally cleared.
            EXPECT_EQ(Dump(fromFile), Dump(fromBytes));
            loaded += a.ok();
        }
    }
    // Keeps the comparison from passing only because every load failed.
    EXPECT_GT(loaded, 100);
}

} // namespace
