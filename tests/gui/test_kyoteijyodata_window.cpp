// The stadium data window: the figures the forecast loaded, the texts of "KDATA.QVL", the link,
// and the water-surface map fetched from the loopback server and shown at 85 %.
#include "common/format.h"
#include "gui/windows/gridview.h"
#include "gui/windows/mdiKyoteijyoData.h"
#include "mainwindow_fixture.h"
#include "platform/inifile.h"

#include <QBuffer>
#include <QEnterEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {

// A small water-surface map: the water, the two turn marks and the start line.
QByteArray MapPicture()
{
    QImage map(400, 240, QImage::Format_RGB32);
    map.fill(QColor(70, 130, 190));
    QPainter p(&map);
    p.setPen(QPen(Qt::white, 3));
    p.drawLine(330, 20, 330, 220);
    p.setBrush(Qt::yellow);
    p.drawEllipse(QPoint(90, 120), 12, 12);
    p.drawEllipse(QPoint(300, 120), 12, 12);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("IPAGothic"), 14));
    p.drawText(QRect(0, 200, 400, 40), Qt::AlignCenter, QStringLiteral("大村 水面図"));
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The PNG bytes are what the loopback server hands out at mapPath.
    map.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The fixture serves the map and writes the "24#" section of the demo's KDATA.QVL. Its Map entry
// is the server's address, so the window fetches the picture from the test.
class KyoteijyoDataWindowTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        server.Serve(QStringLiteral("/static_extra/pc/images/data/stadium/map_24.png"), MapPicture());
        const QString s = QStringLiteral("24#");
        // The Url points at port 9 on loopback and is never fetched. A click only records it in
        // addresses.
        ASSERT_TRUE(cIniFile::MySetStrings(demo.file(QStringLiteral("KDATA.QVL")),
                                           {{s, QStringLiteral("Place"), QStringLiteral("長崎県大村市玖島1-15-1")},
                                            {s, QStringLiteral("Moter"), QStringLiteral("減音モーター")},
                                            {s, QStringLiteral("Water"), QStringLiteral("海水")},
                                            {s, QStringLiteral("Wave"), QStringLiteral("あり")},
                                            {s, QStringLiteral("Url"), QStringLiteral("http://127.0.0.1:9/omura/")},
                                            {s, QStringLiteral("Map"), server.origin() + mapPath}}));
    }
    // Opens the window through its menu command and returns what the main window keeps for it,
    // which is null if nothing opened.
    mdiKyoteijyoData* open()
    {
        window->action(QStringLiteral("mnuKyoteijyoData"))->trigger();
        return window->kyoteijyoDataWindow();
    }
    LoopbackServer server;
    const QString mapPath = QStringLiteral("/static_extra/pc/images/data/stadium/map_24.png");
};

TEST_F(KyoteijyoDataWindowTest, FiguresTextsLinkAndMap)
{
    LoadDemoStadium();
    mdiKyoteijyoData* w = open();
    ASSERT_NE(w, nullptr);
    QSignalSpy settled(w, &mdiKyoteijyoData::mapSettled);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ボートレース場データ"));
    EXPECT_EQ(w->jyoNameLabel()->text(), QStringLiteral("大村ボートレース場"));
    // Lines are joined by "\r\n", and full-width spaces line the labels up.
    EXPECT_EQ(w->textLabel()->text(), QStringLiteral("所在地　： 長崎県大村市玖島1-15-1\r\nモーター： 減音モーター\r\n"
                                                     "水　質　： 海水\r\n干満差　： あり"));
    EXPECT_EQ(w->hyperlink()->text(), QStringLiteral("http://127.0.0.1:9/omura/")); // stored as "Url"
    const cGrid& g = w->state().grdCourseData;
    EXPECT_EQ(g.CellValue(0, 1), QStringLiteral("1ｺｰｽ "));
    EXPECT_EQ(g.CellValue(3, 0), QStringLiteral("３着"));
    // Rows k 1–3 are finishing places and columns c 1–6 are courses, read from
    // KDataCourse[course][place]. For example, cell (2, 4) is KDataCourse[4][2] formatted as
    // "0.0".
    for (int k = 1; k <= 3; ++k)
        for (int c = 1; c <= 6; ++c)
            EXPECT_EQ(g.CellValue(k, c), Format(double(app->engine.st.KDataCourse[size_t(c)][size_t(k)]), QStringLiteral("0.0")));
    EXPECT_NE(g.CellValue(1, 1), QStringLiteral("0.0")); // the demo's figures, not zeros

    ASSERT_TRUE(settled.wait(10000) || settled.size() == 1);
    EXPECT_TRUE(settled.at(0).at(0).toBool());
    EXPECT_EQ(w->map()->pixmap().size(), QSize(340, 204));
    EXPECT_FALSE(w->map()->isHidden());

    // The link: blue under the mouse, red while pressed, opened on release.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w->hyperlink(), &enter);
    EXPECT_EQ(w->hyperlink()->color(), QColor(0, 0, 255));
    EXPECT_TRUE(w->hyperlink()->underlined());
    QTest::mousePress(w->hyperlink(), Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(w->hyperlink()->color(), QColor(255, 0, 0));
    QTest::mouseRelease(w->hyperlink(), Qt::LeftButton, {}, QPoint(2, 2));
    // The fixture records opened addresses instead of starting a browser, so one release gives
    // exactly one entry.
    EXPECT_EQ(addresses, QStringList{QStringLiteral("http://127.0.0.1:9/omura/")});

    // An optional picture, taken only when the variable names a file. shot.png is saved as
    // shot-stadium.png.
    const QString shot = qEnvironmentVariable("QUORVEL_SCREENSHOT");
    if (!shot.isEmpty()) {
        window->resize(1400, 800);
        QApplication::processEvents();
        EXPECT_TRUE(window->grab().save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-stadium.png"))));
    }

    // A new stadium closes it.
    window->SelectStadium(22);
    // Lets the close that follows the stadium change finish before the window pointer is checked.
    QApplication::processEvents();
    EXPECT_EQ(window->kyoteijyoDataWindow(), nullptr);
}

TEST_F(KyoteijyoDataWindowTest, MapThatDoesNotComeIsHidden)
{
    // Two failures, one after the other. The demo loads only on the first pass, and each pass
    // closes its window so the next open builds a new one with a fresh signal.
    for (LoopbackServer::Fault fault : {LoopbackServer::Fault::NotFound, LoopbackServer::Fault::CutShort}) {
        server.SetFault(mapPath, fault);
        if (!window)
            LoadDemoStadium();
        mdiKyoteijyoData* w = open();
        ASSERT_NE(w, nullptr);
        QSignalSpy settled(w, &mdiKyoteijyoData::mapSettled);
        ASSERT_TRUE(settled.wait(10000));
        EXPECT_FALSE(settled.at(0).at(0).toBool());
        EXPECT_TRUE(w->map()->isHidden());
        EXPECT_EQ(w->jyoNameLabel()->text(), QStringLiteral("大村ボートレース場")); // the rest is shown
        // Without this close, the next pass's open might find the old window and no new map fetch.
        window->subWindowOf(w)->close();
        QApplication::processEvents();
    }
}
