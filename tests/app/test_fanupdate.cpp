// The fan handbook update: the once-per-run check, the install of a chosen file as the racer
// file (never a half-replaced or foreign racer file), and the lag warning of the racer panel.
#include "app/fanupdate.h"
#include "platform/programfolder.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The counter starts at kSensyuCheckStart. The first call reports the check due and sets the
// counter to -1, and every later call returns false. A first call with false as the second
// argument spends the counter the same way, so a later call with true asks nothing.
TEST(FanUpdate, CheckRunsOnceOnTheFirstOnlineTick)
{
    int counter = kSensyuCheckStart;
    EXPECT_TRUE(SensyuCheckDue(counter, true));
    EXPECT_EQ(counter, -1);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(SensyuCheckDue(counter, true));

    // Disabled: the counter is spent all the same, nothing is asked.
    counter = kSensyuCheckStart;
    EXPECT_FALSE(SensyuCheckDue(counter, false));
    EXPECT_EQ(counter, -1);
    EXPECT_FALSE(SensyuCheckDue(counter, true));
}

// An address is returned only when nothing is loaded or the latest edition for today is newer than
// the loaded one. The same edition gives an empty string, and so does a loaded edition later than
// today's latest.
TEST(FanUpdate, AddressOnlyForANewerEditionAndSizeOfTheAnswer)
{
    const WebSites sites = WebSites::AllAt(QStringLiteral("http://127.0.0.1:8080"));
    struct Case {
        const char* loaded;
        QDate today;
        const char* address; // empty: nothing requested
    };
    const Case cases[] = {
        {"fan2304.lzh", QDate(2023, 11, 2), "http://127.0.0.1:8080/static_extra/pc_static/download/data/kibetsu/fan2310.lzh"},
        {"fan2304.lzh", QDate(2023, 10, 31), ""},
        {"fan2310.lzh", QDate(2024, 3, 15), ""},
        {"fan2404.lzh", QDate(2024, 3, 15), ""}, // a file ahead of the clock is not downgraded
        {"", QDate(2024, 3, 15), "http://127.0.0.1:8080/static_extra/pc_static/download/data/kibetsu/fan2310.lzh"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FanCheckAddress(sites, QLatin1String(c.loaded), c.today), QLatin1String(c.address)) << c.loaded;

    // A successful body of 1000 bytes counts as 0, while 1001 bytes counts as its size. A failed
    // fetch is 0 whatever its body holds. The 1000-byte line is the same one NewFanEditionQuestion
    // stays empty under.
    FetchResult answer;
    answer.ok = true;
    answer.body = QByteArray(1000, 'x');
    EXPECT_EQ(FanAnswerLength(answer), 0); // an error page, not an edition
    answer.body.append('x');
    EXPECT_EQ(FanAnswerLength(answer), 1001);
    answer.ok = false;
    EXPECT_EQ(FanAnswerLength(answer), 0);
}

// A warning is given when the loaded edition is more than one behind the latest published for the
// program day. On 6 Jan 2024 the latest is fan2310: fan2304 passes and fan2210 warns. On 1 Nov
// 2024 fan2310 warns because fan2404 and fan2410 are both out. A missing day gives no warning, and
// neither does a .txt name.
TEST(FanUpdate, LagWarningBeyondOneEdition)
{
    struct Case {
        const char* loaded;
        QDate programDay;
        bool warned;
    };
    const Case cases[] = {
        {"fan2004.lzh", QDate(2024, 1, 6), true},  // the demo: 2020 racers, 2024 races
        {"fan2304.lzh", QDate(2024, 1, 6), false}, // one behind the published fan2310
        {"fan2210.lzh", QDate(2024, 1, 6), true},
        {"fan2310.lzh", QDate(2024, 1, 6), false},
        {"fan2310.lzh", QDate(2024, 11, 1), true}, // fan2410 is out, fan2404 skipped
        {"fan2004.lzh", QDate(), false},           // no program day
        {"fan2004.txt", QDate(2024, 1, 6), false},
    };
    for (const Case& c : cases) {
        const QString tip = SensyuLagWarning(QLatin1String(c.loaded), c.programDay);
        EXPECT_EQ(!tip.isEmpty(), c.warned) << c.loaded << " " << c.programDay.toString(Qt::ISODate).toStdString();
        if (c.warned) {
            EXPECT_TRUE(tip.contains(QStringLiteral("選手ファイルを更新"))) << tip.toStdString();
        }
    }
}

// Every test starts with SENSYU.QVL in the program folder holding the real fan1810 text. chosen()
// writes a file into a separate downloads folder and returns its path, as the user's pick would
// be.
class SensyuInstallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteAll(racerFile(), old));
    }
    QString racerFile() const { return QDir(program.path()).filePath(QStringLiteral("SENSYU.QVL")); }
    QString chosen(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(downloads.path()).filePath(name);
        EXPECT_TRUE(WriteAll(path, bytes));
        return path;
    }
    QTemporaryDir program, downloads;
    ProgramFolder folder{program.path()};
    // old is read when the fixture is constructed, before SetUp writes it out as the racer file,
    // so it is the reference for "left alone".
    const QByteArray old = ReadAll(RealData(QStringLiteral("fan/fan1810.txt")));
};

