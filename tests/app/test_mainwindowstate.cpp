// The main window's rules without widgets: label texts, the race navigation rule, the command
// table, the window placement and the test for a race program file.
#include "app/mainwindowstate.h"
#include "app/placement.h"
#include "app/programcheck.h"
#include "platform/settingsstore.h"
#include "support/testsupport.h"

#include <QDate>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Codes 0 and 25 both fall back to the generic heading, while 7 and 24 give the two-digit code,
// "#", two blanks and the stadium name.
TEST(MainWindowTexts, LabelsOfTheSelection)
{
    EXPECT_EQ(KyoteijyoLabelText(0), QStringLiteral("ボートレース場"));
    EXPECT_EQ(KyoteijyoLabelText(25), QStringLiteral("ボートレース場"));
    EXPECT_EQ(KyoteijyoLabelText(7), QStringLiteral("07#  蒲郡"));
    EXPECT_EQ(KyoteijyoLabelText(24), QStringLiteral("24#  大村"));

    // A non-empty second title is returned as it stands; an empty second title falls back to the
    // first.
    EXPECT_EQ(TitleLabelText(QStringLiteral("短い"), QStringLiteral("長いタイトル")), QStringLiteral("長いタイトル"));
    EXPECT_EQ(TitleLabelText(QStringLiteral("短い"), QString()), QStringLiteral("短い"));

    EXPECT_EQ(TotalDayLabelText(3), QStringLiteral("第 3 日"));
    EXPECT_EQ(TotalDayLabelText(12), QStringLiteral("第 12 日"));

    // The tab and the bracketed title are added only when the title is non-empty; without one the
    // caption is the same text as the stadium label.
    EXPECT_EQ(StadiumMenuCaption(5, QString()), QStringLiteral("05#  多摩川"));
    EXPECT_EQ(StadiumMenuCaption(24, QStringLiteral("ｽｶﾊﾟｰ杯")), QStringLiteral("24#  大村\t【ｽｶﾊﾟｰ杯】"));

    // The racer panel shows the given text only when the flag is true; with false it shows "なし"
    // and the text is ignored.
    EXPECT_EQ(SensyuPanelText(true, QStringLiteral("2004")), QStringLiteral("選手ﾃﾞｰﾀ : 2004"));
    EXPECT_EQ(SensyuPanelText(false, QStringLiteral("2004")), QStringLiteral("選手ﾃﾞｰﾀ : なし"));
}

TEST(MainWindowTexts, DateLabelUsesTheLongFormat)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // The expected value comes from the locale's own long format, so the check follows that
    // locale; the next line pins the Japanese year-month-day form.
    EXPECT_EQ(DateLabelText(QStringLiteral("2024/01/06"), japanese), japanese.toString(QDate(2024, 1, 6), QLocale::LongFormat));
    EXPECT_TRUE(DateLabelText(QStringLiteral("2024/01/06"), japanese).contains(QStringLiteral("2024年1月6日")));
    // A desktop without a language gives the Japanese date, not an English one.
    EXPECT_EQ(DateLabelText(QStringLiteral("2024/01/06"), QLocale::c()), DateLabelText(QStringLiteral("2024/01/06"), japanese));
    // An English locale must give the English month name, so the locale argument is used and the
    // Japanese form is not fixed.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_TRUE(DateLabelText(QStringLiteral("2024/01/06"), english).contains(QStringLiteral("January")));
    // The model's empty date ("0") and broken dates give no text.
    for (const char* bad : {"0", "", "2024/13/01", "2024/02/30", "abc"})
        EXPECT_TRUE(DateLabelText(QString::fromLatin1(bad), japanese).isEmpty()) << bad;
}

