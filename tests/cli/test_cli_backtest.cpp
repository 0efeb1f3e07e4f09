// quorvel-cli make-vdata with a period and backtest, run as separate processes.
#include "common/cp932.h"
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

// Exit code, the JSON object from standard output (empty if not JSON), and the standard error
// text, which carries the messages checked for status 1.
struct CliResult {
    int status = -1;
    QJsonObject json;
    QString err;
};

// Waits up to 300 seconds, since make-vdata and backtest work through whole days of races.
CliResult run(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI), args);
    p.waitForFinished(300000);
    return {p.exitCode(), QJsonDocument::fromJson(p.readAllStandardOutput()).object(),
            QString::fromUtf8(p.readAllStandardError())};
}

// The six January days; day 5's program archive cut short, as an interrupted download leaves it.
void makeArchive(const QString& folder)
{
    // Copies every January b and k archive found in the real data folder, plus the racer text file
    // fan2004.txt.
    const QString lzh = RealData(QStringLiteral("lzh"));
    for (const QString& name : QDir(lzh).entryList({QStringLiteral("b2401*.lzh"), QStringLiteral("k2401*.lzh")}))
        QFile::copy(lzh + QLatin1Char('/') + name, folder + QLatin1Char('/') + name);
    QFile::copy(RealData(QStringLiteral("fan/fan2004.txt")), folder + QStringLiteral("/fan2004.txt"));
    // The full copy of day 5's program is removed. Its first 3000 bytes are then written in its
    // place, so the folder holds only the truncated archive.
    QFile::remove(folder + QStringLiteral("/b240105.lzh"));
    WriteAll(folder + QStringLiteral("/b240105.lzh"), ReadAll(RealData(QStringLiteral("lzh/b240105.lzh"))).left(3000));
}

} // namespace

// Builds the table from days 1 to 3, then tests days 4 to 6 with it. Because the periods do not
// overlap, no leak is reported. Day 5's unreadable program makes it an empty day, and the CSV
// output is checked too.
TEST(CliBacktest, TableFromEarlierDaysThenTheLaterDays)
{
    QTemporaryDir dir;
    makeArchive(dir.path());
    const QString vdata = dir.filePath(QStringLiteral("V.QVL"));
    CliResult r = run({QStringLiteral("make-vdata"), dir.path(), vdata, QStringLiteral("3"), QStringLiteral("--from"),
                 QStringLiteral("20240101"), QStringLiteral("--to"), QStringLiteral("20240103")});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // One program file for each of days 1 to 3. Dates are reported in slash form, although they
    // were given as yyyyMMdd.
    EXPECT_EQ(r.json.value(QStringLiteral("programFiles")).toInt(), 3);
    EXPECT_EQ(r.json.value(QStringLiteral("to")).toString(), QStringLiteral("2024/01/03"));

    const QString csv = dir.filePath(QStringLiteral("csv"));
    r = run({QStringLiteral("backtest"), dir.path(), QStringLiteral("20240104"), QStringLiteral("20240106"),
             QStringLiteral("--vdata"), vdata, QStringLiteral("--csv"), csv});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // Defaults to true, so a missing leak key fails the check.
    EXPECT_EQ(r.json.value(QStringLiteral("leak")).toBool(true), false);
    EXPECT_EQ(r.json.value(QStringLiteral("vdataPeriod")).toString(), QStringLiteral("2024/01/01-2024/01/03"));
    // Day 5's program does not open: its races are missing, the other days are tested.
    EXPECT_EQ(r.json.value(QStringLiteral("days")).toInt(), 3);
    EXPECT_EQ(r.json.value(QStringLiteral("emptyDays")).toArray(), QJsonArray{QStringLiteral("2024/01/05")});
    // The first group is the one keyed 全体.
    const QJsonObject all = r.json.value(QStringLiteral("groups")).toArray().at(0).toObject();
    EXPECT_EQ(all.value(QStringLiteral("key")).toString(), QStringLiteral("全体"));
    const int races = all.value(QStringLiteral("races")).toInt();
    // The race count is checked against bounds, not an exact number.
    EXPECT_GT(races, 300);
    EXPECT_LT(races, 450);
    const QJsonObject bets = all.value(QStringLiteral("bets")).toObject().value(QStringLiteral("３連単本線")).toObject();
    // Each bet stakes 100, so 40 bets must give a stake of 4000.
    EXPECT_EQ(bets.value(QStringLiteral("stake")).toInt(), 100 * bets.value(QStringLiteral("bets")).toInt());
    // The low and high rates must bracket the point return rate.
    EXPECT_LE(bets.value(QStringLiteral("returnRateLow")).toDouble(), bets.value(QStringLiteral("returnRate")).toDouble());
    EXPECT_GE(bets.value(QStringLiteral("returnRateHigh")).toDouble(), bets.value(QStringLiteral("returnRate")).toDouble());
    // Each CSV file is read as code page 932 and must use CRLF line ends. bets.csv must also start
    // with the expected header.
    for (const char* name : {"forecasters.csv", "entry.csv", "bets.csv", "races.csv"}) {
        const QString text = Cp932ToText(ReadAll(csv + QLatin1Char('/') + QLatin1String(name)));
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n"))) << name;
        if (QLatin1String(name) == QLatin1String("bets.csv")) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("区分,値,買い目,"))) << name;
        }
    }

    // The same table tested on its own days is a leak.
    r = run({QStringLiteral("backtest"), dir.path(), QStringLiteral("20240103"), QStringLiteral("20240104"),
             QStringLiteral("--vdata"), vdata});
    // Testing 3 to 4 January overlaps the table's period on day 3. That is flagged as a leak, yet
    // the run still exits 0.
    ASSERT_EQ(r.status, 0);
    // Defaults to false, so a missing key fails the check.
    EXPECT_TRUE(r.json.value(QStringLiteral("leak")).toBool(false));
}

// Bad values exit 1: from after to, a malformed date, a missing folder, a missing table file.
// Usage errors exit 2: --user-index 9, and make-vdata with an incomplete --from date.
TEST(CliBacktest, BadArgumentsGiveAMessage)
{
    QTemporaryDir dir;
    const struct {
        QStringList args;
        int status;
    } cases[] = {
        {{QStringLiteral("backtest"), dir.path(), QStringLiteral("20240106"), QStringLiteral("20240101")}, 1},
        {{QStringLiteral("backtest"), dir.path(), QStringLiteral("2024013x"), QStringLiteral("20240101")}, 1},
        {{QStringLiteral("backtest"), dir.filePath(QStringLiteral("none")), QStringLiteral("20240101"), QStringLiteral("20240102")}, 1},
        {{QStringLiteral("backtest"), dir.path(), QStringLiteral("20240101"), QStringLiteral("20240102"), QStringLiteral("--vdata"),
          dir.filePath(QStringLiteral("none.qvl"))}, 1},
        {{QStringLiteral("backtest"), dir.path(), QStringLiteral("20240101"), QStringLiteral("20240102"),
          QStringLiteral("--user-index"), QStringLiteral("9")}, 2},
        {{QStringLiteral("make-vdata"), dir.path(), dir.filePath(QStringLiteral("v")), QStringLiteral("--from"),
          QStringLiteral("2024")}, 2},
    };
    for (const auto& c : cases) {
        const CliResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << qPrintable(c.args.join(QLatin1Char(' ')));
        // Only failures with status 1 are required to write a message to standard error.
        if (c.status == 1) {
            EXPECT_FALSE(r.err.isEmpty());
        }
    }
}
