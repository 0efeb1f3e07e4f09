// Downloads of the program and results archives against the loopback server.
#include "app/download.h"
#include "platform/programfolder.h"
#include "support/httpserver.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reads a real archive from the test data's lzh folder by file name. The tests use these bytes
// both as what the loopback server serves and as the expected saved content, so a byte-for-byte
// compare shows the download wrote exactly what was served.
QByteArray realArchive(const char* name)
{
    return ReadAll(RealData(QStringLiteral("lzh/") + QLatin1String(name)));
}

// Lists every file, hidden and system ones included, sorted by name. A leftover temporary or
// partial file of any kind would therefore show up and break the exact list compares below.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

// The cases pin the evening switch. At 17:59:59 on 2 Jan the program is that day's (b240102) and
// the results are the day before's (k240101). From 18:00 both move one day on (b240103, k240102).
// The last two cases cross the year boundary both ways, so the two-digit year in the names moves
// with the date.
TEST(DownloadDays, ClockRuleAndCalendar)
{
    struct Case {
        QDateTime now;
        const char* program;
        const char* results;
    };
    const Case cases[] = {
        {QDateTime(QDate(2024, 1, 2), QTime(17, 59, 59)), "b240102.lzh", "k240101.lzh"},
        {QDateTime(QDate(2024, 1, 2), QTime(18, 0)), "b240103.lzh", "k240102.lzh"},
        {QDateTime(QDate(2024, 1, 1), QTime(0, 0)), "b240101.lzh", "k231231.lzh"},
        {QDateTime(QDate(2024, 12, 31), QTime(23, 30)), "b250101.lzh", "k241231.lzh"},
    };
    for (const Case& c : cases) {
        const DownloadDays d = DownloadDaysAt(c.now);
        EXPECT_EQ(ProgramArchiveName(d.program), QLatin1String(c.program)) << c.now.toString().toStdString();
        EXPECT_EQ(ResultsArchiveName(d.results), QLatin1String(c.results)) << c.now.toString().toStdString();
    }

    // For a chosen day, tomorrow is accepted, but the day after tomorrow gives an invalid program
    // date. For a past day such as 9 Mar, the results day is the one before it, 8 Mar.
    const QDate today(2024, 3, 10);
    EXPECT_EQ(DownloadDaysFor(today.addDays(1), today).program, today.addDays(1)); // tomorrow is accepted
    EXPECT_FALSE(DownloadDaysFor(today.addDays(2), today).program.isValid());     // the day after is ignored
    const DownloadDays yesterday = DownloadDaysFor(today.addDays(-1), today);
    EXPECT_EQ(yesterday.program, today.addDays(-1));
    EXPECT_EQ(yesterday.results, today.addDays(-2));
}

// The month folder in an address comes from the archive's own day, not from the day it is asked
// on. On 1 Feb the results archive of 31 Jan lies under 202401, while the program archive of 1 Feb
// lies under 202402.
TEST(DownloadAddresses, MonthFoldersOfEachDay)
{
    const WebSites sites;
    const QString data = sites.Origin(WebSite::Data);
    EXPECT_EQ(ProgramArchiveAddress(sites, QDate(2024, 1, 31)), data + QStringLiteral("/od2/B/202401/b240131.lzh"));
    EXPECT_EQ(ResultsArchiveAddress(sites, QDate(2024, 1, 30)), data + QStringLiteral("/od2/K/202401/k240130.lzh"));
    const DownloadDays feb = DownloadDaysFor(QDate(2024, 2, 1), QDate(2024, 2, 1));
    EXPECT_EQ(ResultsArchiveAddress(sites, feb.results), data + QStringLiteral("/od2/K/202401/k240131.lzh"));
    EXPECT_EQ(ProgramArchiveAddress(sites, feb.program), data + QStringLiteral("/od2/B/202402/b240201.lzh"));
}

// A fresh program folder has no saved choice, so the default folder is returned. SetDownloadFolder
// stores the choice in sub/downloader.ini under the program folder, and from then on
// DownloadFolder returns it.
TEST(DownloadFolder, SavePathOrTheUsersDownloadFolder)
{
    QTemporaryDir root;
    const ProgramFolder folder(root.path());
    EXPECT_EQ(DownloadFolder(folder), DefaultDownloadFolder());
    EXPECT_TRUE(DefaultDownloadFolder().endsWith(QStringLiteral("/Quorvel")));
    const QString chosen = root.filePath(QStringLiteral("dl"));
    ASSERT_TRUE(SetDownloadFolder(folder, chosen));
    EXPECT_TRUE(QFile::exists(root.filePath(QStringLiteral("sub/downloader.ini"))));
    EXPECT_EQ(DownloadFolder(folder), chosen);
}

