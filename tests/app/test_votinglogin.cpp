// The login decisions: when to fill the form, the form script, the voting site's address and
// the waiting rule for a page that never completes.
#include "app/votinglogin.h"
#include "platform/settingsstore.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(VotingLogin, WhenTheFormIsFilled)
{
    const QString page = QStringLiteral("<div>インターネット投票</div><form>…</form>");
    const QString maintenance = QStringLiteral("<div>ただいまメンテナンス中です</div>");
    struct Case {
        Credentials c;
        QString body;
        bool fill;
    } cases[] = {
        {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, page, true},
        {{QStringLiteral("1"), QStringLiteral("2"), QString()}, page, true}, // the PIN is not tested
        {{QString(), QStringLiteral("2"), QStringLiteral("3")}, page, false},
        {{QStringLiteral("1"), QString(), QStringLiteral("3")}, page, false},
        {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, maintenance, false},
        {{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}, QString(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShouldFillLogin(c.c, c.body), c.fill) << c.body.toStdString();
}

TEST(VotingLogin, ScriptQuotesTheCredentials)
{
    // A credential that would close the string or carry a placeholder stays one literal.
    const QString s = LoginScript({QStringLiteral("1'\");alert(1)//"), QStringLiteral("%2\\"), QStringLiteral("pin")});
    EXPECT_TRUE(s.contains(QStringLiteral("set('memberNo', \"1'\\\");alert(1)//\")")));
    EXPECT_TRUE(s.contains(QStringLiteral("set('authPassword', \"%2\\\\\")")));
    EXPECT_TRUE(s.contains(QStringLiteral("set('pin', \"pin\")")));
    EXPECT_TRUE(s.contains(QStringLiteral("\"ログインする\"")));
}

TEST(VotingLogin, SiteOriginFromTheWebSection)
{
    // The test run points the defaults at the loopback address; this test is about the real ones.
    const QByteArray testOrigin = qgetenv("QUORVEL_WEB_ORIGIN");
    qunsetenv("QUORVEL_WEB_ORIGIN");
    const auto restore = qScopeGuard([&] {
        if (!testOrigin.isNull())
            qputenv("QUORVEL_WEB_ORIGIN", testOrigin);
    });
    QTemporaryDir tmp;
    SettingsStore s(tmp.filePath(QStringLiteral("Quorvel6.ini")));
    EXPECT_EQ(VotingTopPage(s), QStringLiteral("https://ib.mbrace.or.jp/"));
    struct Case {
        const char* stored;
        const char* top;
    } cases[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"http://127.0.0.1:8080/", "http://127.0.0.1:8080/"},
        {"ftp://example.invalid", "https://ib.mbrace.or.jp/"},
        {"http://127.0.0.1/login", "https://ib.mbrace.or.jp/"},
        {"not an address", "https://ib.mbrace.or.jp/"},
    };
    for (const Case& c : cases) {
        s.SetString(QStringLiteral("Web"), QStringLiteral("VotingSite"), QString::fromLatin1(c.stored));
        EXPECT_EQ(VotingTopPage(s), QString::fromLatin1(c.top)) << c.stored;
    }
}

TEST(VotingLogin, PageWaitReloadsEveryTwentySecondsThenGivesUp)
{
    PageWait w(1000);
    using S = PageWait::Step;
    struct Tick {
        qint64 at;
        S step;
    } ticks[] = {
        {1001, S::Wait},   {21000, S::Wait},   {21001, S::Reload}, {30000, S::Wait},
        {41001, S::Wait},  {41002, S::Reload}, {61003, S::Reload}, {120999, S::Reload},
        {121000, S::GiveUp},
    };
    for (const Tick& t : ticks)
        EXPECT_EQ(w.Tick(t.at), t.step) << t.at;
    EXPECT_EQ(w.reloads(), 4);
}

} // namespace
