// The exhibition time dialog and the exhibition time clock as the user meets them: keys sent to
// the focused widget, buttons clicked, what ends up in UserTenjiTime and in the race card's
// 展示ﾀｲﾑ column. The demo program folder gives 大村 (stadium 24) on 2024-01-06, race 5.
#include "app/appcontext.h"
#include "app/selection.h"
#include "gui/platform/qtsurface.h"
#include "gui/platform/qtui.h"
#include "support/testsupport.h"
#include "tenjitime_gui.h"
#include "gui/windows/frmTTClock.h"
#include "gui/windows/frmTenjiTime.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every Set and Get on UserTenjiTime in these tests uses this race and this stadium, so the values
// must match the race that SetUp selects and the stadium it loads.
constexpr int kRace = 5;
constexpr int kStadium = 24;

// Each test runs on its own copy of the demo folder in a temporary directory, so nothing the
// program writes reaches the demo folder itself; ui is scripted, so it records each message in
// shown and takes answers to questions from lists the test fills beforehand.
class TenjiTimeGuiTest : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QtUi ui;
    // app is built in SetUp, after the folder copy. Because it is declared after ui and tmp, it is
    // destroyed before them, while the ui it was given still exists.
    std::unique_ptr<AppContext> app;

    void SetUp() override
    {
        // This is set before AppContext exists, so messages raised during start-up are scripted as
        // well.
        ui.scripted = true;
        const QDir demo(TestDataDir() + QStringLiteral("/../../demo"));
        ASSERT_TRUE(demo.exists());
        // A fatal failure inside SetUp ends SetUp and skips the test body, so no test runs against
        // a half-copied folder.
        for (const QString& name : demo.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(demo.filePath(name), tmp.filePath(name)));
        app = std::make_unique<AppContext>(tmp.path(), ui, QtSurfaceFactory());
        // The order matters: initialise, load the race card in the current display style, load the
        // stadium, then choose the race. ChooseRace returns the race it chose, and that must be
        // kRace.
        app->Initialise(nullptr);
        app->windows.raceCard.Load(app->display.DispStyle);
        ASSERT_TRUE(LoadStadium(app->engine, kStadium, tmp.path()));
        ASSERT_EQ(ChooseRace(app->engine, app->windows, *app, kRace), kRace);
        ASSERT_EQ(app->engine.StadiumNumber(), kStadium);
        // The start-up messages are cleared, so the tests' counts of ui.shown (for example exactly
        // one range message) count only what the test itself caused.
        ui.shown.clear();
    }

    // Reads the engine state directly, so the tests see what OK or Yes actually stored; 0.0f is
    // what a frame holds when no time is set.
    float stored(int frame, int race = kRace) const
    {
        return app->engine.st.UserTenjiTime.Get(frame, race, kStadium);
    }

    // Shows a dialog and makes it the active window, so keys go to its focus widget.
    static void showActive(QDialog& dialog)
    {
        // show alone does not make a window active when tests run headless. activateWindow,
        // setActiveWindow and processEvents together make the dialog active, and the assert checks
        // it, because keys go nowhere otherwise. A failed ASSERT here only returns from this
        // helper.
        dialog.show();
        dialog.activateWindow();
        QApplication::setActiveWindow(&dialog);
        QApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), &dialog);
    }

    static QStringList texts(const frmTenjiTime& d)
    {
        // Box texts in frame order: index 0 is boat 1.
        QStringList t;
        for (int i = 0; i < 6; ++i)
            t << d.txtTenjiTime(i)->text();
        return t;
    }

    // Which control of the dialog has the focus: "1".."6", "OK", "Cancel" or "?".
    static QString focusName(const frmTenjiTime& d)
    {
        // The focus widget is compared by pointer, so a widget outside the dialog gives "?".
        const QWidget* f = QApplication::focusWidget();
        for (int i = 0; i < 6; ++i)
            if (f == d.txtTenjiTime(i))
                return QString::number(i + 1);
        if (f == d.cmdOK())
            return QStringLiteral("OK");
        if (f == d.cmdCancel())
            return QStringLiteral("Cancel");
        return QStringLiteral("?");
    }

    // A click as the window system delivers it: the widget takes the focus first.
    static void click(QWidget* w)
    {
        // Only widgets that accept click focus take it. A box that takes the focus this way lets
        // the dialog check the box being left before the press arrives, which is what
        // ClickingAnotherBox depends on.
        if (w->focusPolicy() & Qt::ClickFocus)
            w->setFocus(Qt::MouseFocusReason);
        // The press and release go to the widget's centre, with events processed after each. A
        // QPushButton emits clicked on the release.
        const QPointF at(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::processEvents();
        QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
        QApplication::processEvents();
    }

    // Centred horizontally at one third of the screen height.
    static void expectPlaced(const QDialog& d)
    {
        // TenjiTimeDialogPos gives the expected top-left corner from the screen geometry and the
        // frame size. The second check keeps the frame below the top edge of the screen.
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_EQ(d.frameGeometry().topLeft(), TenjiTimeDialogPos(screen, d.frameGeometry().size()));
        EXPECT_GT(d.y(), screen.y());
    }

    // Row frame, column 20 of the race card grid; the tests read it before and after the dialogs
    // to see whether the card was redrawn.
    QString raceCardTime(int frame) const { return app->windows.raceCard.flexBangumi.CellValue(frame, 20); }
};

} // namespace