// Whether bytes form an archive is judged from the bytes themselves. Both real archives pass,
// while an HTML page and an empty array fail; the same kind of page is what one fault case below
// serves in place of an archive.
TEST(LzhArchive, RecognisesArchivesNotPages)
{
    EXPECT_TRUE(LooksLikeLzhArchive(realArchive("b240101.lzh")));
    EXPECT_TRUE(LooksLikeLzhArchive(realArchive("k240101.lzh")));
    EXPECT_FALSE(LooksLikeLzhArchive("<html><body>Not Found</body></html>"));
    EXPECT_FALSE(LooksLikeLzhArchive({}));
}

// Each test gets its own loopback server, sites pointed at its origin, and a temporary folder.
// SetUp serves the real program archive of 2 Jan and results archive of 1 Jan at exactly the paths
// the address functions build for those days.
class Download : public ::testing::Test {
protected:
    void SetUp() override
    {
        sites = WebSites::AllAt(server.origin());
        server.Serve(QStringLiteral("/od2/B/202401/b240102.lzh"), realArchive("b240102.lzh"));
        server.Serve(QStringLiteral("/od2/K/202401/k240101.lzh"), realArchive("k240101.lzh"));
    }
    // The program address is first and the results address second, so files[0] and files[1] in the
    // tests are those two outcomes in that order. The dl folder is not created here; the
    // successful test shows the download makes it.
    DownloadRequest request(int limitMs = kDownloadLimitMs) const
    {
        DownloadRequest r;
        r.addresses = {ProgramArchiveAddress(sites, QDate(2024, 1, 2)), ResultsArchiveAddress(sites, QDate(2024, 1, 1))};
        r.folder = dir.filePath(QStringLiteral("dl"));
        r.limitMs = limitMs;
        return r;
    }
    QString saved(const char* name) const { return dir.filePath(QStringLiteral("dl/") + QLatin1String(name)); }
    LoopbackServer server;
    WebSites sites;
    QTemporaryDir dir;
};

// Both transfers succeed, and the saved bytes equal the served ones. The folder holds exactly the
// two archive names, so a successful save leaves no temporary file behind.
TEST_F(Download, SavesBothArchivesUnderTheirNames)
{
    const auto files = DownloadArchives(request());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].ok) << files[0].error.toStdString();
    EXPECT_TRUE(files[1].ok) << files[1].error.toStdString();
    EXPECT_EQ(ReadAll(saved("b240102.lzh")), realArchive("b240102.lzh"));
    EXPECT_EQ(ReadAll(saved("k240101.lzh")), realArchive("k240101.lzh"));
    EXPECT_EQ(filesIn(dir.filePath(QStringLiteral("dl"))), QStringList({QStringLiteral("b240102.lzh"), QStringLiteral("k240101.lzh")}));
}