TEST(MainWindowNavigation, KeysAndTheEndsOfTheList)
{
    // One navigation case: the key, the current index, the list length and the index expected
    // back, where -1 means a beep instead of a move.
    struct Case {
        const char* key;
        int index, count, expected; // -1: beep
    };
    // Worked rows with twelve races: "down" from 5 gives 4 and "up" from 5 gives 6, so "down"
    // moves toward index 0; "min" and "max" jump to 0 and 11, and a key already at its end beeps.
    const Case cases[] = {
        {"min", 0, 12, -1},  {"min", 5, 12, 0},   {"down", 0, 12, -1}, {"down", 5, 12, 4},
        {"up", 11, 12, -1},  {"up", 5, 12, 6},    {"max", 11, 12, -1}, {"max", 5, 12, 11},
        // An empty list beeps on every key; nothing selected yet moves "up" to the first race.
        {"min", -1, 0, -1},  {"down", -1, 0, -1}, {"up", -1, 0, -1},   {"max", -1, 0, -1},
        {"up", -1, 12, 0},   {"max", -1, 12, 11}, {"down", -1, 12, -1},
        // A list of one race.
        {"up", 0, 1, -1},    {"max", 0, 1, -1},
        // Not a key of the bar: nothing happens.
        {"next", 3, 12, 3},
    };
    // The failure message prints the key and index/count so the failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(RaceNavigationTarget(QString::fromLatin1(c.key), c.index, c.count), c.expected)
            << c.key << " " << c.index << "/" << c.count;
}

TEST(MainWindowCommands, TableHoldsEveryCommandWithItsCaption)
{
    // Every toolbar key names a command of the menus.
    for (const QString& key : CommandToolbarKeys()) {
        // Empty entries in the toolbar key list are skipped, so only named keys have to resolve to
        // a command.
        if (!key.isEmpty()) {
            EXPECT_NE(FindToolbarCommand(key), nullptr) << key.toStdString();
        }
    }
    // A toolbar key and a command name differ: the key "Record" resolves to the command named
    // mnuRecords and carries that tooltip.
    const MainCommand* record = FindToolbarCommand(QStringLiteral("Record"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->name, QStringLiteral("mnuRecords"));
    EXPECT_EQ(record->tooltip, QStringLiteral("今節の成績一覧"));
    const MainCommand* odds = FindMainCommand(QStringLiteral("mnuOddsHtml"));
    ASSERT_NE(odds, nullptr);
    EXPECT_EQ(odds->caption, QStringLiteral(" オッズ(HTML版)を表示(&H)")); // with its leading blank
    // A command without a toolbar button has an empty toolbarKey.
    EXPECT_EQ(FindMainCommand(QStringLiteral("mnuOdds"))->toolbarKey, QString());

    // Names are unique.
    QStringList names;
    // Duplicates are found by a linear scan of the names seen so far.
    for (const MainCommand& c : MainCommands()) {
        EXPECT_FALSE(names.contains(c.name)) << c.name.toStdString();
        names << c.name;
    }
    // Seven top-level menus; the one at index 1 is the stadium menu.
    EXPECT_EQ(MainMenus().size(), 7);
    EXPECT_EQ(MainMenus().at(1).caption, QStringLiteral("ボートレース場(&B)"));

    // The race commands are the ten items EnableRaceCommands switches.
    int race = 0;
    // The count is taken over the whole table, so marking one more or one fewer command as a race
    // command breaks the check for ten.
    for (const MainCommand& c : MainCommands())
        race += IsRaceCommand(c.id) ? 1 : 0;
    EXPECT_EQ(race, 10);
    EXPECT_TRUE(IsRaceCommand(Command::SinnyuFixation));
    EXPECT_FALSE(IsRaceCommand(Command::Comment));
    EXPECT_FALSE(IsRaceCommand(Command::RaceView));
}

TEST(MainWindowCommands, EveryCommandHasOneRowAndTheKeysAreShown)
{
    // One row per command, in the order of the enumeration (the dispatch switches on it).
    int expected = 0;
    // Row i must hold the command whose enumeration value is i, and CommandInfo must return that
    // very row (the addresses are compared), so a lookup by id lands on the right row.
    for (const MainCommand& c : MainCommands()) {
        EXPECT_EQ(int(c.id), expected) << c.name.toStdString();
        EXPECT_EQ(&CommandInfo(c.id), &c) << c.name.toStdString();
        ++expected;
    }
    // Command::About must be the last enumerator: the table has exactly About + 1 rows.
    EXPECT_EQ(expected, int(Command::About) + 1);

    struct Key {
        Command id;
        const char* shortcut;
        MainMenu menu;
    };
    // Each entry pairs a command with its shortcut text and the menu that holds it.
    const Key keys[] = {
        {Command::OpenNew, "Ctrl+O", MainMenu::File},     {Command::Contents, "F1", MainMenu::Help},
        {Command::Refresh, "F5", MainMenu::View},         {Command::NextRace, "PgDown", MainMenu::View},
        {Command::PreviousRace, "PgUp", MainMenu::View},  {Command::FirstRace, "Home", MainMenu::View},
        {Command::LastRace, "End", MainMenu::View},
    };
    for (const Key& k : keys) {
        EXPECT_EQ(CommandInfo(k.id).shortcut, QString::fromLatin1(k.shortcut)) << k.shortcut;
        EXPECT_EQ(CommandInfo(k.id).menu, k.menu) << k.shortcut;
    }
    // Without a program only opening a program file and leaving are usable.
    for (const MainCommand& c : MainCommands()) {
        // Exactly these five commands count as program-file commands; every other row must give
        // false.
        const bool fileCommand = c.id == Command::OpenNew || c.id == Command::OpenLast || c.id == Command::Download
            || c.id == Command::DownloadDate || c.id == Command::Exit;
        EXPECT_EQ(IsProgramFileCommand(c.id), fileCommand) << c.name.toStdString();
    }
    // The Windows menu arranges the child windows.
    EXPECT_EQ(CommandInfo(Command::Cascade).caption, QStringLiteral("重ねて表示(&C)"));
    EXPECT_EQ(CommandInfo(Command::Tile).caption, QStringLiteral("並べて表示(&T)"));
    EXPECT_EQ(CommandInfo(Command::Tile).menu, MainMenu::Windows);
}

TEST(MainWindowTexts, AboutBox)
{
    // The forecast number is printed with three digits: 7 gives "007" and -1 gives "000".
    const QString text = AboutText(7, true, QStringLiteral("2004"));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Quorvel\nVersion 6.00\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("予想データ : 007")));
    EXPECT_TRUE(text.contains(QStringLiteral("選手ﾃﾞｰﾀ : 2004")));
    // Without a forecast data file or racer file.
    EXPECT_TRUE(AboutText(-1, false, QString()).contains(QStringLiteral("予想データ : 000")));
    // With the racer flag false the racer line is left out entirely, not shown as "なし" as in the
    // panel text.
    EXPECT_FALSE(AboutText(-1, false, QString()).contains(QStringLiteral("選手ﾃﾞｰﾀ")));
}

