// Fetching against the loopback server: real pages under their real paths, and the faults.
#include "net/beforeinfo.h"
#include "net/mOdds.h"
#include "net/oddspages.h"
#include "net_fixture.h"
#include "platform/fetcher.h"
#include "platform/http.h"
#include "platform/online.h"
#include "platform/pagecache.h"
#include "platform/settingsstore.h"
#include "platform/websites.h"
#include "support/httpserver.h"

#include <QTemporaryDir>
#include <chrono>
#include <thread>
#include <gtest/gtest.h>

using Fault = LoopbackServer::Fault;
using net_fixture::RealPage;

namespace {

// The path and query of race 4's trifecta page at stadium 24 on the fixture day. Serving under
// this exact address means only a correctly built URL reaches the page.
const QString kOdds3t = QStringLiteral("/owpc/pc/race/odds3t?rno=4&jcd=24&hd=20260725");

// Short limits keep fault cases, above all the server that never answers, to a few seconds each.
FetchOptions quick()
{
    FetchOptions o;
    o.connectTimeoutMs = 2000;
    o.transferTimeoutMs = 3000;
    return o;
}

} // namespace

// OddsPageUrl builds the address against a server holding the page at its real path, so a wrong
// path or query misses the page. The request must also identify the client and offer gzip.
TEST(Http, RealPageUnderItsRealAddress)
{
    LoopbackServer server;
    const QByteArray page = RealPage(QStringLiteral("odds/odds3t_24_4R_20260725.html"));
    server.Serve(kOdds3t, page);
    // AllAt points every site at the loopback origin.
    const WebSites sites = WebSites::AllAt(server.origin());
    const QString url = OddsPageUrl(sites, OddsPageKind::Trifecta, QStringLiteral("24"), 4, QStringLiteral("20260725"));
    const FetchResult r = FetchUrlBytes(url, quick());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, page);
    const QByteArray head = server.LastRequestHead();
    EXPECT_TRUE(head.contains("User-Agent: Quorvel/6.0")) << head.constData();
    EXPECT_TRUE(head.contains("Accept-Encoding:")) << head.constData();
    EXPECT_TRUE(head.contains("gzip")) << head.constData();
}

// The page is reached through a redirect and sent compressed. The body must come back decoded and
// byte-equal, and finalAddress must name the redirect's target, not the address asked for.
TEST(Http, RedirectsFollowedAndCompressedBodiesDecoded)
{
    LoopbackServer server;
    const QByteArray page = RealPage(QStringLiteral("odds/odds3t_24_4R_20260725.html"));
    server.ServeCompressed(kOdds3t, page);
    server.Redirect(QStringLiteral("/moved"), kOdds3t);
    const FetchResult r = FetchUrlBytes(server.origin() + QStringLiteral("/moved"), quick());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.body, page);
    EXPECT_EQ(r.finalAddress, server.origin() + kOdds3t);
    EXPECT_TRUE(server.LastRequestHead().contains("deflate")); // so the body came compressed
}