// ---- exhibition time dialog -----------------------------------------------------------------

TEST_F(TenjiTimeGuiTest, DialogShowsTheTypedTimesOfTheSelectedRace)
{
    // Frame 2 of this race and frame 3 of the next race: only the first appears (as "6.80"), which
    // shows the dialog reads only the selected race. Every unset frame shows "0.00".
    app->engine.st.UserTenjiTime.Set(2, kRace, kStadium, 6.8f);
    app->engine.st.UserTenjiTime.Set(3, kRace + 1, kStadium, 7.0f);
    frmTenjiTime d(app->engine, app->engine.SelectedRaceNo, nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("展示タイム入力"));
    for (int i = 0; i < 6; ++i) {
        // The & makes the digit a mnemonic, and the buddy link makes that mnemonic move the focus
        // to the matching box.
        EXPECT_EQ(d.lblWaku(i)->text(), QStringLiteral("&%1号艇：").arg(i + 1));
        EXPECT_EQ(d.lblWaku(i)->buddy(), d.txtTenjiTime(i));
    }
    EXPECT_EQ(d.cmdOK()->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.cmdCancel()->text(), QStringLiteral("ｷｬﾝｾﾙ"));
    EXPECT_TRUE(d.cmdOK()->isDefault());
    EXPECT_EQ(texts(d), (QStringList{"0.00", "6.80", "0.00", "0.00", "0.00", "0.00"}));
    showActive(d);
    // Box 1 starts with the focus and its whole text selected, so the first key typed replaces
    // "0.00".
    EXPECT_EQ(focusName(d), QStringLiteral("1"));
    EXPECT_EQ(d.txtTenjiTime(0)->selectedText(), QStringLiteral("0.00"));
    expectPlaced(d);
}