// A plain text file is copied in as it is, and for fan2004.txt the message names 2020年後期. For the
// archive, the message must equal SensyuInstalledMessage of the version the install reports.
TEST_F(SensyuInstallTest, TextAndArchiveReplaceTheRacerFile)
{
    const QByteArray text = ReadAll(RealData(QStringLiteral("fan/fan2004.txt")));
    SensyuInstall r = InstallSensyuFile(folder, chosen(QStringLiteral("fan2004.txt"), text));
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, QStringLiteral("2020年後期の選手ファイルに更新しました。"));
    EXPECT_EQ(ReadAll(racerFile()), text);

    // An archive is extracted next to itself and its text installed; the text stays there.
    r = InstallSensyuFile(folder, chosen(QStringLiteral("fan1904.lzh"), ReadAll(RealData(QStringLiteral("lzh/fan1904.lzh")))));
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(ReadAll(racerFile()), ReadAll(RealData(QStringLiteral("fan/fan1904.txt"))));
    EXPECT_TRUE(QFile::exists(QDir(downloads.path()).filePath(QStringLiteral("fan1904.txt"))));
    EXPECT_EQ(r.message, SensyuInstalledMessage(r.version));
}

// Every bad pick fails with a message, and the racer file keeps its old bytes. brokenArchive is
// set only for the .lzh names, which all get the fixed kFanArchiveBroken text; text picks get
// other messages. The last case is a real program file under an upper-case fan handbook name, so
// the name alone does not get a file installed.
TEST_F(SensyuInstallTest, BadChoicesLeaveTheRacerFileAlone)
{
    const QByteArray page = "<html><body>404 Not Found</body></html>";
    struct Case {
        const char* name;
        QByteArray bytes;
        bool archiveMessage;
    };
    const Case cases[] = {
        {"fan2310.lzh", page, true},                                                                   // error page saved as an archive
        {"fan2311.lzh", ReadAll(RealData(QStringLiteral("lzh/fan1904.lzh"))).left(5000), true},         // cut short
        {"fan2310.txt", page, false},                                                                  // not a fan handbook
        {"fan2312.txt", QByteArray(), false},                                                          // empty
        {"FAN2004.txt", ReadAll(RealData(QStringLiteral("program/B240101.TXT"))), false},              // another official file
    };
    for (const Case& c : cases) {
        const SensyuInstall r = InstallSensyuFile(folder, chosen(QLatin1String(c.name), c.bytes));
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_EQ(r.brokenArchive, c.archiveMessage) << c.name;
        if (c.archiveMessage) {
            EXPECT_EQ(r.message, QString::fromUtf16(kFanArchiveBroken));
        }
        EXPECT_FALSE(r.message.isEmpty()) << c.name;
        EXPECT_EQ(ReadAll(racerFile()), old) << c.name;
    }
    // A path with no file fails with the not-found message. Afterwards the program folder holds
    // SENSYU.QVL only, so no failed install leaves temporary or extracted files there.
    const SensyuInstall missing = InstallSensyuFile(folder, QDir(downloads.path()).filePath(QStringLiteral("fan9904.txt")));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.startsWith(QStringLiteral("ファイルが見つかりません。")));
    EXPECT_EQ(ReadAll(racerFile()), old);
    EXPECT_EQ(QDir(program.path()).entryList(QDir::Files), QStringList{QStringLiteral("SENSYU.QVL")}); // no leftovers
}