// Each fault is served under its own path, /fault/<n>, so one case's fault cannot affect another.
// Every failure must give ok false, an empty body and an error text. The status is the HTTP status
// that arrived, or 0 when none did. A body cut short still reports 200 but is refused.
TEST(Http, FaultsComeBackAsErrorsNeverAsPages)
{
    LoopbackServer server;
    const QByteArray page = RealPage(QStringLiteral("odds/odds3t_24_4R_20260725.html"));
    struct Case { const char* name; Fault fault; int status; };
    const Case cases[] = {
        {"not found", Fault::NotFound, 404},
        {"server error", Fault::ServerError, 500},
        {"body cut short", Fault::CutShort, 200},
        {"redirect loop", Fault::RedirectLoop, 302},
        {"accepts and never answers", Fault::NeverAnswer, 0},
    };
    for (const Case& c : cases) {
        const QString target = QStringLiteral("/fault/%1").arg(int(c.fault));
        server.Serve(target, page);
        server.SetFault(target, c.fault);
        const FetchResult r = FetchUrlBytes(server.origin() + target, quick());
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_TRUE(r.body.isEmpty()) << c.name;
        EXPECT_FALSE(r.error.isEmpty()) << c.name;
        EXPECT_EQ(r.status, c.status) << c.name;
    }
    // The looping path may receive at most six requests, so following redirects stops well before
    // the time-out.
    EXPECT_LE(server.RequestCount(QStringLiteral("/fault/%1").arg(int(Fault::RedirectLoop))), 6); // bounded

    // A refused connection also reports status 0. A file: address and text that is not an address
    // are refused too, even with default options.
    const FetchResult refused = FetchUrlBytes(QStringLiteral("http://127.0.0.1:%1/").arg(LoopbackServer::RefusedPort()), quick());
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.status, 0);
    EXPECT_FALSE(FetchUrlBytes(QStringLiteral("file:///etc/passwd")).ok);
    EXPECT_FALSE(FetchUrlBytes(QStringLiteral("not an address")).ok);
}

// A 10 MiB body (10 << 20 bytes) must come back as a failure with an empty body, never as the
// first part of the page.
TEST(Http, OversizedBodyIsRefusedNotTruncated)
{
    LoopbackServer server;
    server.Serve(QStringLiteral("/big"), QByteArray(10 << 20, 'x'));
    const FetchResult r = FetchUrlBytes(server.origin() + QStringLiteral("/big"), quick());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.body.isEmpty());
}