TEST_F(TenjiTimeGuiTest, TypingRules)
{
    // Keys typed into a fresh dialog, the six box texts they must leave, and the name of the
    // control that must then hold the focus (as focusName gives it).
    struct Case {
        const char* keys;
        QStringList texts;
        const char* focus;
    };
    const QString z = QStringLiteral("0.00");
    // Traced: "6.75" fills box 1 and moves the focus to box 2 by itself, while "6.7" waits for
    // more. "6.7\t" is written out as "6.70" on leaving. "6.75\b" deletes box 2's selected text,
    // leaving it empty. "1..2\b\b\b.5\t" goes "1..2", then "1", then "1.5", and leaves the box as
    // "1.50". "\b\t" empties box 1, and leaving it shows "0.00" again.
    const Case cases[] = {
        {"6.7", {"6.7", z, z, z, z, z}, "1"},
        {"6.75", {"6.75", z, z, z, z, z}, "2"},
        {"6a.7b5", {"6.75", z, z, z, z, z}, "2"},                // letters are refused
        {"6 -.75", {"6.75", z, z, z, z, z}, "2"},
        {"6.756.80", {"6.75", "6.80", z, z, z, z}, "3"},
        {"6.756.806.816.826.836.84", {"6.75", "6.80", "6.81", "6.82", "6.83", "6.84"}, "OK"},
        {"1234", {"1234", z, z, z, z, z}, "1"},                  // no exhibition takes it
        // The Tab pressed out of habit after a box filled itself does not skip a boat.
        {"6.80\t6.81\t6.82\t", {"6.80", "6.81", "6.82", z, z, z}, "4"},
        {"6.80\t\t6.8", {"6.80", z, "6.8", z, z, z}, "3"},    // a second Tab moves on
        {"6.8\t6.9\t", {"6.80", "6.90", z, z, z, z}, "3"},
        {"6.756.806.816.826.836.84\t", {"6.75", "6.80", "6.81", "6.82", "6.83", "6.84"}, "OK"},
        {"1..2", {"1..2", z, z, z, z, z}, "1"},                  // no number: stays
        {"1..2\t", {"1..2", z, z, z, z, z}, "1"},
        {"1..2\b\b\b.5\t", {"1.50", z, z, z, z, z}, "2"},
        {"6.7\t", {"6.70", z, z, z, z, z}, "2"},
        {"6\t7\t", {"6.00", "7.00", z, z, z, z}, "3"},
        {"\b\t", {z, z, z, z, z, z}, "2"},                       // emptied: no time
        {".\t", {".", z, z, z, z, z}, "1"},
        {"6.75\b", {"6.75", "", z, z, z, z}, "2"},
    };
    // A new dialog for each case, so no text or focus carries over from the previous case;
    // SCOPED_TRACE names the key string in any failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        frmTenjiTime d(app->engine, app->engine.SelectedRaceNo, nullptr);
        showActive(d);
        TenjiTimeTypeKeys(QString::fromLatin1(c.keys));
        // Lets the focus moves and text formatting caused by the last keys settle before the
        // check.
        QApplication::processEvents();
        EXPECT_EQ(texts(d), c.texts);
        EXPECT_EQ(focusName(d), QString::fromLatin1(c.focus));
    }
}

// A number that fails the range check keeps box 2 focused, with all its text selected so the next
// keys replace it, and shows kTenjiTimeRangeMessage once.
TEST_F(TenjiTimeGuiTest, ATimeNoExhibitionTakesKeepsTheFocusAndSaysWhy)
{
    frmTenjiTime d(app->engine, app->engine.SelectedRaceNo, nullptr);
    showActive(d);
    TenjiTimeTypeKeys(QStringLiteral("6.75"));
    TenjiTimeTypeKeys(QStringLiteral("9999"));
    QApplication::processEvents();
    EXPECT_EQ(focusName(d), QStringLiteral("2"));
    EXPECT_EQ(d.txtTenjiTime(1)->selectedText(), QStringLiteral("9999"));
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].text, kTenjiTimeRangeMessage);
    // Tab and OK do not get past it either.
    TenjiTimeTypeKeys(QStringLiteral("\t"));
    click(d.cmdOK());
    QApplication::processEvents();
    EXPECT_FALSE(d.Confirmed());
    EXPECT_EQ(focusName(d), QStringLiteral("2"));
    // Compared exactly: the refused value never reached the store.
    EXPECT_EQ(stored(2), 0.0f);
    // Typed again, it is taken.
    TenjiTimeTypeKeys(QStringLiteral("6.80"));
    click(d.cmdOK());
    EXPECT_TRUE(d.Confirmed());
    EXPECT_FLOAT_EQ(stored(2), 6.80f);
}

TEST_F(TenjiTimeGuiTest, ClickingAnotherBox)
{
    // Box 3 starts at "6.90", so the click into it can be checked for selecting all of its text.
    app->engine.st.UserTenjiTime.Set(3, kRace, kStadium, 6.9f);
    frmTenjiTime d(app->engine, app->engine.SelectedRaceNo, nullptr);
    showActive(d);
    TenjiTimeTypeKeys(QStringLiteral("6.7"));
    // Leaving box 1 by a click writes "6.7" out as "6.70"; later, box 3's "7." becomes "7.00" when
    // box 5 is clicked.
    click(d.txtTenjiTime(2));
    EXPECT_EQ(focusName(d), QStringLiteral("3"));
    EXPECT_EQ(d.txtTenjiTime(0)->text(), QStringLiteral("6.70"));
    EXPECT_EQ(d.txtTenjiTime(2)->selectedText(), QStringLiteral("6.90")); // entered: all selected
    TenjiTimeTypeKeys(QStringLiteral("7."));
    click(d.txtTenjiTime(4));
    EXPECT_EQ(focusName(d), QStringLiteral("5"));
    TenjiTimeTypeKeys(QStringLiteral("."));
    click(d.txtTenjiTime(0)); // "." is no time: back to box 5
    EXPECT_EQ(focusName(d), QStringLiteral("5"));
    EXPECT_EQ(texts(d), (QStringList{"6.70", "0.00", "7.00", "0.00", ".", "0.00"}));
}

