// The command-line front end's JSON contract, run as a separate process.
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CliRun {
    int status = -1;
    QJsonObject json;
    QString err;
};

// Runs the binary named by QUORVEL_CLI, waits up to 120 seconds, and collects the exit code,
// standard output and standard error. Output that is not a JSON object parses to an empty
// QJsonObject, so tests on bad input can still read fields, which then come back empty.
CliRun cli(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI), args);
    p.waitForFinished(120000);
    CliRun r;
    r.status = p.exitCode();
    r.json = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace

TEST(Cli, ProgramFromArchiveListsStadiumsAndOneProgram)
{
    // The trailing "24" limits the programs to one stadium, which the size check of one confirms.
    const CliRun r = cli({QStringLiteral("program"), RealData(QStringLiteral("lzh/b240106.lzh")), QStringLiteral("24")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.json.value(QStringLiteral("stadiums")).toObject().contains(QStringLiteral("24")));
    const QJsonArray programs = r.json.value(QStringLiteral("programs")).toArray();
    ASSERT_EQ(programs.size(), 1);
    const QJsonObject p = programs.at(0).toObject();
    EXPECT_EQ(p.value(QStringLiteral("KyoteijyoCode")).toString(), QStringLiteral("24"));
    EXPECT_EQ(p.value(QStringLiteral("TotalDay")).toInt(), 6);
    const QJsonArray races = p.value(QStringLiteral("races")).toArray();
    ASSERT_EQ(races.size(), 12);
    const QJsonObject first = races.at(0).toObject().value(QStringLiteral("entries")).toArray().at(0).toObject();
    EXPECT_EQ(first.value(QStringLiteral("SensyuNo")).toString(), QStringLiteral("5086"));
    // The double is compared at float precision, so the value 5.08 from the file need not be
    // exactly representable.
    EXPECT_FLOAT_EQ(float(first.value(QStringLiteral("SensyuZenkokuSyoritu")).toDouble()), 5.08f);
    // A successful run must print nothing to standard error.
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// Runs four subcommands in turn, reusing r for each: racers, results, vdata and calc.
TEST(Cli, RacersResultsVdataCalc)
{
    // Asks for two racer numbers; the command still succeeds and lists only those it finds.
    CliRun r = cli({QStringLiteral("racers"), RealData(QStringLiteral("fan/fan2004.txt")), QStringLiteral("4320"),
                 QStringLiteral("9999")});
    ASSERT_EQ(r.status, 0);
    const QJsonArray racers = r.json.value(QStringLiteral("racers")).toArray();
    ASSERT_EQ(racers.size(), 1); // 9999 is not in the file
    EXPECT_EQ(racers.at(0).toObject().value(QStringLiteral("Class")).toString(), QStringLiteral("A1"));
    EXPECT_EQ(r.json.value(QStringLiteral("Nen")).toInt(), 2020);

    r = cli({QStringLiteral("results"), RealData(QStringLiteral("results/K240106.TXT")), QStringLiteral("24")});
    ASSERT_EQ(r.status, 0);
    const QJsonArray results = r.json.value(QStringLiteral("results")).toArray();
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results.at(0).toObject().value(QStringLiteral("races")).toArray().size(), 12);

    QTemporaryDir dir;
    const QString vdata = dir.filePath(QStringLiteral("VDATA.QVL"));
    // The file is 14400 filler bytes followed by the text 012, and the vdata command reports it as
    // version 12.
    WriteAll(vdata, QByteArray(14400, '\x18') + "012"); // every fraction byte = 24: only stadium 24 reads 0
    r = cli({QStringLiteral("vdata"), vdata});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.json.value(QStringLiteral("version")).toInt(), 12);
    // A 100-byte file is too short: the command exits with 1, reports version -1 and prints the
    // end-of-data message on standard error.
    WriteAll(vdata, QByteArray(100, '\x01'));
    r = cli({QStringLiteral("vdata"), vdata});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.json.value(QStringLiteral("version")).toInt(), -1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("ファイルにこれ以上データがありません。")));

    // In floating point, 1/3 times 3 does not come back as 1, so the expected text with fifteen
    // nines pins the calculator's precision and rounding.
    r = cli({QStringLiteral("calc"), QStringLiteral("1 / 3 * 3")});
    EXPECT_EQ(r.json.value(QStringLiteral("Calculate")).toObject().value(QStringLiteral("result")).toString(),
              QStringLiteral("0.999999999999999"));
}