namespace {

// One placement scenario: the "key=value" entries written under "Startup" and the mode, the
// maximised flag and the rectangle expected back.
struct PlacementCase {
    const char* name;
    QStringList keys; // "key=value" in "Startup"
    int mode;
    bool maximised;
    QRect rect;
};

} // namespace

TEST(MainWindowPlacement, ModesAndStoredValues)
{
    // The work area starts at y 30, so a result equal to it shows that mode 0 uses the work area
    // and not the whole screen.
    const QRect workArea(0, 30, 1280, 994); // a panel at the top
    const QSize screen(1280, 1024);
    // Stored values are 15 times the pixels: Top 1500, Left 3000, Height 6000 and Width 9000 give
    // (200, 100, 600, 400). Top -20 and Left 100000 (6666 px) are pulled back to 0. Left 19185
    // (1279) is kept, but Top 15360 (1024, the screen height) becomes 0. Values that are missing,
    // not numbers or absurd give (0, 0, 800, 600). A mode of -1 or 7 reads as mode 0 with 800 x
    // 600, while a non-numeric mode fills the work area.
    const PlacementCase cases[] = {
        {"default fills the work area", {}, 0, false, workArea},
        {"mode 0", {"FormSize=0"}, 0, false, workArea},
        {"mode 1 saved", {"FormSize=1", "Top=1500", "Left=3000", "Height=6000", "Width=9000"}, 1, false,
         QRect(200, 100, 600, 400)},
        {"mode 1 off the screen", {"FormSize=1", "Top=-20", "Left=100000", "Height=6000", "Width=9000"}, 1, false,
         QRect(0, 0, 600, 400)},
        {"mode 1 at the screen's edge", {"FormSize=1", "Top=15360", "Left=19185"}, 1, false, QRect(1279, 0, 800, 600)},
        {"mode 1 not numbers", {"FormSize=1", "Top=abc", "Left=", "Height=x", "Width=-5"}, 1, false,
         QRect(0, 0, 800, 600)},
        {"mode 1 nothing saved", {"FormSize=1"}, 1, false, QRect(0, 0, 800, 600)},
        {"mode 1 absurd size", {"FormSize=1", "Height=1e30", "Width=1e300"}, 1, false, QRect(0, 0, 800, 600)},
        {"mode 2", {"FormSize=2"}, 2, true, QRect(0, 0, 800, 600)},
        {"initial placement", {"FormSize=-1", "Top=1500"}, 0, false, QRect(0, 0, 800, 600)},
        {"unknown mode", {"FormSize=7"}, 0, false, QRect(0, 0, 800, 600)},
        {"mode not a number", {"FormSize=big"}, 0, false, workArea},
    };
    for (const PlacementCase& c : cases) {
        // A fresh directory for each case keeps the values of earlier cases out of the store.
        QTemporaryDir tmp;
        SettingsStore s(tmp.filePath(QStringLiteral("settings.ini")));
        for (const QString& kv : c.keys)
            s.SetString(QStringLiteral("Startup"), kv.section(QLatin1Char('='), 0, 0), kv.section(QLatin1Char('='), 1));
        const WindowPlacement p = ReadPlacement(s, workArea, screen);
        EXPECT_EQ(p.FormSizeMode, c.mode) << c.name;
        EXPECT_EQ(p.maximised, c.maximised) << c.name;
        EXPECT_EQ(p.rect, c.rect) << c.name;
    }
}