// The environment value is saved first and restored at the end, so later tests still reach the
// loopback server. All checks here are EXPECTs, which do not end the test, so the restore always
// runs.
TEST(WebSitesSettings, DefaultsStoredValuesAndBadOrigins)
{
    // The test run points the defaults at the loopback address; this test is about the real ones.
    const QByteArray testOrigin = qgetenv("QUORVEL_WEB_ORIGIN");
    qunsetenv("QUORVEL_WEB_ORIGIN");
    QTemporaryDir dir;
    SettingsStore store(dir.filePath(QStringLiteral("Quorvel6.ini")));
    // With nothing stored, the built-in default origin is used.
    EXPECT_EQ(WebSites::Load(store).Origin(WebSite::RaceInfo), QStringLiteral("https://www.boatrace.jp"));
    // The stored trailing slash is dropped on load. The ftp origin is malformed, so that site
    // keeps its default.
    store.SetString(QStringLiteral("Web"), WebSites::Key(WebSite::RaceInfo), QStringLiteral("http://127.0.0.1:8080/"));
    store.SetString(QStringLiteral("Web"), WebSites::Key(WebSite::Data), QStringLiteral("ftp://example"));
    const WebSites w = WebSites::Load(store);
    EXPECT_EQ(w.Origin(WebSite::RaceInfo), QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(w.Origin(WebSite::Data), WebSites::DefaultOrigin(WebSite::Data)); // malformed: default kept
    // The product has no home page: its origin is empty until the user names one.
    EXPECT_TRUE(w.Origin(WebSite::Home).isEmpty());
    EXPECT_TRUE(w.HelpPageAddress().isEmpty());
    EXPECT_FALSE(w.LegacyOdds); // today's pages by default
    EXPECT_FALSE(w.LegacyComments);

    // Saved and read back whole.
    WebSites changed = w;
    changed.SetOrigin(WebSite::Mobile, QStringLiteral("https://m.example.test:8443"));
    changed.LegacyOdds = true;
    changed.LegacyComments = true;
    // Save writes every origin and both legacy flags. The loop compares all kWebSiteCount sites,
    // not only the changed one.
    changed.Save(store);
    const WebSites back = WebSites::Load(store);
    for (int i = 0; i < kWebSiteCount; ++i)
        EXPECT_EQ(back.Origin(WebSite(i)), changed.Origin(WebSite(i))) << i;
    EXPECT_TRUE(back.LegacyOdds);
    EXPECT_TRUE(back.LegacyComments);

    // An origin is http or https with a host, an optional port and at most a trailing slash. A
    // path, a query, user information, a missing scheme or empty text are refused.
    const struct { const char* text; bool ok; } origins[] = {
        {"https://www.boatrace.jp", true}, {"http://127.0.0.1:5000", true}, {"http://host/", true},
        {"http://host/path", false}, {"host", false}, {"ftp://host", false}, {"http://host?x=1", false},
        {"", false}, {"http://user@host", false},
    };
    for (const auto& o : origins)
        EXPECT_EQ(IsWebOrigin(QLatin1String(o.text)), o.ok) << o.text;

    // QUORVEL_WEB_ORIGIN replaces the defaults only: a site the settings name keeps its origin,
    // and a malformed value changes nothing.
    qputenv("QUORVEL_WEB_ORIGIN", "http://127.0.0.1:9");
    QTemporaryDir other;
    SettingsStore fresh(other.filePath(QStringLiteral("Quorvel6.ini")));
    fresh.SetString(QStringLiteral("Web"), WebSites::Key(WebSite::Data), QStringLiteral("http://127.0.0.1:8080"));
    const WebSites test = WebSites::Load(fresh);
    // Sites with no stored value take the environment origin, while Data keeps its stored one.
    EXPECT_EQ(test.Origin(WebSite::RaceInfo), QStringLiteral("http://127.0.0.1:9"));
    EXPECT_EQ(test.Origin(WebSite::Voting), QStringLiteral("http://127.0.0.1:9"));
    EXPECT_EQ(test.Origin(WebSite::Data), QStringLiteral("http://127.0.0.1:8080"));
    qputenv("QUORVEL_WEB_ORIGIN", "not an origin");
    EXPECT_EQ(WebSites::Load(fresh).Origin(WebSite::RaceInfo), WebSites::DefaultOrigin(WebSite::RaceInfo));
    // isNull tells an unset variable from one set to empty, so the environment is put back exactly
    // as it was.
    if (testOrigin.isNull())
        qunsetenv("QUORVEL_WEB_ORIGIN");
    else
        qputenv("QUORVEL_WEB_ORIGIN", testOrigin);
}

// An address never stored, and the empty address, give an empty file name. A second Store replaces
// the first. Keys are exact addresses, so a change of letter case finds nothing. A single file
// after two stores shows no temporary file is left behind.
TEST(PageCache, KeepsEachExactAddressAtomically)
{
    QTemporaryDir dir;
    const PageCache cache(dir.filePath(QStringLiteral("pages")));
    const QString a = QStringLiteral("https://www.boatrace.jp/owpc/pc/race/odds3t?rno=4&jcd=24&hd=20260725");
    EXPECT_EQ(cache.UrlCacheFile(a), QString());
    EXPECT_EQ(cache.UrlCacheFile(QString()), QString());
    ASSERT_TRUE(cache.Store(a, "first"));
    ASSERT_TRUE(cache.Store(a, "second"));
    EXPECT_EQ(ReadAll(cache.UrlCacheFile(a)), QByteArray("second"));
    EXPECT_EQ(cache.UrlCacheFile(QString(a).replace(QStringLiteral("boatrace"), QStringLiteral("BoatRace"))), QString());
    EXPECT_EQ(QDir(cache.folder()).entryList(QDir::Files).size(), 1); // no temporary file left
    EXPECT_TRUE(PageCache::DefaultFolder().endsWith(QStringLiteral("/Quorvel6/pages")));
}

// OnlineFromRoutes takes an IPv4 route table in the layout of /proc/net/route and an IPv6 table in
// the layout of /proc/net/ipv6_route. A default route through eth0 counts as online. A route to
// one network, or a default route through lo, does not, and no tables at all means offline.
TEST(Online, DefaultRouteRule)
{
    const QByteArray header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\n";
    EXPECT_TRUE(OnlineFromRoutes(header + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t0\t00000000\n", {}));
    EXPECT_FALSE(OnlineFromRoutes(header + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\n", {}));
    EXPECT_FALSE(OnlineFromRoutes(header + "lo\t00000000\t00000000\t0001\t0\t0\t0\t00000000\n", {}));
    EXPECT_FALSE(OnlineFromRoutes({}, {}));
    const QByteArray zero(32, '0');
    // The IPv6 rule matches the IPv4 one: a default route through eth0 counts, while the same kind
    // of line on lo does not.
    EXPECT_TRUE(OnlineFromRoutes({}, zero + " 00 " + zero + " 00 fe800000000000000000000000000001 00000400 00000001 00000000 00000003 eth0\n"));
    EXPECT_FALSE(OnlineFromRoutes({}, zero + " 00 " + zero + " 00 " + zero + " ffffffff 00000001 00000000 00200200 lo\n"));
    // This only shows the call returns without a QCoreApplication. Its answer depends on the
    // machine and is not checked.
    IsOnline(); // answers without an application object
}

// A result is stale unless stadium, race and day all equal the current selection, so an empty
// selection makes it stale.
TEST(Fetcher, StaleDecision)
{
    const FetchTag tag{QStringLiteral("24"), 4, QStringLiteral("20260725"), 0};
    struct Case { const char* name; RaceSelection now; bool stale; };
    const Case cases[] = {
        {"same race", {QStringLiteral("24"), 4, QStringLiteral("20260725")}, false},
        {"another race", {QStringLiteral("24"), 5, QStringLiteral("20260725")}, true},
        {"another stadium", {QStringLiteral("23"), 4, QStringLiteral("20260725")}, true},
        {"another day", {QStringLiteral("24"), 4, QStringLiteral("20260726")}, true},
        {"nothing selected", {QString(), 0, QString()}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsStaleResult(tag, c.now), c.stale) << c.name;
}

// Two loopback servers stand for two sites: one accepts the request and never answers, the other
// serves the page. The healthy page must arrive while the hanging transfer is open, each poll must
// stay short, and destroying the fetcher must end the hang.
TEST(Fetcher, HangingSiteNeverBlocksTheCallerNorOtherSites)
{
    LoopbackServer hanging;
    LoopbackServer healthy;
    hanging.SetFault(kOdds3t, Fault::NeverAnswer);
    const QByteArray page = RealPage(QStringLiteral("odds/odds3t_24_4R_20260725.html"));
    healthy.Serve(kOdds3t, page);
    const FetchTag tag{QStringLiteral("24"), 4, QStringLiteral("20260725"), 1};

    CompletionQueue done;
    FetchOptions options;
    options.transferTimeoutMs = 60000; // the hang outlasts the test: only cancellation ends it
    QTemporaryDir dir;
    const PageCache cache(dir.filePath(QStringLiteral("pages")));
    // Completions go to done's sink, and each page that arrives is also written to the cache.
    auto fetcher = std::make_unique<BackgroundFetcher>(done.Sink(), options, FetchFunction{}, &cache);
    // The hanging request is submitted first, so the healthy one must not wait behind it.
    fetcher->Submit({tag, hanging.origin() + kOdds3t});
    fetcher->Submit({tag, healthy.origin() + kOdds3t});

    // The caller's loop: submit and poll while the hanging transfer is in flight. Each round
    // is far below any human-visible delay; the bound is generous for a loaded machine.
    std::vector<FetchCompletion> got;
    using clock = std::chrono::steady_clock;
    clock::duration slowest{};
    // The loop runs at most 400 rounds of 10 ms sleeps until the first completion. slowest keeps
    // the longest single Submit plus TakeAll.
    for (int round = 0; round < 400 && got.empty(); ++round) {
        const auto t0 = clock::now();
        fetcher->Submit({tag, hanging.origin() + kOdds3t}); // equal to a queued one: not queued twice
        for (FetchCompletion& c : done.TakeAll())
            got.push_back(std::move(c));
        slowest = std::max(slowest, clock::now() - t0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Exactly one completion is expected, because the hanging request never finishes and its
    // repeats were not queued again.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(got[0].result.ok);
    EXPECT_EQ(got[0].result.body, page);
    EXPECT_EQ(got[0].tag, tag);
    // The page is in the cache under its exact address before the result arrives.
    EXPECT_EQ(ReadAll(cache.UrlCacheFile(healthy.origin() + kOdds3t)), page);
    EXPECT_EQ(cache.UrlCacheFile(hanging.origin() + kOdds3t), QString());
    EXPECT_LT(slowest, std::chrono::milliseconds(500));
    EXPECT_EQ(fetcher->Pending(), 2); // the hanging one and the one queued behind it

    // Closing cancels the hanging transfer instead of waiting for its time-out.
    const auto t0 = clock::now();
    // Destroying the fetcher must cancel the open transfer. The 20 s bound is far below the 60 s
    // transfer limit, so passing shows cancellation rather than a time-out.
    fetcher.reset();
    EXPECT_LT(clock::now() - t0, std::chrono::seconds(20));
    // The cancelled transfer delivers no completion.
    EXPECT_TRUE(done.TakeAll().empty());
}

// Transfers to one origin run one at a time. While /hang holds the site, a second request waits
// without reaching the server. Setting the cancel flag ends the first with the error text
// "cancelled", after which the second is sent.
TEST(Http, OneTransferPerSiteAtATime)
{
    LoopbackServer server;
    server.SetFault(QStringLiteral("/hang"), Fault::NeverAnswer);
    server.Serve(QStringLiteral("/page"), "<html></html>");
    std::atomic<bool> cancel{false};
    FetchOptions hangOptions;
    hangOptions.cancel = &cancel;
    FetchResult hung, second;
    std::thread a([&] { hung = FetchUrlBytes(server.origin() + QStringLiteral("/hang"), hangOptions); });
    // This waits up to 5 s (500 × 10 ms) for the server to see the hanging request, so the second
    // request starts only once the site is taken.
    for (int i = 0; i < 500 && server.RequestCount(QStringLiteral("/hang")) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server.RequestCount(QStringLiteral("/hang")), 1);
    std::thread b([&] { second = FetchUrlBytes(server.origin() + QStringLiteral("/page"), quick()); });
    // 300 ms gives the second thread time to reach the server if it were not held back.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(server.RequestCount(QStringLiteral("/page")), 0); // waits for the site
    cancel = true;
    a.join();
    b.join();
    EXPECT_FALSE(hung.ok);
    EXPECT_EQ(hung.error, QStringLiteral("cancelled"));
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(server.RequestCount(QStringLiteral("/page")), 1);
}

// BeforeInfoFetch wraps a fetch function. When the page says the site has no data yet, it asks two
// more times and then returns that answer as a success. A page with figures is fetched once, and a
// failed fetch is returned without asking again.
TEST(BeforeInfoFetch, AsksAgainWhileTheSiteHasNoDataYet)
{
    LoopbackServer server;
    const QString target = QStringLiteral("/owpc/pc/race/beforeinfo?rno=4&jcd=24&hd=20260725");
    const FetchFunction fetch = BeforeInfoFetch(FetchUrlBytes);
    // RequestCount is cumulative per path, so the later expected counts of 4 and 5 each add one
    // request.
    server.Serve(target, QStringLiteral("<html><body>直前情報 データが存在しないため表示できません</body></html>").toUtf8());
    FetchResult r = fetch(server.origin() + target, quick());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(server.RequestCount(target), 3); // the first answer and two more, then given as it is

    const QByteArray page = RealPage(QStringLiteral("beforeinfo/beforeinfo_24_4R_20260725.html"));
    server.Serve(target, page);
    r = fetch(server.origin() + target, quick());
    EXPECT_EQ(r.body, page);
    EXPECT_EQ(server.RequestCount(target), 4); // a page with figures: asked once

    server.SetFault(target, Fault::NotFound);
    EXPECT_FALSE(fetch(server.origin() + target, quick()).ok);
    EXPECT_EQ(server.RequestCount(target), 5); // a failure is not retried
}