// Bad input must end with exit code 0 or 1; exit code 2 is kept for an unknown command.
TEST(Cli, BadInputGivesAMessageNotACrash)
{
    QTemporaryDir dir;
    const QString junk = dir.filePath(QStringLiteral("B240101.TXT"));
    // 4096 bytes of 0x8a, named like a program text file; either exit code is accepted, but no
    // program may be parsed from it.
    WriteAll(junk, QByteArray(4096, '\x8a'));
    CliRun r = cli({QStringLiteral("program"), junk});
    EXPECT_TRUE(r.status == 0 || r.status == 1);
    EXPECT_TRUE(r.json.value(QStringLiteral("programs")).toArray().isEmpty());

    const QString lzh = dir.filePath(QStringLiteral("b240101.lzh"));
    // The first 2000 bytes of a real archive form a truncated archive, which must fail with exit
    // code 1.
    WriteAll(lzh, ReadAll(RealData(QStringLiteral("lzh/b240101.lzh"))).left(2000));
    r = cli({QStringLiteral("program"), lzh});
    EXPECT_EQ(r.status, 1);
    r = cli({QStringLiteral("results"), dir.filePath(QStringLiteral("missing.txt"))});
    EXPECT_EQ(r.status, 1);
    r = cli({QStringLiteral("nonsense")});
    EXPECT_EQ(r.status, 2);
}

