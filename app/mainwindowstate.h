#pragma once
// The main window (frmMain) without widgets: its command table, what its labels, race list and
// status panels say, and the rules of the race navigation toolbar. The Qt frame builds its
// menus and bars from the table and renders this state.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>

class QDate;
class QLocale;

// The seven top-level menus, in menu bar order.
enum class MainMenu { File, Select, Edit, View, Option, Windows, Help };

// Every command of the menus, in menu order.
enum class Command {
    OpenNew, OpenLast, Download, DownloadDate, ArchiveFetch, SensyuListInKyoteijyo, Find, Print, Exit,
    TenjiTimeClock, TenjiTime, CourseEdit, SinnyuFixation, UserSisuSelect,
    KyoteijyoData, SensyuList, RecordByCourse, Odds, Records, Comment, RaceView,
    FirstRace, PreviousRace, NextRace, LastRace, Refresh,
    ToolBar, StatusBar, SelectBar,
    UserSisu, Proparty, DownloadProparty, SensyuFileUpdate, MakeForecastData,
    Cascade, Tile,
    Contents, HelpFinder, Internet, OfficialWeb, OddsJava, OddsHtml, HomePage, About,
};

struct MainCommand {
    Command id;
    QString name;       // "mnuOpenNew"
    QString caption;    // "番組ファイルを開く(&O)"
    MainMenu menu;      // where the item sits
    bool separatorBefore = false;
    QString toolbarKey; // key of the command toolbar button running the same command, or empty
    QString tooltip;    // that button's tooltip
    QString shortcut;   // key shown in the menu ("Ctrl+O"), or empty
};

struct MainMenuInfo {
    MainMenu menu;
    QString name;    // "mnuFile"
    QString caption; // "ファイル(&F)"
};

// The top-level menus in menu bar order.
const QVector<MainMenuInfo>& MainMenus();
// Every menu item in menu order. The sub-menu "ユーザー予想指数 No.(&N)" is the item
// "mnuUserSisuSelect" of the Edit menu; the stadium items and the user index items are not here.
// The Windows menu lists the open child windows after its two commands.
const QVector<MainCommand>& MainCommands();
const MainCommand& CommandInfo(Command id);
const MainCommand* FindMainCommand(const QString& name);
// The command toolbar's buttons in order; an empty key stands for a separator.
const QStringList& CommandToolbarKeys();
const MainCommand* FindToolbarCommand(const QString& key);

// The items that EnableRaceCommands switches (besides the top-level menus and the toolbars).
bool IsRaceCommand(Command id);
// The race navigation commands and the refresh: usable while a stadium is loaded.
bool IsNavigationCommand(Command id);
// Commands that open or download a program file, or end the program: usable without a program.
bool IsProgramFileCommand(Command id);
// Items with a check mark.
bool IsToggleCommand(Command id);

// The race navigation toolbar: the index to select for a key ("min", "down", "up", "max") with
// the list at `index` of `count` entries; -1 means beep and leave the selection alone.
int RaceNavigationTarget(const QString& key, int index, int count);

// Label texts.
QString KyoteijyoLabelText(int code);                                   // "ボートレース場" for 0
QString TitleLabelText(const QString& title, const QString& titleLong); // the long title when there is one
QString TotalDayLabelText(int totalDay);                                // "第 3 日"
// The program date ("2024/01/06") in the long date format of `locale`; a locale without a
// language of its own (C) gives the Japanese form. Empty for a text that is no date.
QString DateLabelText(const QString& raceDate, const QLocale& locale);
QDate RaceDateValue(const QString& raceDate); // invalid when the text is no date

// Stadium menu item caption: "07#  蒲郡", with a tab and "【" title "】" when it races.
QString StadiumMenuCaption(int code, const QString& meetingTitle);
// Status panel 3.
QString SensyuPanelText(bool loaded, const QString& version);
// The first entry of the user index menu.
inline const QString kUserSisuNone = QStringLiteral("使用しない(&0)");

// What the frame shows. Everything the frame needs beyond this is asked of MainWindowModel.
struct MainWindowState {
    struct StadiumItem {
        QString caption;  // menu item caption
        QString tooltip;  // selection bar button tooltip (the meeting title, or empty)
        bool enabled = false;
    };
    struct UserSisuItem {
        QString caption;
        bool enabled = true, visible = true, checked = false;
    };

    bool selectMenuEnabled = false; // "ボートレース場(&B)"
    bool raceCommandsEnabled = false;
    // A program file or a stadium is being read: nothing may start another load meanwhile.
    bool loading = false;
    bool raceViewEnabled = false;
    bool previousDay = false; // "前夜版"

    // Bars and their View menu check marks.
    bool toolBarVisible = true;
    bool statusBarVisible = true;
    bool selectBarVisible = true;
    bool recordsOpen = false;        // "今節の成績一覧" checked: its window is open
    bool recordByCourseOpen = false; // "進入コース別成績一覧" checked
    bool oddsOpen = false;           // "予想オッズ" checked

    std::array<StadiumItem, 25> stadiums{}; // 1..24

    QString lblKyoteijyo = KyoteijyoLabelText(0);
    QString lblTitle, lblTotalDay, lblDate;
    QStringList raceList; // cboRaceNo; its selected entry is the engine's SelectedRaceNo
    int currentStadium = 0; // the loaded stadium (1..24), 0 for none

    std::array<UserSisuItem, 6> userSisuItems{}; // mnuUserSisuNo 0..5

    // Empties the race labels and the race list (the state without a stadium).
    void ClearRaceLabels();
};

// Where the result window goes in the multi-document area `area` (its visible part, origin 0,0)
// given the windows it must not cover (`others`, race card and bets window) and the places
// worth trying, best first. The first place where it is whole and covers nothing; else the place
// that covers nothing and shows most of it (the area scrolls to the rest, the earlier place wins a
// tie); else the first place
// moved up and left as far as it needs to stay in the area.
QPoint ResultWindowPlace(const QRect& area, const QSize& size, const QVector<QRect>& others,
                         const QVector<QPoint>& candidates);

// The maker's notice under the version (splash window, about box).
inline const QString kMakerNotice = QStringLiteral("Copyright (C) Quorvel developers");
// "6.00"
QString VersionText();
// The about box: product, version, maker's notice, the engines, the forecast data file number
// and, when the racer file is loaded, its version.
QString AboutText(int forecastDataNo, bool sensyuLoaded, const QString& sensyuVersion);