TEST(MainWindowPlacement, SavedInTwipsAndReadBack)
{
    QTemporaryDir tmp;
    SettingsStore s(tmp.filePath(QStringLiteral("settings.ini")));
    s.SetInt(QStringLiteral("Startup"), QStringLiteral("FormSize"), 1);
    // Each pixel value is multiplied by 15: 120 gives 1800, 40 gives 600, 900 gives 13500 and 700
    // gives 10500. Reading back on a larger screen gives the same rectangle.
    SavePlacement(s, QRect(120, 40, 900, 700));
    EXPECT_EQ(s.GetString(QStringLiteral("Startup"), QStringLiteral("Left")), QStringLiteral("1800"));
    EXPECT_EQ(s.GetString(QStringLiteral("Startup"), QStringLiteral("Top")), QStringLiteral("600"));
    EXPECT_EQ(s.GetString(QStringLiteral("Startup"), QStringLiteral("Width")), QStringLiteral("13500"));
    EXPECT_EQ(s.GetString(QStringLiteral("Startup"), QStringLiteral("Height")), QStringLiteral("10500"));
    EXPECT_EQ(ReadPlacement(s, QRect(0, 0, 1920, 1040), QSize(1920, 1080)).rect, QRect(120, 40, 900, 700));
}

TEST(ProgramCheck, OnlyFilesWithAStadiumBlock)
{
    QTemporaryDir tmp;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool expected;
    };
    // The 5 MiB run of 'B' has no line break; with "05BBGN" appended, the marker stands after
    // other text on the same line, like the "xx05BBGN" case.
    const QByteArray longLine(5 * 1024 * 1024, 'B');
    const Case cases[] = {
        {"block at the start", "STARTB\r\n05BBGN\r\nx\r\n", true},
        {"block after blanks", "STARTB\r\n   05BBGN\r\n", true},
        {"first line", "24BBGN\r\n", true},
        {"LF only", "a\n12BBGN\n", true},
        {"stadium 25", "25BBGN\r\n", false},
        {"stadium 00", "00BBGN\r\n", false},
        {"text before the code", "xx05BBGN\r\n", false},
        {"one digit", "5BBGN\r\n", false},
        {"marker alone", "BBGN\r\n", false},
        {"empty", "", false},
        {"random bytes", QByteArray::fromHex("00ff10e3c1BBGN22"), false},
        {"5 MB in one line", longLine, false},
        {"marker at the end of a long line", longLine + "05BBGN", false},
    };
    for (const Case& c : cases) {
        const QString path = tmp.filePath(QStringLiteral("f.txt"));
        // Every case overwrites the same f.txt, so only the current bytes are checked.
        ASSERT_TRUE(WriteAll(path, c.bytes));
        EXPECT_EQ(HoldsProgramBlock(path), c.expected) << c.name;
    }
    EXPECT_FALSE(HoldsProgramBlock(tmp.filePath(QStringLiteral("missing.txt"))));
    // A real program file passes, while a results file and a fan file fail.
    EXPECT_TRUE(HoldsProgramBlock(RealData(QStringLiteral("program/B240101.TXT"))));
    EXPECT_FALSE(HoldsProgramBlock(RealData(QStringLiteral("results/K240101.TXT"))));
    EXPECT_FALSE(HoldsProgramBlock(RealData(QStringLiteral("fan/fan1510.txt"))));
}