TEST_F(TenjiTimeGuiTest, FullWidthDigitsPasteAndInputMethodsGetNothingIn)
{
    frmTenjiTime d(app->engine, app->engine.SelectedRaceNo, nullptr);
    showActive(d);
    QLineEdit* box = d.txtTenjiTime(0);
    // The key code is Key_6, but the text is a full-width digit; the box stays "0.00", so the
    // dialog goes by the text and not by the key code.
    TenjiTimeSendKey(box, Qt::Key_6, QStringLiteral("６"));
    EXPECT_EQ(box->text(), QStringLiteral("0.00"));
    TenjiTimeTypeKeys(QStringLiteral("6."));
    // With "abc" on the clipboard, neither Ctrl+V nor Shift+Insert changes "6."; no input method,
    // no context menu (and so no Paste entry) and no drops close the other ways in.
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    TenjiTimeSendKey(box, Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
    TenjiTimeSendKey(box, Qt::Key_Insert, QString(), Qt::ShiftModifier);
    EXPECT_EQ(box->text(), QStringLiteral("6."));
    EXPECT_FALSE(box->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_EQ(box->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_FALSE(box->acceptDrops());
}

TEST_F(TenjiTimeGuiTest, EnterOnOkStoresTheSixTimes)
{
    app->engine.st.UserTenjiTime.Set(1, kRace + 1, kStadium, 7.1f);
    frmTenjiTime d(app->engine, app->engine.SelectedRaceNo, nullptr);
    showActive(d);
    // Traced: "6.75" fills box 1 and moves on; "6.80" fills box 2 and moves on; "6.7" then Tab
    // gives box 3 "6.70"; the next Tab moves from 4 to 5; "\b" empties box 5 and Tab leaves it as
    // no time; "7" goes into box 6. That gives the stored 6.75, 6.80, 6.70, 0, 0 and 7.0.
    TenjiTimeTypeKeys(QStringLiteral("6.756.806.7\t\t\b\t7"));
    // Return is sent to box 6, and the default OK button takes it; box 6's unformatted "7" is
    // still stored as 7.0.
    TenjiTimeSendKey(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_TRUE(d.Confirmed());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FLOAT_EQ(stored(1), 6.75f);
    EXPECT_FLOAT_EQ(stored(2), 6.80f);
    EXPECT_FLOAT_EQ(stored(3), 6.70f);
    EXPECT_EQ(stored(4), 0.0f);
    EXPECT_EQ(stored(5), 0.0f);
    EXPECT_FLOAT_EQ(stored(6), 7.0f);
    // The next race's frame 1 is untouched, and no message was shown along the way.
    EXPECT_FLOAT_EQ(stored(1, kRace + 1), 7.1f);
    EXPECT_TRUE(ui.shown.isEmpty());
}

TEST_F(TenjiTimeGuiTest, OkWithABoxThatHoldsNoTimeStoresNothing)
{
    app->engine.st.UserTenjiTime.Set(1, kRace, kStadium, 6.5f);
    frmTenjiTime d(app->engine, app->engine.SelectedRaceNo, nullptr);
    showActive(d);
    // "6.50" is selected, so "6.." replaces it; OK is refused, the focus returns to box 1 and the
    // stored 6.5 stays.
    TenjiTimeTypeKeys(QStringLiteral("6.."));
    click(d.cmdOK());
    EXPECT_FALSE(d.Confirmed());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(focusName(d), QStringLiteral("1"));
    EXPECT_EQ(d.txtTenjiTime(0)->text(), QStringLiteral("6.."));
    EXPECT_FLOAT_EQ(stored(1), 6.5f);
    // Corrected, it goes through.
    TenjiTimeTypeKeys(QStringLiteral("\b5"));
    click(d.cmdOK());
    EXPECT_TRUE(d.Confirmed());
    EXPECT_FLOAT_EQ(stored(1), 6.5f);
    EXPECT_EQ(d.txtTenjiTime(0)->text(), QStringLiteral("6.50"));
}

TEST_F(TenjiTimeGuiTest, CancelAndEscapeStoreNothing)
{
    app->engine.st.UserTenjiTime.Set(1, kRace, kStadium, 6.5f);
    // Four ways of leaving, each with a fresh dialog. The last types "7.." so box 1 holds no
    // number, showing that Cancel is clicked through even from a box that refuses to be left; the
    // others put 7.1 and 7.2 into boxes 1 and 2 first.
    for (const char* how : {"click", "escape", "close box", "from a box without a time"}) {
        SCOPED_TRACE(how);
        frmTenjiTime d(app->engine, app->engine.SelectedRaceNo, nullptr);
        showActive(d);
        const QString h = QString::fromLatin1(how);
        TenjiTimeTypeKeys(h == QStringLiteral("from a box without a time") ? QStringLiteral("7..") : QStringLiteral("7.1\t7.2"));
        if (h == QStringLiteral("escape"))
            TenjiTimeSendKey(QApplication::focusWidget(), Qt::Key_Escape, QStringLiteral("\x1b"));
        else if (h == QStringLiteral("close box"))
            d.close();
        else
            click(d.cmdCancel());
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.Confirmed());
        EXPECT_EQ(d.result(), QDialog::Rejected);
        // Whichever way was used, frame 1 keeps its 6.5 and frame 2 stays unset.
        EXPECT_FLOAT_EQ(stored(1), 6.5f);
        EXPECT_EQ(stored(2), 0.0f);
    }
}

// ShowTenjiTimeDialog runs the dialog modally, so the keys are queued with singleShot(0) and run
// inside its event loop once it is the active modal widget. A failed ASSERT in the lambda only
// leaves the lambda.
TEST_F(TenjiTimeGuiTest, ShowTenjiTimeDialogRedrawsTheExhibitionColumnAfterOk)
{
    // The column is empty before any time has been entered.
    ASSERT_EQ(raceCardTime(1), QString());
    QTimer::singleShot(0, [] {
        ASSERT_TRUE(QApplication::activeModalWidget());
        QApplication::setActiveWindow(QApplication::activeModalWidget());
        TenjiTimeTypeKeys(QStringLiteral("6.756.806.816.826.836.84"));
        TenjiTimeSendKey(QApplication::focusWidget(), Qt::Key_Return, QStringLiteral("\r"));
    });
    EXPECT_TRUE(ShowTenjiTimeDialog(app->engine, app->windows, app->engine.SelectedRaceNo, nullptr));
    EXPECT_EQ(raceCardTime(1), QStringLiteral("6.75"));
    EXPECT_EQ(raceCardTime(6), QStringLiteral("6.84"));

    QTimer::singleShot(0, [] {
        QApplication::setActiveWindow(QApplication::activeModalWidget());
        // "7.00" goes into box 1 and Escape then closes: the call returns false, frame 1 keeps
        // 6.75 and the column is not redrawn.
        TenjiTimeTypeKeys(QStringLiteral("7.00"));
        TenjiTimeSendKey(QApplication::focusWidget(), Qt::Key_Escape, QStringLiteral("\x1b"));
    });
    EXPECT_FALSE(ShowTenjiTimeDialog(app->engine, app->windows, app->engine.SelectedRaceNo, nullptr));
    EXPECT_EQ(raceCardTime(1), QStringLiteral("6.75"));
    EXPECT_FLOAT_EQ(stored(1), 6.75f);
}

// ---- exhibition time clock ------------------------------------------------------------------

class TenjiTimeClockGuiTest : public TenjiTimeGuiTest {
protected:
    // A fake clock in milliseconds: fake() returns a function that reads ms through this, so each
    // change the test makes to ms is the time the dialog sees at the next key.
    qint64 ms = 50000;
    MillisecondClock fake() { return [this] { return ms; }; }

    // Presses a boat's key on the dialog as the keyboard would (main keys or keypad).
    static void key(frmTTClock& d, int boat, bool keypad = false, bool autoRepeat = false)
    {
        // The key goes to the focused widget, or to the dialog itself when nothing has the focus.
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
        // Qt's digit key codes are consecutive, so Key_1 + boat - 1 is the key for boats 1 to 6.
        TenjiTimeSendKey(target, Qt::Key_1 + boat - 1, QString::number(boat),
                         keypad ? Qt::KeypadModifier : Qt::NoModifier, autoRepeat);
    }

    void timeAll(frmTTClock& d)
    {
        // Each boat is started, then stopped 6600 + 20 × b ms later, so boat 1 reads 6.62 and boat
        // 6 reads 6.72. The watches run one after another, and even-numbered boats are stopped
        // from the keypad.
        for (int b = 1; b <= 6; ++b) {
            key(d, b);
            ms += 6600 + 20 * b;
            key(d, b, b % 2 == 0);
        }
    }
};

TEST_F(TenjiTimeClockGuiTest, KeysStartAndStopTheWatches)
{
    // The fake clock is passed in, so every time shown comes from ms alone.
    frmTTClock d(app->engine, app->engine.SelectedRaceNo, fake(), nullptr);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("展示タイム時計"));
    EXPECT_EQ(d.cmdClose()->text(), QStringLiteral("閉じる"));
    for (int b = 1; b <= 6; ++b) {
        EXPECT_EQ(d.lblBoat(b)->text(), QStringLiteral("%1号艇：").arg(b));
        EXPECT_TRUE(d.txtTime(b)->isReadOnly());
        EXPECT_EQ(d.txtTime(b)->text(), QString());
    }
    showActive(d);
    expectPlaced(d);
    // The Close button holds the focus, so digit keys arrive at the button and must still be
    // handled as boat keys.
    EXPECT_EQ(QApplication::focusWidget(), d.cmdClose());
    // Started at 50000 ms and stopped 6750 ms later, boat 2 shows "6.75".
    key(d, 2);
    EXPECT_EQ(d.txtTime(2)->text(), QStringLiteral("計測中"));
    ms += 6750;
    key(d, 2);
    EXPECT_EQ(d.txtTime(2)->text(), QStringLiteral("6.75"));
    // The keypad works alike; a held key's repeats change nothing.
    key(d, 3, true);
    ms += 3000;
    key(d, 3, true, true);
    EXPECT_EQ(d.txtTime(3)->text(), QStringLiteral("計測中"));
    ms += 3810;
    key(d, 3, true);
    EXPECT_EQ(d.txtTime(3)->text(), QStringLiteral("6.81"));
    // A third press measures again.
    key(d, 2);
    EXPECT_EQ(d.txtTime(2)->text(), QStringLiteral("計測中"));
    // Other keys do nothing.
    TenjiTimeSendKey(QApplication::focusWidget(), Qt::Key_7, QStringLiteral("7"));
    TenjiTimeSendKey(QApplication::focusWidget(), Qt::Key_0, QStringLiteral("0"));
    for (int b : {1, 4, 5, 6})
        EXPECT_EQ(d.txtTime(b)->text(), QString()) << b;
    EXPECT_TRUE(d.isVisible());
}

// All six are timed, Yes is scripted and Close is clicked: one question is asked, the dialog
// closes, and boats 1 and 6 store 6.62 and 6.72.
TEST_F(TenjiTimeClockGuiTest, CloseAsksAndStoresOnYes)
{
    frmTTClock d(app->engine, app->engine.SelectedRaceNo, fake(), nullptr);
    showActive(d);
    timeAll(d);
    ui.yesNoAnswers = {true};
    click(d.cmdClose());
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(d.Stored());
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].kind, QStringLiteral("question"));
    EXPECT_EQ(ui.shown[0].title, QStringLiteral("Quorvel"));
    EXPECT_EQ(ui.shown[0].text, QStringLiteral("展示タイムを更新しますか。"));
    EXPECT_FLOAT_EQ(stored(1), 6.62f);
    EXPECT_FLOAT_EQ(stored(6), 6.72f);
}