// Runs race and meeting for stadium 24 on the demo folder and checks the size of each grid and
// panel in the JSON.
TEST(Cli, RaceAndMeetingOfTheDemoFolder)
{
    // A copy: loading a stadium writes the results cache into the folder.
    QTemporaryDir tmp;
    // The demo folder sits two levels above the test data directory.
    const QDir source(TestDataDir() + QStringLiteral("/../../demo"));
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), tmp.filePath(name));
    const QString demo = tmp.path();
    CliRun r = cli({QStringLiteral("race"), demo, QStringLiteral("24"), QStringLiteral("1")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // These counts fix the row and column layout of the window grids; changing a grid's columns
    // means updating these numbers.
    EXPECT_EQ(r.json.value(QStringLiteral("flexBangumi")).toArray().size(), 7);
    EXPECT_EQ(r.json.value(QStringLiteral("flexBangumi")).toArray().at(0).toArray().size(), 23);
    EXPECT_EQ(r.json.value(QStringLiteral("flexSensyu")).toArray().at(0).toArray().size(), 26);
    EXPECT_EQ(r.json.value(QStringLiteral("ExpectCourse")).toArray().size(), 6);
    EXPECT_EQ(r.json.value(QStringLiteral("ForecastOdds")).toArray().size(), 6);
    EXPECT_EQ(r.json.value(QStringLiteral("grdFocus")).toArray().size(), 13);
    EXPECT_EQ(r.json.value(QStringLiteral("raceCardPanels")).toArray().size(), 4);
    EXPECT_EQ(r.json.value(QStringLiteral("lblClosingHour")).toString(), QStringLiteral("17:41"));
    // The demo's default user index fills its column and the user bets panel; 1-2 won.
    EXPECT_FALSE(r.json.value(QStringLiteral("flexSensyu")).toArray().at(1).toArray().at(22).toString().isEmpty());
    const QJsonArray userBets = r.json.value(QStringLiteral("userBets")).toArray();
    ASSERT_FALSE(userBets.isEmpty());
    int hits = 0;
    for (const QJsonValue& b : userBets)
        hits += b.toObject().value(QStringLiteral("hit")).toBool() ? 1 : 0;
    // Counting hits instead of expecting exactly one allows for user bets that do not name 1-2.
    EXPECT_LE(hits, 1);
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();

    r = cli({QStringLiteral("race"), demo, QStringLiteral("24"), QStringLiteral("1"), QStringLiteral("--fixed")});
    ASSERT_EQ(r.status, 0);
    // With --fixed, ExpectWaku lists the frames in the order 1 to 6.
    EXPECT_EQ(r.json.value(QStringLiteral("ExpectWaku")).toArray(), (QJsonArray{1, 2, 3, 4, 5, 6}));

    // Race 13 is past the twelve races of a day, and stadium 07 gives no race in the demo folder;
    // both exit with 1.
    r = cli({QStringLiteral("race"), demo, QStringLiteral("24"), QStringLiteral("13")});
    EXPECT_EQ(r.status, 1);
    r = cli({QStringLiteral("race"), demo, QStringLiteral("07"), QStringLiteral("1")});
    EXPECT_EQ(r.status, 1);

    r = cli({QStringLiteral("meeting"), demo, QStringLiteral("24")});
    ASSERT_EQ(r.status, 0);
    EXPECT_EQ(r.json.value(QStringLiteral("racers")).toArray().size(), 47);
}

namespace {

// A bet of the figures as the bets window writes it.
QString betText(const QJsonObject& bet)
{
    QStringList frames;
    for (const QJsonValue& f : bet.value(QStringLiteral("frames")).toArray()) {
        const bool wide = bet.value(QStringLiteral("main")).toBool();
        frames << (wide ? QString(QChar(0xFF10 + f.toInt())) : QString::number(f.toInt()));
    }
    return frames.join(QLatin1Char('-'));
}

// Maps a forecaster's rank to its mark: 1 to ◎, 2 to ○, 3 to △, 4 to ×, and 0, 5, 6 or any rank
// out of range to an empty string.
QString markOf(int rank)
{
    static const QStringList marks{QString(), QStringLiteral("◎"), QStringLiteral("○"), QStringLiteral("△"),
                                   QStringLiteral("×"), QString(), QString()};
    return rank >= 0 && rank < marks.size() ? marks.at(rank) : QString();
}

} // namespace

// For races 1, 6 and 12, checks that the figures object agrees cell by cell with the grids and
// panels that the same JSON holds for the windows.
TEST(Cli, RaceFiguresAreWhatTheWindowsShow)
{
    QTemporaryDir tmp;
    const QDir source(TestDataDir() + QStringLiteral("/../../demo"));
    for (const QString& name : source.entryList(QDir::Files))
        QFile::copy(source.filePath(name), tmp.filePath(name));
    // Race 1 finished 1-2-4, race 6 2-1-6, race 12 2-5-4.
    struct Case {
        int race;
        QJsonArray places;
    };
    for (const Case& c : {Case{1, QJsonArray{1, 2, 4}}, Case{6, QJsonArray{2, 1, 6}}, Case{12, QJsonArray{2, 5, 4}}}) {
        const CliRun r = cli({QStringLiteral("race"), tmp.path(), QStringLiteral("24"), QString::number(c.race)});
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        const QJsonObject f = r.json.value(QStringLiteral("figures")).toObject();
        ASSERT_FALSE(f.isEmpty()) << c.race;
        EXPECT_EQ(f.value(QStringLiteral("race")).toInt(), c.race);
        // Every case here has places; the guard lets a case for an unsettled race skip the place
        // and hit checks.
        if (!c.places.isEmpty()) {
            EXPECT_EQ(f.value(QStringLiteral("places")).toArray(), c.places) << c.race;
        }

        // The marks of the racer table are the forecasters' ranks.
        const QJsonArray racers = r.json.value(QStringLiteral("flexSensyu")).toArray();
        const QJsonObject marks = f.value(QStringLiteral("marks")).toObject();
        const char* forecasters[] = {"Namihei", "Funakichi", "Yosuke"};
        // Forecaster k's mark sits in column 23 + k of each racer row. Rows 1 to 6 are frames 1 to
        // 6, while marks are indexed from 0, hence frame - 1.
        for (int k = 0; k < 3; ++k)
            for (int frame = 1; frame <= 6; ++frame)
                EXPECT_EQ(racers.at(frame).toArray().at(23 + k).toString(),
                          markOf(marks.value(QString::fromLatin1(forecasters[k])).toArray().at(frame - 1).toInt()))
                    << c.race << " " << forecasters[k] << " frame " << frame;
        EXPECT_EQ(f.value(QStringLiteral("RaceType")).toString(), r.json.value(QStringLiteral("lblTanpyo")).toString());
        EXPECT_EQ(f.value(QStringLiteral("RecommendOrder")), r.json.value(QStringLiteral("RecommendOrder")));

        // The bets window lists the bets of the figures, row by row; a settled race hits exactly
        // the ordered bets that name the places in order.
        const QJsonObject bets = f.value(QStringLiteral("bets")).toObject();
        struct Column {
            const char* grid;
            int col;
            const char* kind;
        };
        // ２連単 and ３連単 share grdFocus in columns 0 and 2, and the 連複 kinds share grdFocus2; grid
        // rows start at 1, so row i + 1 holds bet i.
        for (const Column& col : {Column{"grdFocus", 0, "Rentan2"}, Column{"grdFocus", 2, "Rentan3"},
                                  Column{"grdFocus2", 0, "Renfuku2"}, Column{"grdFocus2", 2, "Renfuku3"}}) {
            const QJsonArray grid = r.json.value(QString::fromLatin1(col.grid)).toArray();
            const QJsonArray list = bets.value(QString::fromLatin1(col.kind)).toArray();
            for (int i = 0; i < list.size(); ++i) {
                const QJsonObject bet = list.at(i).toObject();
                EXPECT_EQ(grid.at(i + 1).toArray().at(col.col).toString(), betText(bet)) << c.race << col.kind << i;
                // Only the ordered kinds are checked for hits. A bet hits exactly when each of its
                // frames equals the place at the same position, so against a 1-2-4 finish the bet
                // 1-2 hits and 2-1 does not.
                if (QByteArray(col.kind).startsWith("Rentan") && !c.places.isEmpty()) {
                    const QJsonArray frames = bet.value(QStringLiteral("frames")).toArray();
                    bool named = true;
                    for (int k = 0; k < frames.size(); ++k)
                        named = named && frames.at(k) == c.places.at(k);
                    EXPECT_EQ(bet.value(QStringLiteral("hit")).toBool(), named) << c.race << col.kind << i;
                }
            }
        }
        // The user bets panel shows the index's bets.
        QJsonArray shown;
        // Collects each userBets entry's bet field in order, so the figures list must match in
        // both content and order.
        for (const QJsonValue& b : r.json.value(QStringLiteral("userBets")).toArray())
            shown.append(b.toObject().value(QStringLiteral("bet")));
        EXPECT_EQ(f.value(QStringLiteral("userBets")).toArray(), shown) << c.race;
    }
}