// Before each fault the folder is wiped. The program archive must then fail with a non-empty
// error, while the results archive on its own path still succeeds, and only k240101.lzh may
// remain. No partial file or error page is ever kept under the program archive's name.
TEST_F(Download, FaultsLeaveNothingUnderTheArchivesName)
{
    const QString program = QStringLiteral("/od2/B/202401/b240102.lzh");
    struct Case {
        const char* what;
        LoopbackServer::Fault fault;
        QByteArray body; // served in place of the archive when not empty
    };
    const Case cases[] = {
        {"not found", LoopbackServer::Fault::NotFound, {}},
        {"server error", LoopbackServer::Fault::ServerError, {}},
        {"error page in place of the archive", LoopbackServer::Fault::None, "<html><body>メンテナンス中</body></html>"},
        {"body cut short", LoopbackServer::Fault::CutShort, {}},
        {"wrong Content-Length", LoopbackServer::Fault::ShortLength, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // When a case gives no body, the real archive is served again, because the HTML case
        // replaces it. The fault is set for every case; the HTML case uses None, so the page
        // itself is what arrives.
        server.Serve(program, c.body.isEmpty() ? realArchive("b240102.lzh") : c.body);
        server.SetFault(program, c.fault);
        QDir(dir.filePath(QStringLiteral("dl"))).removeRecursively();
        const auto files = DownloadArchives(request());
        ASSERT_EQ(files.size(), 2u);
        EXPECT_FALSE(files[0].ok);
        EXPECT_FALSE(files[0].error.isEmpty());
        EXPECT_TRUE(files[1].ok); // the results archive still arrives
        EXPECT_EQ(filesIn(dir.filePath(QStringLiteral("dl"))), QStringList({QStringLiteral("k240101.lzh")}));
    }
}

// An older archive is first saved under the target name. The cut-short transfer fails, and the
// target still holds the older bytes afterwards, so a failed download does not overwrite an
// earlier copy.
TEST_F(Download, FailedDownloadKeepsAnEarlierCopy)
{
    QDir().mkpath(dir.filePath(QStringLiteral("dl")));
    ASSERT_TRUE(WriteAll(saved("b240102.lzh"), realArchive("b240101.lzh")));
    server.SetFault(QStringLiteral("/od2/B/202401/b240102.lzh"), LoopbackServer::Fault::CutShort);
    const auto files = DownloadArchives(request());
    EXPECT_FALSE(files[0].ok);
    EXPECT_EQ(ReadAll(saved("b240102.lzh")), realArchive("b240101.lzh"));
}

// The server never answers the program path, and the limit is 1500 ms. The results archive fails
// too, although its own path would answer, and nothing is saved.
TEST_F(Download, SilentServerEndsAtTheLimitAndCancelStopsAtOnce)
{
    server.SetFault(QStringLiteral("/od2/B/202401/b240102.lzh"), LoopbackServer::Fault::NeverAnswer);
    auto files = DownloadArchives(request(1500));
    EXPECT_FALSE(files[0].ok);
    EXPECT_FALSE(files[1].ok); // the limit covers both transfers
    EXPECT_TRUE(filesIn(dir.filePath(QStringLiteral("dl"))).isEmpty());

    // The cancel flag is already set before the call. Both transfers fail, the results path is
    // never requested at all, and the folder stays empty.
    std::atomic<bool> cancel{true};
    DownloadRequest r = request();
    r.cancel = &cancel;
    files = DownloadArchives(r);
    EXPECT_FALSE(files[0].ok);
    EXPECT_FALSE(files[1].ok);
    EXPECT_EQ(server.RequestCount(QStringLiteral("/od2/K/202401/k240101.lzh")), 0);
    EXPECT_TRUE(filesIn(dir.filePath(QStringLiteral("dl"))).isEmpty());
}

// RunProgramDownload asks questions and reports through the recording UI. Each case queues yes/no
// answers in the order they are asked (replace first, then open), and the recorded texts show
// which questions and messages came. It returns the saved program path only when the user chose to
// open it, and an empty string otherwise.
TEST_F(Download, CommandQuestionsAndMessages)
{
    const QString folder = dir.filePath(QStringLiteral("dl"));
    const DownloadDays days{QDate(2024, 1, 2), QDate(2024, 1, 1)};
    const DownloadTransfer transfer = [](const DownloadRequest& r) { return DownloadArchives(r); };
    const QString prog = saved("b240102.lzh");

    // The question shows the program day in Japanese date form, so 2 Jan 2024 reads 2024年1月2日.
    EXPECT_TRUE(DownloadQuestion(days.program).startsWith(QStringLiteral("番組ファイルのダウンロードを行いますか。\n\n対象ファイル： 2024年1月2日")));

    struct Case {
        const char* what;
        bool existing;            // an earlier copy of the program archive is there
        std::deque<bool> answers; // replace?, open?
        LoopbackServer::Fault fault;
        QStringList texts;        // questions and messages in order
        bool opens;
    };
    const QString replace = QStringLiteral("既にファイルが存在しますが、置換えますか。");
    const QString done = QStringLiteral("番組ファイルのダウンロードが終了しました。すぐに開きますか。");
    const QString failed = QStringLiteral("番組ファイルのダウンロードが失敗しました。");
    // In "existing, kept", answering no to replace ends the command with no further message.
    // "missing on the site" needs no answers, since only the failure warning is shown. "existing,
    // replace fails" asks to replace, then warns, and never asks to open.
    const Case cases[] = {
        {"fresh, opened", false, {true}, LoopbackServer::Fault::None, {done}, true},
        {"fresh, not opened", false, {false}, LoopbackServer::Fault::None, {done}, false},
        {"existing, kept", true, {false}, LoopbackServer::Fault::None, {replace}, false},
        {"existing, replaced", true, {true, true}, LoopbackServer::Fault::None, {replace, done}, true},
        {"missing on the site", false, {}, LoopbackServer::Fault::NotFound, {failed}, false},
        {"existing, replace fails", true, {true}, LoopbackServer::Fault::CutShort, {replace, failed}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without the archive, unless it writes the "old" placeholder as the
        // earlier copy.
        QDir(folder).removeRecursively();
        if (c.existing) {
            QDir().mkpath(folder);
            ASSERT_TRUE(WriteAll(prog, "old"));
        }
        server.SetFault(QStringLiteral("/od2/B/202401/b240102.lzh"), c.fault);
        // A fresh recorder for each case keeps messages from earlier cases out of the compare.
        RecordingUi ui;
        ui.yesNoAnswers = c.answers;
        const QString opened = RunProgramDownload(ui, sites, folder, days, transfer);
        QStringList texts;
        for (const RecordedMessage& m : ui.messages)
            texts << m.text;
        EXPECT_EQ(texts, c.texts);
        EXPECT_EQ(opened, c.opens ? prog : QString());
        // Whenever the failure text appears, it is the last message and it carries the warning
        // icon.
        if (c.texts.contains(failed)) {
            EXPECT_EQ(ui.messages.back().icon, MsgIcon::Warning);
        }
        // Kept or failed: the earlier copy is untouched.
        if (c.existing && !c.opens) {
            EXPECT_EQ(ReadAll(prog), QByteArray("old"));
        }
    }
}