TEST_F(TenjiTimeClockGuiTest, CloseWithoutStoring)
{
    app->engine.st.UserTenjiTime.Set(1, kRace, kStadium, 7.0f);
    // Four ways of closing with No scripted. In "five times", watch 4 is running again when the
    // dialog closes, and then no question is shown at all.
    for (const char* how : {"no", "escape", "close box", "five times"}) {
        SCOPED_TRACE(how);
        const QString h = QString::fromLatin1(how);
        // Cleared each round, so the count checked below belongs to this way of closing only.
        ui.shown.clear();
        frmTTClock d(app->engine, app->engine.SelectedRaceNo, fake(), nullptr);
        showActive(d);
        timeAll(d);
        if (h == QStringLiteral("five times"))
            key(d, 4); // running again
        ui.yesNoAnswers = {false};
        if (h == QStringLiteral("escape"))
            TenjiTimeSendKey(QApplication::focusWidget(), Qt::Key_Escape, QStringLiteral("\x1b"));
        else if (h == QStringLiteral("close box"))
            d.close();
        else
            click(d.cmdClose());
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(d.Stored());
        EXPECT_EQ(ui.shown.size(), h == QStringLiteral("five times") ? 0 : 1);
        EXPECT_FLOAT_EQ(stored(1), 7.0f);
        // Frame 1 keeps its 7.0 and frame 2 stays unset: nothing the watches measured was stored.
        EXPECT_EQ(stored(2), 0.0f);
    }
}

