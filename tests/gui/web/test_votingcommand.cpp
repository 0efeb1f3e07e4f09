// The internet-voting command of the main window: it opens the voting site from the "Web"
// settings (a login page on the loopback address) and logs in with the options' credentials.
#include "mainwindow_fixture.h"

#include "gui/windows/VotingLogin.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebEngineView>

namespace {

// Serves a login page and records the form's submission.
class TinyLoginSite : public QObject {
public:
    // Port 0 lets the system choose a free port, which the test later reads through serverPort().
    TinyLoginSite()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            // Each readyRead treats whatever arrived as one complete request, with no buffering
            // across reads. This is enough for the short requests sent here.
            while (QTcpSocket* s = server.nextPendingConnection())
                connect(s, &QTcpSocket::readyRead, this, [this, s] {
                    const QByteArray request = s->readAll();
                    // A POST gets the page titled 投票メニュー, which the test waits for. Any other
                    // request gets the login form.
                    if (request.startsWith("POST"))
                        posted += request;
                    const QByteArray page = request.startsWith("POST")
                        ? QByteArrayLiteral("<html><head><meta charset=\"utf-8\"><title>投票メニュー</title></head><body></body></html>")
                        : QByteArrayLiteral("<html><head><meta charset=\"utf-8\"></head><body>インターネット投票"
                                            "<form method=\"post\" action=\"/login\"><input name=\"memberNo\">"
                                            "<input name=\"pin\"><input name=\"authPassword\">"
                                            "<input type=\"submit\" value=\"ログインする\"></form></body></html>");
                    // Content-Length followed by closing the socket lets the browser end the page
                    // at once.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nConnection: close\r\n"
                             "Content-Length: " + QByteArray::number(page.size()) + "\r\n\r\n" + page);
                    s->disconnectFromHost();
                });
        });
    }
    QTcpServer server;
    QByteArray posted;
};

TEST_F(MainWindowTest, InternetCommandLogsInOnTheConfiguredSite)
{
    TinyLoginSite site;
    // The site is set before the demo stadium loads, so the Login command opens this loopback
    // server.
    settings.SetString(QStringLiteral("Web"), QStringLiteral("VotingSite"),
                       QStringLiteral("http://127.0.0.1:%1").arg(site.server.serverPort()));
    LoadDemoStadium();
    ASSERT_TRUE(window->toolButton(QStringLiteral("Login"))->isEnabled());
    window->InternetUserId = QStringLiteral("55554444");
    window->InternetPassword = QStringLiteral("2468");
    // The expected post below shows AnsyoNo going into the pin field and InternetPassword into
    // authPassword.
    window->AnsyoNo = QStringLiteral("1357");
    window->toolButton(QStringLiteral("Login"))->trigger();

    QElapsedTimer t;
    t.start();
    // The check passes only once a visible voting browser shows the page served after the POST, so
    // the form must have been submitted.
    auto shown = [&] {
        for (auto* b : window->findChildren<frmVotingBrowser*>())
            if (b->isVisible() && b->view()->title() == QStringLiteral("投票メニュー"))
                return true;
        return false;
    };
    // The 30-second limit guards against a hang and does not measure speed.
    while (!shown() && t.elapsed() < 30000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(shown());
    // Form posts carry the fields in document order.
    EXPECT_TRUE(site.posted.contains("memberNo=55554444&pin=1357&authPassword=2468"));
}

} // namespace
