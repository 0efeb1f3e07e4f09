// quorvel-cli report: the day report of the demo folder as text on standard output and as a
// code page 932 file, and its usage errors.
#include "common/cp932.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exit code and the raw bytes of standard output, kept unparsed so they can be compared as text.
struct ReportRun {
    int status = -1;
    QByteArray out;
};

// Prepends the report command and waits up to 120 seconds.
ReportRun report(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(QUORVEL_CLI), QStringList{QStringLiteral("report")} + args);
    p.waitForFinished(120000);
    return {p.exitCode(), p.readAllStandardOutput()};
}

// Copies the demo folder's files into the temporary folder, so runs with --out write there and not
// into the demo. Returns the copy's path.
QString demoCopy(QTemporaryDir& tmp)
{
    const QDir demo(TestDataDir() + QStringLiteral("/../../demo"));
    for (const QString& name : demo.entryList(QDir::Files))
        QFile::copy(demo.filePath(name), tmp.filePath(name));
    return tmp.path();
}

} // namespace

// Standard output is UTF-8 text with 12 recommendation lines. With --out, the file holds the same
// text encoded in code page 932.
TEST(CliReport, TextOnStandardOutputAndTheSameTextInCodePage932)
{
    QTemporaryDir tmp;
    const QString folder = demoCopy(tmp);
    const ReportRun text = report({folder, QStringLiteral("24")});
    ASSERT_EQ(text.status, 0);
    const QString utf8 = QString::fromUtf8(text.out);
    EXPECT_TRUE(utf8.startsWith(QStringLiteral("大村競艇場 - ")));
    EXPECT_EQ(utf8.count(QStringLiteral("★推奨舟券：")), 12);

    const QString file = tmp.filePath(QStringLiteral("day.txt"));
    ASSERT_EQ(report({folder, QStringLiteral("24"), QStringLiteral("--out"), file}).status, 0);
    EXPECT_EQ(Cp932ToText(ReadAll(file)), utf8);
}

TEST(CliReport, UsageAndLoadErrors)
{
    QTemporaryDir tmp;
    const QString folder = demoCopy(tmp);
    struct Case {
        QStringList args;
        int status;
    };
    // A missing stadium or a missing --out value exits 2. A stadium of 99, one with no meeting, or
    // an output folder that does not exist exits 1.
    const Case cases[] = {
        {{folder}, 2},
        {{folder, QStringLiteral("24"), QStringLiteral("--out")}, 2},
        {{folder, QStringLiteral("99")}, 1},
        {{folder, QStringLiteral("07")}, 1}, // no meeting there
        {{folder, QStringLiteral("24"), QStringLiteral("--out"), tmp.filePath(QStringLiteral("no/such/dir/x.txt"))}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(report(c.args).status, c.status) << c.args.join(QLatin1Char(' ')).toStdString();
}
