// The internet-voting login against a login page served on the loopback address: the form is
// filled and its button pressed once, a PIN may be empty, a maintenance page or missing
// credentials leave the page alone, and a page that never completes is reloaded and finally
// shown as it is.
#include "gui/windows/VotingLogin.h"
#include "guiapp.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The 戻る input is a plain button placed before the submit button, so only the real login button
// posts the form.
const QByteArray kLoginPage = QByteArrayLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>ログイン</title></head><body>"
    "<h1>インターネット投票</h1>"
    "<form method=\"post\" action=\"/login\">"
    "<input type=\"text\" name=\"memberNo\"><input type=\"password\" name=\"pin\">"
    "<input type=\"password\" name=\"authPassword\">"
    "<input type=\"button\" value=\"戻る\">"
    "<input type=\"submit\" value=\"ログインする\">"
    "</form></body></html>");
// This is the page served for the POST. Its title is what the tests wait for after a login.
const QByteArray kLoggedIn = QByteArrayLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>投票メニュー</title></head>"
    "<body>ようこそ</body></html>");
// The maintenance page carries the same three fields and a submit button. A test expecting no post
// therefore shows the page is left alone even though it could be filled in.
const QByteArray kMaintenance = QByteArrayLiteral(
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>メンテナンス</title></head>"
    "<body>ただいまメンテナンス中です<form action=\"/login\" method=\"post\"><input name=\"memberNo\">"
    "<input name=\"pin\"><input name=\"authPassword\"><input type=\"submit\" value=\"ログインする\"></form>"
    "</body></html>");

// A small HTTP server on 127.0.0.1: the top page by mode, the form's target, and a page that
// sends half of itself and never ends.
class LoginServer : public QObject {
public:
    // The mode only changes the answer to "/". The /login target always answers with kLoggedIn.
    enum class Mode { Login, Maintenance, NeverCompletes };
    explicit LoginServer(Mode mode) : mode(mode)
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
        });
    }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }

    Mode mode;
    // Counts each request for "/", so the first load and every reload can be counted.
    int topRequests = 0;
    // Holds one decoded form body per POST to /login, in order of arrival.
    QVector<QUrlQuery> submitted;

private:
    // Collects each socket's bytes until the headers and the full body are in. For a body with
    // "Content-Length: 42", it waits until the buffer holds end + 4 + 42 bytes.
    void read(QTcpSocket* s)
    {
        QByteArray& buffer = buffers_[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QByteArray head = buffer.left(end);
        qsizetype length = 0;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("content-length:"))
                length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < end + 4 + length)
            return;
        const QByteArray body = buffer.mid(end + 4, length);
        // The request line splits into method, path and version. value() returns an empty array
        // when a part is missing.
        const QList<QByteArray> request = head.left(head.indexOf('\r')).split(' ');
        // Once the request is complete its buffer is dropped, so a later request cannot see the
        // old bytes.
        buffers_.remove(s);
        const QByteArray path = request.value(1);
        if (request.value(0) == "POST" && path == "/login") {
            submitted << QUrlQuery(QString::fromUtf8(body));
            respond(s, kLoggedIn);
        } else if (path == "/") {
            ++topRequests;
            if (mode == Mode::NeverCompletes) {
                // The page promises 100000 bytes, sends 200 and keeps the socket open, so the load
                // never finishes.
                s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: 100000\r\n\r\n");
                s->write(kLoginPage.left(200));
                return; // the rest never comes
            }
            respond(s, mode == Mode::Login ? kLoginPage : kMaintenance);
        } else {
            // Any other path gets an empty 404 and is left out of topRequests.
            s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
        }
    }
    void respond(QTcpSocket* s, const QByteArray& page)
    {
        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\nContent-Length: "
                 + QByteArray::number(page.size()) + "\r\n\r\n" + page);
        s->disconnectFromHost();
    }

    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// Lets events run until `done` holds or 30 seconds passed (a limit against a hang, not a