TEST_F(TenjiTimeClockGuiTest, ShowTenjiTimeClockRedrawsTheExhibitionColumnWhenStored)
{
    ui.yesNoAnswers = {true};
    // The clock dialog is modal, so the timing runs from a queued lambda once the dialog is up;
    // qobject_cast checks that the active modal widget is the clock.
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<frmTTClock*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        QApplication::setActiveWindow(d);
        timeAll(*d);
        d->cmdClose()->click();
    });
    EXPECT_TRUE(ShowTenjiTimeClock(app->engine, app->windows, app->engine.SelectedRaceNo, nullptr, fake()));
    EXPECT_EQ(raceCardTime(1), QStringLiteral("6.62"));
    EXPECT_EQ(raceCardTime(6), QStringLiteral("6.72"));
    EXPECT_EQ(ui.shown.size(), 1);

    // Answered No: nothing stored, nothing redrawn.
    app->windows.raceCard.flexBangumi.CellValue(1, 20, QStringLiteral("x"));
    ui.yesNoAnswers = {false};
    QTimer::singleShot(0, [this] {
        auto* d = qobject_cast<frmTTClock*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        timeAll(*d);
        d->cmdClose()->click();
    });
    EXPECT_FALSE(ShowTenjiTimeClock(app->engine, app->windows, app->engine.SelectedRaceNo, nullptr, fake()));
    EXPECT_EQ(raceCardTime(1), QStringLiteral("x"));
    // Frame 1 still holds the 6.62 stored in the first round.
    EXPECT_FLOAT_EQ(stored(1), 6.62f);
}

