// Racers' comments: today's pit report page and the old mobile race page.
#include "common/cp932.h"
#include "net/racercomments.h"
#include "platform/websites.h"
#include "support/testsupport.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Stadium code and date of the stored real page; the "another stadium" and "another day" cases
// below differ from these in one value only.
const QString kCode = QStringLiteral("05");
const QString kDate = QStringLiteral("20260918");

QByteArray realPage()
{
    // Every pit-report test starts from these bytes and edits them, so the page is always the one
    // for stadium 05, race 12 on kDate.
    return ReadAll(RealData(QStringLiteral("html/comments/pitreport_05_12R_20260918_g1.html")));
}

// The defaults ask for exactly the race the real page shows, so a test passes only the argument it
// is about.
RacerComments read(const QByteArray& page, int raceNo = 12, const QString& code = kCode, const QString& date = kDate)
{
    return ReadPitReport(page, code, raceNo, date);
}

QByteArray replaced(QByteArray page, const char* from, const char* to)
{
    // QByteArray::replace changes every occurrence, not just the first; the by-value parameter
    // leaves the caller's page untouched.
    return page.replace(QByteArray(from), QByteArray(to));
}

// The table as the page shows it before the reporter has written anything.
QByteArray withoutComments(const QByteArray& page)
{
    // Works on decoded text so the pattern sees whole characters. Because the match stops at the
    // first '<', only a cell holding plain text is emptied; its td markup stays in place.
    QString text = QString::fromUtf8(page);
    text.replace(QRegularExpression(QStringLiteral("is-p0-10\">[^<]*</td>")), QStringLiteral("is-p0-10\"></td>"));
    return text.toUtf8();
}

QString mobilePage()
{
    // The sample goes through MobilePageText, the same decoding the character-set test below
    // checks.
    return MobilePageText(ReadAll(TestDataDir() + QStringLiteral("/net/mobile_comments_07_3R.html")));
}

} // namespace

