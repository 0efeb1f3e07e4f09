// The exhibition time dialog's input rules and the exhibition time clock, without windows: what
// a keystroke does to a box, where the focus goes, what OK and "閉じる" write into
// UserTenjiTime[frame][race][stadium]. The program of 6 January 2024 gives stadium 24 (大村).
#include "engine/engine.h"
#include "display/tenjitime.h"
#include "platform/programfolder.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Fixture that loads the program of 6 January 2024 for stadium 24 into a temporary folder and
// selects race 3, so every dialog and clock in these tests reads and writes the race 3 slots of
// stadium 24 unless a test changes SelectedRaceNo.
class TenjiTimeTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so tmp must come before folder (which takes its
    // path) and folder and ui before e (which takes both); reordering them would hand the engine
    // an unbuilt folder.
    QTemporaryDir tmp;
    ProgramFolder folder{tmp.path()};
    RecordingUi ui;
    Engine e{folder, ui};

    // The program file is copied into tmp so that FileConv works on the copy; FileConv must run
    // before FileLoad, and an ASSERT failing here ends the test before its body runs.
    void SetUp() override
    {
        const QString copy = tmp.filePath(QStringLiteral("B240106.TXT"));
        ASSERT_TRUE(QFile::copy(RealData(QStringLiteral("program/B240106.TXT")), copy));
        ASSERT_TRUE(e.Bangumi.FileConv(copy));
        ASSERT_TRUE(e.Bangumi.FileLoad(QStringLiteral("24")));
        ASSERT_EQ(e.StadiumNumber(), 24);
        e.SelectedRaceNo = 3;
    }

    // Frames are 1 to 6 and match dialog boxes 0 to 5; the defaults match SetUp, so stored(1) is
    // frame 1 of race 3 at stadium 24.
    float stored(int frame, int race = 3, int stadium = 24) const
    {
        return e.st.UserTenjiTime.Get(frame, race, stadium);
    }

    // The dialog after load, with `keys` typed ("\b" is backspace).
    TenjiTimeInput typed(const QString& keys)
    {
        // Each call builds a new dialog and loads it, so table cases never see one another's
        // keystrokes.
        TenjiTimeInput in;
        in.Load(e, e.SelectedRaceNo);
        for (QChar k : keys)
            in.Type(k);
        return in;
    }

    static QStringList texts(const TenjiTimeInput& in)
    {
        QStringList t;
        for (int i = 0; i < 6; ++i)
            t << in.Box(i).text;
        return t;
    }
};

// Field order follows TenjiTimeBox: text, cursor, then the selection start and length, which
// default to no selection.
TenjiTimeBox box(const QString& text, int cursor, int selStart = 0, int selLength = 0)
{
    return {text, cursor, selStart, selLength};
}

// Overload for u"" literals, so the table below can hold full-width and control characters.
TenjiTimeBox box(const char16_t* text, int cursor, int selStart = 0, int selLength = 0)
{
    return box(QString::fromUtf16(text), cursor, selStart, selLength);
}

} // namespace