// Renders both dialogs for a look (run with --gtest_also_run_disabled_tests; PNGs go to the
// folder in QUORVEL_PNG_DIR, default /tmp).
TEST_F(TenjiTimeClockGuiTest, DISABLED_RenderPng)
{
    // Pictures go to the folder in QUORVEL_PNG_DIR, or to /tmp when it is unset.
    const QString dir = qEnvironmentVariableIsSet("QUORVEL_PNG_DIR") ? qEnvironmentVariable("QUORVEL_PNG_DIR")
                                                                   : QStringLiteral("/tmp");
    // Two frames are preset, so the picture shows loaded times next to the one being typed.
    app->engine.st.UserTenjiTime.Set(2, kRace, kStadium, 6.8f);
    app->engine.st.UserTenjiTime.Set(5, kRace, kStadium, 12.5f);
    frmTenjiTime t(app->engine, app->engine.SelectedRaceNo, nullptr);
    showActive(t);
    TenjiTimeTypeKeys(QStringLiteral("6.7"));
    QApplication::processEvents();
    EXPECT_TRUE(t.grab().save(dir + QStringLiteral("/tenjitime.png")));

    frmTTClock c(app->engine, app->engine.SelectedRaceNo, fake(), nullptr);
    showActive(c);
    // Boat 1 is stopped at 6.75, boat 2 is left running, and boat 3 is started with boat 2 and
    // stopped at 6.82, so the picture shows both states.
    key(c, 1);
    ms += 6750;
    key(c, 1);
    key(c, 2);
    key(c, 3);
    ms += 6820;
    key(c, 3);
    QApplication::processEvents();
    EXPECT_TRUE(c.grab().save(dir + QStringLiteral("/ttclock.png")));
}
