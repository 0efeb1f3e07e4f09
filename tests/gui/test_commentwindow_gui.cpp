// The racers' comments window against the loopback server: the real pit report page moved onto
// the demo's race, a racer photo, a missing page, a missing photo and a site that never answers.
#include "mainwindow_fixture.h"

#include "gui/windows/mdiComment.h"
#include "support/demopages.h"
#include "support/httpserver.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <functional>

namespace {

constexpr int kRace = 4;

bool runUntil(const std::function<bool()>& done, int limitMs = 20000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

QByteArray jpeg(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

class CommentWindowTest : public MainWindowTest {
protected:
    CommentWindowTest() { qputenv("XDG_CACHE_HOME", cacheHome.path().toLocal8Bit()); }

    void Open()
    {
        LoadDemoStadium();
        app->web = WebSites::AllAt(server.origin());
        window->model().SelectRace(kRace);
        ASSERT_EQ(app->engine.SelectedRaceNo, kRace);
        window->action(Command::Comment)->trigger();
        ASSERT_NE(window->commentWindow(), nullptr);
    }
    QString racer(int boat) const { return app->engine.Bangumi.SensyuNo(kRace, boat).trimmed(); }
    QString pageTarget() const { return QStringLiteral("/owpc/pc/race/pitreport?rno=4&jcd=24&hd=20240106"); }
    QString photoTarget(int boat) const { return QStringLiteral("/racerphoto/%1.jpg").arg(racer(boat)); }
    void ServePage()
    {
        QStringList racers;
        for (int boat = 1; boat <= 6; ++boat)
            racers << racer(boat);
        server.Serve(pageTarget(), MovePage(ReadAll(RealData(QStringLiteral("html/comments/pitreport_05_12R_20260918_g1.html"))),
                                            kRace, QStringLiteral("24"), QStringLiteral("20240106"), racers));
    }
    bool settled()
    {
        mdiComment* w = window->commentWindow();
        const bool done = runUntil([w] { return w->Pending() == 0; });
        QCoreApplication::processEvents();
        return done;
    }

    QTemporaryDir cacheHome;
    LoopbackServer server;
};

} // namespace

TEST_F(CommentWindowTest, MissingPageThenRealPageAndPhoto)
{
    Open();
    mdiComment& w = *window->commentWindow();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("選手コメント"));
    EXPECT_EQ(w.lblNo(1)->text(), QStringLiteral("1 号艇"));
    EXPECT_EQ(w.lblName(1)->text(), app->engine.Sensyu.NameKanji(racer(1)).trimmed());
    EXPECT_TRUE(w.lblRentanritu(1)->text().startsWith(QStringLiteral("１着率　")));
    EXPECT_TRUE(w.picMessage()->isVisibleTo(&w));
    EXPECT_EQ(w.picMessage()->text(), QStringLiteral("しばらくお待ちください！"));
    ASSERT_TRUE(settled());
    // Nothing was served yet: the window says that no comments are published.
    EXPECT_EQ(w.picMessage()->text(), QStringLiteral("このレースの選手コメントは公開されていません。"));
    for (int boat = 1; boat <= 6; ++boat)
        EXPECT_TRUE(w.lblComment(boat)->text().isEmpty()) << boat;

    // Asked again for a race with its page and one photo (the others answer 404).
    ServePage();
    server.Serve(photoTarget(1), jpeg(120, 160));
    window->model().SelectRace(5);
    EXPECT_EQ(window->commentWindow(), nullptr); // the full refresh closed it
    window->model().SelectRace(kRace);
    window->action(Command::Comment)->trigger();
    ASSERT_NE(window->commentWindow(), nullptr);
    mdiComment& again = *window->commentWindow();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(again.picMessage()->isVisibleTo(&again));
    EXPECT_TRUE(again.lblComment(1)->text().startsWith(QStringLiteral("整備をしたけど")));
    EXPECT_TRUE(again.lblComment(1)->text().endsWith(QStringLiteral("（コメント自信度・・★☆☆）")));
    EXPECT_TRUE(again.lblComment(6)->text().startsWith(QStringLiteral("エンジンの数字以上")));
    for (int boat = 1; boat <= 6; ++boat)
        EXPECT_FALSE(again.lblComment(boat)->text().isEmpty()) << boat;
    // Boat 1's photo fills the drawing area's width; the missing ones leave theirs empty.
    const QPixmap photo = again.picPicture(1)->pixmap();
    ASSERT_FALSE(photo.isNull());
    EXPECT_EQ(photo.width(), again.picPicture(1)->contentsRect().width());
    for (int boat = 2; boat <= 6; ++boat) {
        EXPECT_TRUE(again.picPicture(boat)->pixmap().isNull()) << boat;
        EXPECT_EQ(server.RequestCount(photoTarget(boat)), 2) << boat; // once by each window
    }
}

TEST_F(CommentWindowTest, SiteThatNeverAnswersLeavesTheWindowWaitingAndResponsive)
{
    server.SetFault(pageTarget(), LoopbackServer::Fault::NeverAnswer);
    Open();
    mdiComment* w = window->commentWindow();
    ASSERT_TRUE(runUntil([this] { return server.RequestCount(pageTarget()) == 1; }));
    // The event loop keeps running while the page hangs.
    bool ticked = false;
    QTimer::singleShot(50, [&ticked] { ticked = true; });
    ASSERT_TRUE(runUntil([&ticked] { return ticked; }, 5000));
    EXPECT_TRUE(w->picMessage()->isVisibleTo(w));
    EXPECT_EQ(w->picMessage()->text(), QStringLiteral("しばらくお待ちください！"));
    EXPECT_GT(w->Pending(), 0);
    // Another race closes the window; its transfer is abandoned with it.
    QPointer<mdiComment> gone(w);
    window->model().SelectRace(kRace + 1);
    EXPECT_EQ(window->commentWindow(), nullptr);
    ASSERT_TRUE(runUntil([&gone] { return gone.isNull(); }, 5000));
}

// Renders the main window with the comments window of the demo's race 4 (the real page, one
// photo) when QUORVEL_SCREENSHOT names a file.
TEST_F(CommentWindowTest, Screenshot)
{
    const QString target = qEnvironmentVariable("QUORVEL_SCREENSHOT");
    if (target.isEmpty())
        GTEST_SKIP() << "QUORVEL_SCREENSHOT not set";
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("FormSize"), 1);
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Width"), 1600 * 15);
    settings.SetInt(QStringLiteral("Startup"), QStringLiteral("Height"), 900 * 15);
    Open();
    window->resize(1600, 900);
    ServePage();
    server.Serve(photoTarget(1), jpeg(120, 160));
    window->model().SelectRace(kRace);
    window->action(Command::Comment)->trigger();
    ASSERT_TRUE(settled());
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(target));
    EXPECT_TRUE(window->commentWindow()->grab().save(QString(target).replace(QStringLiteral(".png"), QStringLiteral("-window.png"))));
}