TEST(MainWindowPlacement, ResultWindowCoversNeitherTheRaceCardNorTheBets)
{
    // The card covers x 0..944 and y 0..659, and the bets window covers x 946..1165 and y 0..559.
    // The candidates lie just right of the bets window, just under it, just under the card, and on
    // the bets window itself.
    const QRect card(0, 0, 945, 660), bets(946, 0, 220, 560);
    const QVector<QRect> others{bets, card};
    const QSize result(650, 400);
    const QVector<QPoint> candidates{{1167, 0}, {946, 561}, {0, 661}, {946, 0}};
    struct Case {
        const char* name;
        QRect area;
        QPoint expected;
    };
    // Worked areas for a 650 x 400 window. At 1900 wide, (1167, 0) fits whole. At 1600 x 1000 only
    // (946, 561) fits. At 1600 x 850 nothing fits: (946, 561) shows 650 x 289 = 187850 pixels
    // against 433 x 400 = 173200 for (1167, 0). At 1700 wide, (1167, 0) shows 533 x 400 = 213200
    // and wins. At 800 x 420 nothing shows at all and the first free candidate is taken.
    const Case cases[] = {
        // Room beside the bets window.
        {"wide screen", QRect(0, 0, 1900, 900), QPoint(1167, 0)},
        // Room under the bets window only.
        {"tall screen", QRect(0, 0, 1600, 1000), QPoint(946, 561)},
        // 1600 x 1000 with the bars: no whole place; the one that shows most without covering.
        {"1600 x 1000", QRect(0, 0, 1600, 850), QPoint(946, 561)},
        {"1600 x 1000, bets beside", QRect(0, 0, 1700, 850), QPoint(1167, 0)},
        // Very small: still nothing covered, the area scrolls to it.
        {"800 x 560", QRect(0, 0, 800, 420), QPoint(1167, 0)},
    };
    for (const Case& c : cases) {
        // Each chosen point is also checked to cover neither other window.
        const QPoint p = ResultWindowPlace(c.area, result, others, candidates);
        EXPECT_EQ(p, c.expected) << c.name;
        for (const QRect& o : others)
            EXPECT_FALSE(o.intersects(QRect(p, result))) << c.name;
    }
    // Nothing free at all: the first place, kept inside the area.
    EXPECT_EQ(ResultWindowPlace(QRect(0, 0, 800, 600), result, {QRect(0, 0, 5000, 5000)}, {{900, 0}}),
              QPoint(150, 0));
}