// Accepted keys replace the selection and leave the cursor after the inserted character: "6.75"
// with characters 2 and 3 selected plus '8' gives "6.8" with the cursor at 3. A box holds at most
// four characters, digits and points only; a second point is still let through here and is
// rejected only when the text is read as a number.
TEST(TenjiTimeTypeTest, KeystrokesOnOneBox)
{
    struct Case {
        const char* what;
        TenjiTimeBox before;
        char16_t key;
        const char16_t* after; // nullptr: refused
        int cursor;
    };
    const Case cases[] = {
        {"typing over the selected text", box(u"0.00", 4, 0, 4), u'6', u"6", 1},
        {"digit at the end", box(u"6.", 2), u'7', u"6.7", 3},
        {"point at the end", box(u"6", 1), u'.', u"6.", 2},
        {"fourth character", box(u"6.7", 3), u'5', u"6.75", 4},
        {"fifth character", box(u"6.75", 4), u'1', nullptr, 0},
        {"fifth character into a long loaded text", box(u"12.50", 5), u'1', nullptr, 0},
        {"a point inserted in the middle", box(u"67", 1), u'.', u"6.7", 2},
        {"a second point is typed", box(u"6.", 2), u'.', u"6..", 3},
        {"part of the text replaced", box(u"6.75", 4, 2, 2), u'8', u"6.8", 3},
        {"letter", box(u"6", 1), u'a', nullptr, 0},
        {"blank", box(u"6", 1), u' ', nullptr, 0},
        {"minus sign", box(u"", 0), u'-', nullptr, 0},
        {"comma", box(u"6", 1), u',', nullptr, 0},
        {"full-width digit", box(u"6", 1), u'６', nullptr, 0},
        {"paste (Ctrl+V)", box(u"6", 1), u'\x16', nullptr, 0},
        {"backspace at the end", box(u"6.7", 3), u'\b', u"6.", 2},
        {"backspace in the middle", box(u"6.75", 2), u'\b', u"675", 1},
        {"backspace at the start", box(u"6.7", 0), u'\b', u"6.7", 0},
        {"backspace on the selected text", box(u"0.00", 4, 0, 4), u'\b', u"", 0},
        {"backspace on a long loaded text", box(u"12.50", 5), u'\b', u"12.5", 4},
        {"cursor past the end is taken as the end", box(u"6.", 99), u'5', u"6.5", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty optional means the key was refused and the box must stay as it was.
        const std::optional<TenjiTimeBox> r = TenjiTimeType(c.before, QChar(c.key));
        if (!c.after) {
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->text, QString::fromUtf16(c.after));
        EXPECT_EQ(r->cursor, c.cursor);
        // Every accepted keystroke, backspace included, ends with no selection.
        EXPECT_EQ(r->selLength, 0);
    }
}

// A text becomes a time rounded to two decimals: "6.755" gives 6.76 and "6.754" gives 6.75. Empty
// means 0, 9999 is the largest accepted, and 10000, negatives, extra points, letters or an
// overflowing exponent give no value.
TEST(TenjiTimeTypeTest, WhatATextStandsFor)
{
    struct Case {
        const char* text;
        std::optional<float> value;
    };
    const Case cases[] = {
        {"6.75", 6.75f}, {"6.7", 6.7f}, {".5", 0.5f}, {"5.", 5.0f}, {"0", 0.0f}, {"0.00", 0.0f},
        {"", 0.0f},          // empty: no time
        {"1234", 1234.0f}, {"9999", 9999.0f},
        {"6.755", 6.76f},    // as shown "0.00"
        {"6.754", 6.75f},
        {".", std::nullopt}, {"6..7", std::nullopt}, {"1.2.3", std::nullopt}, {"abc", std::nullopt},
        {"6a", std::nullopt}, {"-1", std::nullopt}, {"10000", std::nullopt}, {"1e999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing optionals checks both that a value is present and that it equals the literal
        // exactly, so the rounded floats must match.
        EXPECT_EQ(TenjiTimeValue(QString::fromLatin1(c.text)), c.value);
    }
}

// Only race 3 at stadium 24 is shown, each time with two decimals and 0 as "0.00"; box 0 gets the
// focus with its whole text selected, so the first digit replaces it.
TEST_F(TenjiTimeTest, LoadShowsTheTypedTimesOfTheSelectedRaceAndStadium)
{
    e.st.UserTenjiTime.Set(2, 3, 24, 6.8f);
    e.st.UserTenjiTime.Set(5, 3, 24, 12.5f);
    e.st.UserTenjiTime.Set(1, 4, 24, 7.0f); // another race
    e.st.UserTenjiTime.Set(1, 3, 23, 7.0f); // another stadium
    TenjiTimeInput in;
    in.Load(e, e.SelectedRaceNo);
    // 12.5 shows as "12.50", five characters, which is longer than typing alone can produce.
    EXPECT_EQ(texts(in), (QStringList{"0.00", "6.80", "0.00", "0.00", "12.50", "0.00"}));
    EXPECT_EQ(in.Focus(), 0);
    EXPECT_EQ(in.Box(0).selStart, 0);
    EXPECT_EQ(in.Box(0).selLength, 4);
}

// When a box reaches four characters that read as a plausible time, it is reformatted and the
// focus moves on, and after box 6 it moves to OK. ".123" reads as 0.123 and leaves as "0.12";
// "1234" is full but implausible and "1..2" is not a number, so in both the focus stays.
TEST_F(TenjiTimeTest, KeystrokesThroughTheDialog)
{
    struct Case {
        const char* keys;
        QStringList texts;
        int focus;
    };
    const QString z = QStringLiteral("0.00");
    const Case cases[] = {
        {"", {z, z, z, z, z, z}, 0},
        {"6.7", {"6.7", z, z, z, z, z}, 0},
        {"6.75", {"6.75", z, z, z, z, z}, 1},             // full: on to box 2
        {"6.756.8", {"6.75", "6.8", z, z, z, z}, 1},
        {"6.756.80", {"6.75", "6.80", z, z, z, z}, 2},
        {"6.756.806.816.826.836.84", {"6.75", "6.80", "6.81", "6.82", "6.83", "6.84"}, TenjiTimeInput::kOk},
        {"1234", {"1234", z, z, z, z, z}, 0},             // no exhibition takes it: the focus stays
        {"9.99", {"9.99", z, z, z, z, z}, 1},
        {".123", {"0.12", z, z, z, z, z}, 1},
        {"1..2", {"1..2", z, z, z, z, z}, 0},             // not a number: the focus stays
        {"1..2\b\b\b.5", {"1.5", z, z, z, z, z}, 0},
        {"abc", {z, z, z, z, z, z}, 0},                   // refused: the selected text stays
        {"6x.7y5", {"6.75", z, z, z, z, z}, 1},
        {"6.7\b\b", {"6", z, z, z, z, z}, 0},
        {"\b", {"", z, z, z, z, z}, 0},
        {"6.75\b", {"6.75", "", z, z, z, z}, 1},          // backspace clears the next box
    };
    // The focus is checked as well as the texts, because the same text can be left or kept
    // depending on whether it was full.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        const TenjiTimeInput in = typed(QString::fromLatin1(c.keys));
        EXPECT_EQ(texts(in), c.texts);
        EXPECT_EQ(in.Focus(), c.focus);
    }
}

// The automatic move selects the next box's loaded "6.90", so the next digit replaces it rather
// than making a fifth character.
TEST_F(TenjiTimeTest, TheNextBoxIsEnteredWithItsTextSelected)
{
    e.st.UserTenjiTime.Set(2, 3, 24, 6.9f);
    TenjiTimeInput in = typed(QStringLiteral("6.75"));
    ASSERT_EQ(in.Focus(), 1);
    EXPECT_EQ(in.Box(1).selLength, 4);
    in.Type(u'7');
    EXPECT_EQ(in.Box(1).text, QStringLiteral("7"));
}

// MoveFocus reports whether the focus left box 0. A readable time is shown again with two
// decimals, empty becomes "0.00", and both non-numbers and readable but implausible times such as
// "10" keep the focus and their text.
TEST_F(TenjiTimeTest, LeavingABox)
{
    struct Case {
        const char* text;
        bool leaves;
        const char* shown;
    };
    const Case cases[] = {
        {"6.7", true, "6.70"}, {"6", true, "6.00"}, {".5", true, "0.50"}, {"9.99", true, "9.99"},
        {"12.", false, "12."}, {"10", false, "10"}, // longer than any exhibition
        {"", true, "0.00"},     // empty is "no time"
        {".", false, "."}, {"6..", false, "6.."}, {"1.2.", false, "1.2."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TenjiTimeInput in;
        in.Load(e, e.SelectedRaceNo);
        in.SetBox(0, box(QString::fromLatin1(c.text), 0));
        EXPECT_EQ(in.MoveFocus(3), c.leaves);
        EXPECT_EQ(in.Focus(), c.leaves ? 3 : 0);
        EXPECT_EQ(in.Box(0).text, QString::fromLatin1(c.shown));
    }
}

// The test puts the limit between 9.994 and 9.996, which show as 9.99 and 10.00.
TEST_F(TenjiTimeTest, ATimeNoExhibitionTakesIsRefusedWithAMessage)
{
    struct Case {
        float value;
        bool plausible;
    };
    const Case cases[] = {{0.0f, true}, {6.75f, true}, {9.99f, true}, {9.994f, true},
                          {9.996f, false}, {10.0f, false}, {68.0f, false}, {9999.0f, false}};
    for (const Case& c : cases)
        EXPECT_EQ(TenjiTimePlausible(c.value), c.plausible) << c.value;

    // 9999 fills the box: the automatic move is refused, the box keeps the focus and says why.
    TenjiTimeInput in = typed(QStringLiteral("9999"));
    EXPECT_EQ(in.Focus(), 0);
    EXPECT_EQ(in.Box(0).selLength, 4);
    // TakeMessage hands over the pending message and clears it, so a second call is empty; Ok
    // repeats the same check and message and stores nothing.
    EXPECT_EQ(in.TakeMessage(), kTenjiTimeRangeMessage);
    EXPECT_TRUE(in.TakeMessage().isEmpty());
    EXPECT_FALSE(in.Ok(e, e.SelectedRaceNo));
    EXPECT_EQ(in.TakeMessage(), kTenjiTimeRangeMessage);
    EXPECT_EQ(stored(1), 0.0f);
    // A text that is no number at all stays silent, as before.
    TenjiTimeInput dots = typed(QStringLiteral("6.."));
    EXPECT_FALSE(dots.MoveFocus(1));
    EXPECT_TRUE(dots.TakeMessage().isEmpty());
}

// Only the first Tab straight after an automatic move is swallowed, so it does not skip a box. Any
// other key or typing in the new box ends that moment, and without an automatic move Tab is never
// swallowed.
TEST_F(TenjiTimeTest, TabRightAfterTheAutomaticMoveDoesNotMoveAgain)
{
    TenjiTimeInput in = typed(QStringLiteral("6.80"));
    ASSERT_EQ(in.Focus(), 1);
    EXPECT_TRUE(in.SwallowTab(true));   // the habitual Tab
    EXPECT_FALSE(in.SwallowTab(true));  // a second one moves
    TenjiTimeInput other = typed(QStringLiteral("6.80"));
    EXPECT_FALSE(other.SwallowTab(false)); // another key first
    EXPECT_FALSE(other.SwallowTab(true));
    TenjiTimeInput typedOn = typed(QStringLiteral("6.807"));
    EXPECT_FALSE(typedOn.SwallowTab(true)); // typing in the next box ends the moment
    TenjiTimeInput short_ = typed(QStringLiteral("6.8"));
    EXPECT_FALSE(short_.SwallowTab(true));  // no automatic move, the Tab moves
}

// Cancel can be reached from a box that cannot be left, though OK cannot, and focus targets -1 and
// 8 are refused.
TEST_F(TenjiTimeTest, CancelCanAlwaysBeReached)
{
    TenjiTimeInput in = typed(QStringLiteral("6.."));
    EXPECT_FALSE(in.MoveFocus(TenjiTimeInput::kOk));
    EXPECT_TRUE(in.MoveFocus(TenjiTimeInput::kCancel));
    EXPECT_EQ(in.Focus(), TenjiTimeInput::kCancel);
    EXPECT_FALSE(in.MoveFocus(-1));
    EXPECT_FALSE(in.MoveFocus(8));
}

// Typed keys go "6.75" then an automatic move, "6.80" then another, and "6.7", which MoveFocus(4)
// leaves as "6.70". Box 4's loaded "6.50" arrives selected, so one backspace empties it and 0 is
// stored; box 5's "0.00" is replaced by '7', and untouched box 3 stores 0.
TEST_F(TenjiTimeTest, OkStoresEveryBoxForTheSelectedRaceAndStadium)
{
    e.st.UserTenjiTime.Set(5, 3, 24, 6.5f); // box 5 is emptied: cleared
    e.st.UserTenjiTime.Set(1, 4, 24, 7.1f);
    e.st.UserTenjiTime.Set(1, 3, 23, 7.2f);
    TenjiTimeInput in = typed(QStringLiteral("6.756.806.7"));
    in.MoveFocus(4);
    in.Type(u'\b'); // box 5 emptied: no time
    in.MoveFocus(5);
    in.Type(u'7');
    ASSERT_TRUE(in.Ok(e, e.SelectedRaceNo));
    EXPECT_FLOAT_EQ(stored(1), 6.75f);
    EXPECT_FLOAT_EQ(stored(2), 6.80f);
    EXPECT_FLOAT_EQ(stored(3), 6.70f);
    EXPECT_EQ(stored(4), 0.0f);
    EXPECT_EQ(stored(5), 0.0f);
    EXPECT_FLOAT_EQ(stored(6), 7.0f);
    // Other races and stadiums keep theirs.
    EXPECT_FLOAT_EQ(stored(1, 4, 24), 7.1f);
    EXPECT_FLOAT_EQ(stored(1, 3, 23), 7.2f);
    EXPECT_TRUE(ui.messages.isEmpty());
}

// Ok checks the focused box as MoveFocus would: "7.1." is full but unreadable, so the focus stays
// and the stored 6.5 is kept.
TEST_F(TenjiTimeTest, OkWithABoxThatHoldsNoTimeStoresNothing)
{
    e.st.UserTenjiTime.Set(1, 3, 24, 6.5f);
    // The focused box is checked as leaving it is.
    TenjiTimeInput in = typed(QStringLiteral("7.1.")); // full, but cannot be left
    ASSERT_EQ(in.Focus(), 0);
    EXPECT_FALSE(in.Ok(e, e.SelectedRaceNo));
    EXPECT_EQ(in.Focus(), 0);
    EXPECT_FLOAT_EQ(stored(1), 6.5f);

    // A box left for "ｷｬﾝｾﾙ" is found again and gets the focus with its text selected.
    TenjiTimeInput left = typed(QStringLiteral("6.7"));
    // Box 0 was left as a valid "6.70", yet stored(1) stays 6.5 below, so Ok writes every box or
    // none.
    left.MoveFocus(1);
    left.SetBox(2, box(QStringLiteral(".."), 2));
    left.MoveFocus(2);
    // Moving from a bad box to Cancel is allowed, and moving on from Cancel to OK does not check
    // box 2; Ok itself finds it and focuses it with all of ".." selected.
    ASSERT_TRUE(left.MoveFocus(TenjiTimeInput::kCancel));
    ASSERT_TRUE(left.MoveFocus(TenjiTimeInput::kOk));
    EXPECT_FALSE(left.Ok(e, e.SelectedRaceNo));
    EXPECT_EQ(left.Focus(), 2);
    EXPECT_EQ(left.Box(2).selLength, 2);
    EXPECT_FLOAT_EQ(stored(1), 6.5f);
    EXPECT_EQ(stored(2), 0.0f);
}

// With race 0 the dialog still takes input and Ok reports success, but races 1 to 12 get nothing.
TEST_F(TenjiTimeTest, WithoutASelectedRaceNothingIsStored)
{
    e.SelectedRaceNo = 0;
    TenjiTimeInput in = typed(QStringLiteral("6.75"));
    EXPECT_EQ(in.Box(0).text, QStringLiteral("6.75"));
    EXPECT_TRUE(in.Ok(e, e.SelectedRaceNo));
    for (int r = 1; r <= 12; ++r)
        EXPECT_EQ(stored(1, r), 0.0f);
}

TEST(TenjiTimeDialogPosTest, CentredAtOneThirdOfTheScreenHeight)
{
    // The top left corner is left + (width - w) / 2 and top + (height - h) / 3: (1920 - 300) / 2 =
    // 810 and (1080 - 240) / 3 = 280; on the second screen 1920 + 500 = 2420 and 800 / 3 gives
    // 266.
    EXPECT_EQ(TenjiTimeDialogPos(QRect(0, 0, 1920, 1080), QSize(300, 240)), QPoint(810, 280));
    EXPECT_EQ(TenjiTimeDialogPos(QRect(1920, 0, 1280, 1024), QSize(280, 224)), QPoint(2420, 266));
    // Larger than the screen: the top left corner stays on it.
    EXPECT_EQ(TenjiTimeDialogPos(QRect(0, 0, 200, 100), QSize(300, 240)), QPoint(0, 0));
}

// ---- the clock ------------------------------------------------------------------------------

class TenjiTimeClockTest : public TenjiTimeTest {
protected:
    // The clock reads the current ms through the lambda on each call, so a test moves time by
    // changing ms between presses.
    qint64 ms = 100000;
    TenjiTimeClock clock{[this] { return ms; }};

    // Each boat's second press comes 6500 + 10 * b ms after its first: boat 1 measures 6.51 s and
    // boat 6 6.56 s.
    void timeAll()
    {
        for (int b = 1; b <= 6; ++b) {
            clock.Press(b);
            ms += 6500 + 10 * b;
            clock.Press(b);
        }
    }
};

TEST_F(TenjiTimeClockTest, KeysOfTheMainKeyboardAndKeypadNameTheBoats)
{
    // Key_1 to Key_6 name boats 1 to 6; every other key tested, including Key_0 and Key_7, gives
    // 0.
    for (int b = 1; b <= 6; ++b)
        EXPECT_EQ(TenjiTimeClock::BoatForKey(Qt::Key_1 + b - 1), b);
    for (int k : {int(Qt::Key_0), int(Qt::Key_7), int(Qt::Key_9), int(Qt::Key_A), int(Qt::Key_Space), int(Qt::Key_End)})
        EXPECT_EQ(TenjiTimeClock::BoatForKey(k), 0) << k;
}

// Presses toggle a boat's watch: empty before any press, "計測中" while running, then the seconds
// with two decimals; a third press starts over, so 6812 ms shows "6.81".
TEST_F(TenjiTimeClockTest, PressStartsStopsAndStartsAgain)
{
    EXPECT_EQ(clock.Text(2), QString());
    clock.Press(2);
    EXPECT_EQ(clock.Text(2), QStringLiteral("計測中"));
    EXPECT_TRUE(clock.Running(2));
    ms += 6750;
    clock.Press(2);
    EXPECT_EQ(clock.Text(2), QStringLiteral("6.75"));
    EXPECT_FALSE(clock.Running(2));
    clock.Press(2); // third press: a new measurement
    EXPECT_EQ(clock.Text(2), QStringLiteral("計測中"));
    ms += 6812;
    clock.Press(2);
    EXPECT_EQ(clock.Text(2), QStringLiteral("6.81"));
    // The other boats were never touched.
    for (int b : {1, 3, 4, 5, 6})
        EXPECT_EQ(clock.Text(b), QString()) << b;
}

// Each boat keeps its own start: boat 1 runs 100 + 6655 = 6755 ms and rounds up to "6.76", and
// boat 3 runs 6655 + 245 = 6900 ms.
TEST_F(TenjiTimeClockTest, WatchesRunIndependently)
{
    clock.Press(1);
    ms += 100;
    clock.Press(3);
    ms += 6655;
    clock.Press(1); // 6.755 s
    ms += 245;
    clock.Press(3); // 6.900 s
    EXPECT_EQ(clock.Text(1), QStringLiteral("6.76"));
    EXPECT_EQ(clock.Text(3), QStringLiteral("6.90"));
}

// Boat numbers outside 1 to 6 are ignored, and elapsed time that is zero or negative shows "0.00".
TEST_F(TenjiTimeClockTest, OddPressesAndAClockThatStepsBack)
{
    clock.Press(0);
    clock.Press(7);
    clock.Press(-1);
    for (int b = 1; b <= 6; ++b)
        EXPECT_EQ(clock.Text(b), QString());
    EXPECT_EQ(clock.Text(0), QString());
    EXPECT_EQ(clock.Text(7), QString());
    clock.Press(4);
    ms -= 500;
    clock.Press(4);
    EXPECT_EQ(clock.Text(4), QStringLiteral("0.00"));
    clock.Press(5);
    clock.Press(5); // same millisecond
    EXPECT_EQ(clock.Text(5), QStringLiteral("0.00"));
}

// Close asks one yes/no question with an empty title; on yes it stores the six times for race 3 at
// stadium 24 and leaves race 4 alone.
TEST_F(TenjiTimeClockTest, CloseAsksAndStoresOnYes)
{
    timeAll();
    ASSERT_TRUE(clock.AllNumeric());
    ui.yesNoAnswers = {true};
    EXPECT_TRUE(clock.Close(e, e.SelectedRaceNo));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].kind, QStringLiteral("question"));
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("展示タイムを更新しますか。"));
    EXPECT_EQ(ui.messages[0].title, QString());
    EXPECT_FLOAT_EQ(stored(1), 6.51f);
    EXPECT_FLOAT_EQ(stored(6), 6.56f);
    EXPECT_EQ(stored(1, 4), 0.0f);
}

// On no, Close returns false and frame 1 keeps its 7.0 while frame 2 stays 0.
TEST_F(TenjiTimeClockTest, CloseStoresNothingOnNoOrWithoutSixTimes)
{
    e.st.UserTenjiTime.Set(1, 3, 24, 7.0f);
    timeAll();
    ui.yesNoAnswers = {false};
    EXPECT_FALSE(clock.Close(e, e.SelectedRaceNo));
    EXPECT_EQ(ui.messages.size(), 1);
    EXPECT_FLOAT_EQ(stored(1), 7.0f);
    EXPECT_EQ(stored(2), 0.0f);

    ui.messages.clear();
    // A watch that is running again shows text that is not a time, so Close returns false without
    // asking.
    clock.Press(6); // running again: "計測中" is not a time
    EXPECT_FALSE(clock.AllNumeric());
    EXPECT_FALSE(clock.Close(e, e.SelectedRaceNo));
    EXPECT_TRUE(ui.messages.isEmpty());

    // A clock with nothing measured likewise closes without a question and without storing.
    TenjiTimeClock fresh{[this] { return ms; }};
    EXPECT_FALSE(fresh.Close(e, e.SelectedRaceNo)); // nothing measured
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_FLOAT_EQ(stored(1), 7.0f);
}