// measure of speed).
bool RunUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class VotingLoginTest : public ::testing::Test {
protected:
    VotingLoginTest() { TestApplication(); }
    // The QPointer is null once the browser was destroyed elsewhere, and deleting null does
    // nothing.
    ~VotingLoginTest() override { delete browser.data(); }

    // Runs the login and waits until the window is shown.
    void Login(LoginServer& server, const Credentials& c, WaitForPage::Timing timing = {})
    {
        // The browser is expected to come back hidden and to be shown only later, which the test
        // waits for.
        browser = VotingLogin(c, server.origin() + QLatin1Char('/'), nullptr, timing);
        ASSERT_TRUE(browser);
        EXPECT_FALSE(browser->isVisible());
        ASSERT_TRUE(RunUntil([this] { return browser && browser->isVisible(); }));
    }
    QString Title()
    {
        // Waits until a title exists and busy() reports false, so the title is read only after the
        // page has loaded.
        RunUntil([this] { return !browser->view()->title().isEmpty() && !browser->busy(); });
        return browser->view()->title();
    }

    QPointer<frmVotingBrowser> browser;
    // The credentials go in the order member number, authentication password, PIN, as the checks
    // in FillsTheFormAndPressesLoginOnce show.
    const Credentials all{QStringLiteral("12345678"), QStringLiteral("A1b2"), QStringLiteral("9876")};
};

TEST_F(VotingLoginTest, FillsTheFormAndPressesLoginOnce)
{
    LoginServer server(LoginServer::Mode::Login);
    Login(server, all);
    ASSERT_TRUE(RunUntil([&] { return server.submitted.size() == 1 && Title() == QStringLiteral("投票メニュー"); }));
    const QUrlQuery& q = server.submitted[0];
    EXPECT_EQ(q.queryItemValue(QStringLiteral("memberNo")), QStringLiteral("12345678"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("authPassword")), QStringLiteral("A1b2"));
    EXPECT_EQ(q.queryItemValue(QStringLiteral("pin")), QStringLiteral("9876"));
    EXPECT_TRUE(browser->page()->profile()->isOffTheRecord());
    // Running another 200 ms lets any second press or reload show up in the counters below.
    QApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(server.submitted.size(), 1);
    EXPECT_EQ(server.topRequests, 1);
}

TEST_F(VotingLoginTest, AnEmptyPinIsStillSubmitted)
{
    LoginServer server(LoginServer::Mode::Login);
    // With an empty PIN, the pin field must still be posted, with an empty value.
    Login(server, {QStringLiteral("12345678"), QStringLiteral("A1b2"), QString()});
    ASSERT_TRUE(RunUntil([&] { return server.submitted.size() == 1; }));
    EXPECT_TRUE(server.submitted[0].hasQueryItem(QStringLiteral("pin")));
    EXPECT_EQ(server.submitted[0].queryItemValue(QStringLiteral("pin")), QString());
}

TEST_F(VotingLoginTest, PagesLeftAlone)
{
    struct Case {
        LoginServer::Mode mode;
        Credentials credentials;
        QString title;
    } cases[] = {
        {LoginServer::Mode::Maintenance, all, QStringLiteral("メンテナンス")},
        {LoginServer::Mode::Login, {QString(), QStringLiteral("A1b2"), QStringLiteral("9876")}, QStringLiteral("ログイン")},
        {LoginServer::Mode::Login, {QStringLiteral("12345678"), QString(), QStringLiteral("9876")}, QStringLiteral("ログイン")},
    };
    // Each case gets its own server. The browser is deleted at the end so the next Login starts
    // without one.
    for (const Case& c : cases) {
        LoginServer server(c.mode);
        Login(server, c.credentials);
        EXPECT_EQ(Title(), c.title);
        // The 300 ms wait gives a late submission time to reach the server before the check.
        QApplication::processEvents(QEventLoop::AllEvents, 300);
        EXPECT_TRUE(server.submitted.isEmpty());
        delete browser.data();
    }
}

TEST_F(VotingLoginTest, APageThatNeverCompletesIsReloadedThenShown)
{
    LoginServer server(LoginServer::Mode::NeverCompletes);
    // The short reload interval and limit keep the test brief. With the server never finishing,
    // Login returns only once the browser is shown after the limit.
    WaitForPage::Timing quick;
    quick.reloadMs = 400;
    quick.limitMs = 2000;
    Login(server, all, quick);
    // One first load plus at least two reloads gives three or more requests for "/".
    EXPECT_GE(server.topRequests, 3); // the first load and at least two reloads
    EXPECT_TRUE(server.submitted.isEmpty());
}

} // namespace