TEST(PitReport, AddressesFromTheSiteSettings)
{
    WebSites sites;
    // The default sites give the public origin. The stadium code goes in as given ("05"), while
    // the race number is not padded (rno=12, and rno=1 below).
    EXPECT_EQ(PitReportUrl(sites, kCode, 12, kDate),
              QStringLiteral("https://www.boatrace.jp/owpc/pc/race/pitreport?rno=12&jcd=05&hd=20260918"));
    EXPECT_EQ(RacerPhotoUrl(sites, QStringLiteral("4371")), QStringLiteral("https://www.boatrace.jp/racerphoto/4371.jpg"));
    // Overriding the RaceInfo origin changes only the scheme, host and port; the path and the
    // rno/jcd/hd query keep their form.
    sites.SetOrigin(WebSite::RaceInfo, QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(PitReportUrl(sites, QStringLiteral("24"), 1, QStringLiteral("20260725")),
              QStringLiteral("http://127.0.0.1:8080/owpc/pc/race/pitreport?rno=1&jcd=24&hd=20260725"));
}

TEST(PitReport, RealPageGivesAllSixCommentsByBoat)
{
    // Comments are indexed by boat number 1 to 6, so comment[0] is not looked at here.
    const RacerComments c = read(realPage());
    // Stops here when nothing was published, since the six string checks would only add noise.
    ASSERT_TRUE(c.published);
    // Both bracket widths of the confidence mark stay as the page writes them.
    EXPECT_EQ(c.comment[1], QStringLiteral("整備をしたけど、前半レースは良くなかった。急いでリングを外します。（コメント自信度・・★☆☆）"));
    EXPECT_EQ(c.comment[2], QStringLiteral("今節は珍しく出足や回り足がいいですね。伸びもしっかり中堅はあります。乗りづらさがあるけど、"
                                           "足がいいので我慢をして乗ります。スタートはフライング一本持ちだし気をつけたいです。"
                                           "(コメント自信度・・★★☆)"));
    EXPECT_EQ(c.comment[3], QStringLiteral("ターンの押し感が前半は合っていなかった。足は悪くないので、その辺りの細かい調整ですね。"
                                           "（コメント自信度・・★★☆）"));
    EXPECT_EQ(c.comment[4], QStringLiteral("変わらず悪くないです。特に何もしていないし現状をキープしていきたい。"
                                           "スタートははっきり分かっていないけど、スリットから出ないように気を付けたいです。"
                                           "(コメント自信度・・★★☆)"));
    EXPECT_EQ(c.comment[5], QStringLiteral("今日は回り過ぎていて、乗りづらさが出ていた。12レースまでにペラ調整して、"
                                           "しっかりレースできるようにしたい。（コメント自信度・・★★☆）"));
    EXPECT_EQ(c.comment[6], QStringLiteral("エンジンの数字以上は引き出せていると思います。上はいるけど、スリット近辺の足が特徴ですね。"
                                           "もうちょっと引き出せるように調整をしていきます。(コメント自信度・・★★☆)"));
}

TEST(PitReport, BoatComesFromTheTableNotFromTheOrder)
{
    // Boats 1 and 2 swap their boat cells: each comment follows its boat number.
    QByteArray page = realPage();
    // A temporary X cell lets three replacements swap the boat cells of rows 1 and 2 without the
    // second replacement undoing the first.
    page = replaced(page, "<td class=\"is-boatColor1\">1</td>", "<td class=\"is-boatColorX\">X</td>");
    page = replaced(page, "<td class=\"is-boatColor2\">2</td>", "<td class=\"is-boatColor1\">1</td>");
    page = replaced(page, "<td class=\"is-boatColorX\">X</td>", "<td class=\"is-boatColor2\">2</td>");
    const RacerComments c = read(page);
    ASSERT_TRUE(c.published);
    // Row 1's text now lands under boat 2 and row 2's under boat 1.
    EXPECT_TRUE(c.comment[2].startsWith(QStringLiteral("整備をしたけど")));
    EXPECT_TRUE(c.comment[1].startsWith(QStringLiteral("今節は珍しく")));
}

TEST(PitReport, PagesThatGiveNoComments)
{
    const QByteArray real = realPage();
    // sixth is where the last comment's text starts, and tableEnd is the first table close after
    // it, so every comment lies before tableEnd.
    const qsizetype sixth = real.indexOf("エンジンの数字以上");
    const qsizetype tableEnd = real.indexOf("</table>", sixth);
    struct Case {
        const char* what;
        QByteArray page;
        int raceNo;
        QString code, date;
    };
    // Each case makes one change: a request that does not match the page's race, stadium or day,
    // bytes that are not a page, a renamed heading, a broken race tab link, three different
    // truncations, boat 5 listed twice with boat 6 gone, and empty comment cells.
    const Case cases[] = {
        {"another race", real, 11, kCode, kDate},
        {"another stadium", real, 12, QStringLiteral("06"), kDate},
        {"another day", real, 12, kCode, QStringLiteral("20260919")},
        {"empty", QByteArray(), 12, kCode, kDate},
        {"not a page", QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), 12, kCode, kDate},
        {"without the comments table", replaced(real, ">ピットレポート</th>", ">前検タイム</th>"), 12, kCode, kDate},
        {"without the race tab", replaced(real, "racelist?rno=12", "racelist?xno=12"), 12, kCode, kDate},
        {"cut in the sixth comment", real.left(sixth + 30), 12, kCode, kDate},
        {"cut after the fifth row", real.left(real.lastIndexOf("<tbody>", sixth)), 12, kCode, kDate},
        {"cut at half", real.left(real.size() / 2), 12, kCode, kDate},
        {"a boat twice", replaced(real, "is-boatColor6\">6<", "is-boatColor5\">5<"), 12, kCode, kDate},
        {"comments not written yet", withoutComments(real), 12, kCode, kDate},
    };
    // Guards the slicing: without a table close after the sixth comment, the final check below
    // would prove nothing.
    ASSERT_GT(tableEnd, sixth);
    for (const Case& k : cases) {
        const RacerComments c = read(k.page, k.raceNo, k.code, k.date);
        // A rejected page must give published false and all six comments empty, never a partial
        // set.
        EXPECT_FALSE(c.published) << k.what;
        for (int boat = 1; boat <= 6; ++boat)
            EXPECT_TRUE(c.comment[size_t(boat)].isEmpty()) << k.what << " boat " << boat;
    }
    // Cut after the table, the comments are all there.
    EXPECT_TRUE(read(real.left(tableEnd)).published);
}

