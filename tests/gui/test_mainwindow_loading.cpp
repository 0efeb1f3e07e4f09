// Loading in the main window: no second load can start inside one that is under way, and a
// program file that does not load never replaces the working copy nor locks the window.
#include "mainwindow_fixture.h"

#include <QAction>
#include <QMenu>
#include <QMetaObject>
#include <QToolButton>

TEST_F(MainWindowTest, ClickOnAnotherStadiumDuringALoadNeverMixesTwoStadiums)
{
    settings.SetString(QStringLiteral("Startup"), QStringLiteral("Load"), QStringLiteral("False"));
    // Without a working results copy the load of a stadium goes the long way (copy, then read).
    QFile::remove(demo.file(QStringLiteral("KEKKA.QVL")));
    CreateAndLoad();
    ASSERT_TRUE(window->OpenLastProgramFile());
    ASSERT_TRUE(window->stadiumButton(1)->isEnabled());
    ASSERT_TRUE(window->stadiumButton(24)->isEnabled());

    // The user clicks 大村 while 桐生 is being read: the click waits in the event queue and is
    // delivered whenever anything lets window events run.
    bool clicked = false;
    bool buttonEnabledDuringLoad = false, itemEnabledDuringLoad = false;
    const auto inner = ui.statusSink;
    ui.statusSink = [&](int panel, const QString& text) {
        inner(panel, text);
        if (clicked || panel != 1 || !text.contains(QStringLiteral("桐生")))
            return;
        clicked = true;
        buttonEnabledDuringLoad = window->stadiumButton(24)->isEnabled();
        itemEnabledDuringLoad = window->stadiumItem(24)->isEnabled();
        QMetaObject::invokeMethod(window.get(), [this] { window->stadiumButton(24)->click(); }, Qt::QueuedConnection);
    };

    window->stadiumButton(1)->click();
    ASSERT_TRUE(clicked);
    EXPECT_FALSE(buttonEnabledDuringLoad);
    EXPECT_FALSE(itemEnabledDuringLoad);

    // Whatever ran, the label, the program and the results are of one stadium.
    const QString code = app->engine.Bangumi.KyoteijyoCode();
    EXPECT_EQ(window->labelKyoteijyo()->text(), KyoteijyoLabelText(code.toInt()));
    EXPECT_EQ(app->engine.Kekka.KyoteijyoCode().toInt(), code.toInt());

    // A click that waited is run once the load has ended.
    QApplication::processEvents();
    EXPECT_EQ(app->engine.Bangumi.KyoteijyoCode(), QStringLiteral("24"));
    EXPECT_EQ(window->labelKyoteijyo()->text(), QStringLiteral("24#  大村"));
    EXPECT_EQ(app->engine.Kekka.KyoteijyoCode().toInt(), 24);
    EXPECT_EQ(window->raceList()->currentIndex(), 0);
    EXPECT_TRUE(window->stadiumButton(1)->isEnabled());
    ui.statusSink = inner;
}