TEST(MobileComments, AddressesOfTheOldSite)
{
    WebSites sites;
    // Only the Mobile origin is overridden, and all three addresses below are built on it.
    sites.SetOrigin(WebSite::Mobile, QStringLiteral("http://127.0.0.1:9000"));
    // Race 3 on day 2 of a meeting at stadium 07 whose first day is 1 December 2008.
    EXPECT_EQ(MobileCommentUrl(sites, QStringLiteral("07"), QDate(2008, 12, 1), QDate(2008, 12, 2), 3),
              QStringLiteral("http://127.0.0.1:9000/race/07_20081201.php?day=20081202&jyo=07&rno=03&type=program"));
    // The first two digits of the racer number name a folder: 4371 gives profile/43/4371.jpg.
    EXPECT_EQ(MobilePhotoUrl(sites, QStringLiteral("4371")), QStringLiteral("http://127.0.0.1:9000/profile/43/4371.jpg"));
    // The marker stays the same under an overridden origin, so it does not come from the origin's
    // host.
    EXPECT_EQ(MobilePlaceholderMarker(sites), QStringLiteral("www_boatrace_jp"));
}

TEST(MobileComments, ReadsTheSixCommentsInPageOrder)
{
    // Passes the same marker that MobilePlaceholderMarker returns. Entries that are the
    // placeholder (boats 3 and 5) come back empty while the page still counts as published.
    const RacerComments c = ReadMobileComments(mobilePage(), QStringLiteral("www_boatrace_jp"));
    ASSERT_TRUE(c.published);
    EXPECT_EQ(c.comment[1], QStringLiteral("ペラを叩いて伸びが来ました。"));
    EXPECT_EQ(c.comment[2], QStringLiteral("出足は普通。"));
    EXPECT_EQ(c.comment[3], QString()); // the placeholder
    EXPECT_EQ(c.comment[4], QStringLiteral("回り足がいいです。"));
    EXPECT_EQ(c.comment[5], QString());
    EXPECT_EQ(c.comment[6], QStringLiteral("スタートを決めたい。"));
}

TEST(MobileComments, PagesThatGiveNoComments)
{
    const QString page = mobilePage();
    // The cases are empty text, the page's 出走表 word replaced, a cut just before the sixth comment,
    // and a cut before the last 選手コメント heading.
    const QString cases[] = {
        QString(),
        QString(page).replace(QStringLiteral("出走表"), QStringLiteral("結果")),
        page.left(page.indexOf(QStringLiteral("スタートを決めたい"))),
        page.left(page.lastIndexOf(QStringLiteral("選手コメント"))),
    };
    for (const QString& text : cases)
        EXPECT_FALSE(ReadMobileComments(text, QStringLiteral("www_boatrace_jp")).published) << text.size();
}

TEST(MobileComments, PageTextFollowsTheDeclaredCharacterSet)
{
    const QString body = QStringLiteral("出走表 選手コメント");
    struct Case {
        const char* charset;
        QByteArray bytes;
    };
    // Shift_JIS bytes come from TextToCp932. With an empty charset declaration, these UTF-8 bytes
    // decode the same as the declared UTF-8 case.
    const Case cases[] = {
        {"Shift_JIS", TextToCp932(body)},
        {"UTF-8", body.toUtf8()},
        {"", body.toUtf8()},
    };
    for (const Case& k : cases) {
        const QByteArray page = QByteArray("<META http-equiv=Content-Type content=\"text/html; charset=") + k.charset
            + "\"><BODY>" + k.bytes;
        // endsWith leaves open how much of the META and BODY markup before the body appears in the
        // text.
        EXPECT_TRUE(MobilePageText(page).endsWith(body)) << k.charset;
    }
}
