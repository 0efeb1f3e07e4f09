/*
 * Holds the fixed tables and pure helpers behind the main window: the menu list, the command table
 * (caption, menu, separator flag, toolbar key, tooltip, shortcut), the toolbar layout, command
 * classes, race navigation, label texts, the about text and the placement of a result window. The
 * tables are function-local statics built on first use and returned by reference, so pointers from
 * FindMainCommand and FindToolbarCommand stay valid for the rest of the run. The window model uses
 * the command classes to decide enabling, and MainWindowState::ClearRaceLabels resets the
 * per-stadium labels.
 */
#include "app/mainwindowstate.h"

#include "common/format.h"
#include "common/kyotei.h"
#include "common/product.h"

#include <QDate>
#include <QLocale>
#include <optional>

namespace {

// Turns the UTF-16 literals (u"...") of the Japanese captions into QString.
QString S(const char16_t* text)
{
    return QString::fromUtf16(text);
}

} // namespace

const QVector<MainMenuInfo>& MainMenus()
{
    static const QVector<MainMenuInfo> menus{
        {MainMenu::File, QStringLiteral("mnuFile"), S(u"ファイル(&F)")},
        {MainMenu::Select, QStringLiteral("mnuSelect"), S(u"ボートレース場(&B)")},
        {MainMenu::Edit, QStringLiteral("mnuEdit"), S(u"編集(&E)")},
        {MainMenu::View, QStringLiteral("mnuView"), S(u"表示(&V)")},
        {MainMenu::Option, QStringLiteral("mnuOption"), S(u"オプション(&O)")},
        {MainMenu::Windows, QStringLiteral("mnuWindows"), S(u"ウィンドウ(&W)")},
        {MainMenu::Help, QStringLiteral("mnuHelp"), S(u"ヘルプ(&H)")},
    };
    return menus;
}

const QVector<MainCommand>& MainCommands()
{
    using M = MainMenu;
    using C = Command;
    // Null key, tooltip or shortcut arguments become empty strings, which is what
    // FindToolbarCommand and the frame test for.
    auto cmd = [](C id, const char* name, const char16_t* caption, M menu, bool separator = false,
                  const char* key = nullptr, const char16_t* tooltip = nullptr, const char* shortcut = nullptr) {
        return MainCommand{id,
                           QString::fromLatin1(name),
                           S(caption),
                           menu,
                           separator,
                           key ? QString::fromLatin1(key) : QString(),
                           tooltip ? S(tooltip) : QString(),
                           shortcut ? QString::fromLatin1(shortcut) : QString()};
    };
    // Lookups by id, name and toolbar key each return the first matching row, so these values must
    // be unique across rows.
    static const QVector<MainCommand> commands{
        cmd(C::OpenNew, "mnuOpenNew", u"番組ファイルを開く(&O)", M::File, false, "New", u"番組ファイルを開く", "Ctrl+O"),
        cmd(C::OpenLast, "mnuOpenLast", u"前回使用した番組ファイルを開く(&L)", M::File, false, "Open", u"前回使用した番組ファイルを開く"),
        cmd(C::Download, "mnuDownload", u"番組ファイルをダウンロードする(&D)", M::File, true, "DownLoad", u"番組ファイルをダウンロードする"),
        cmd(C::DownloadDate, "mnuDownloadDate", u"日付を指定して番組ファイルをダウンロードする(&W)", M::File, false, "DownLoadDate",
            u"日付を指定して番組ﾌｧｲﾙをﾀﾞｳﾝﾛｰﾄﾞする"),
        cmd(C::ArchiveFetch, "mnuArchiveFetch", u"過去データの取得(&A)", M::File),
        cmd(C::SensyuListInKyoteijyo, "mnuSensyuListInKyoteijyo", u"ボートレース場別出場選手一覧(&K)", M::File, true),
        cmd(C::Find, "mnuFind", u"出場選手の検索(&F)", M::File),
        cmd(C::Print, "mnuPrint", u"印刷(&P)", M::File, true, "Print", u"印刷"),
        cmd(C::Exit, "mnuExit", u"終了(&X)", M::File, true),

        cmd(C::TenjiTimeClock, "mnuTenjiTimeClock", u"展示タイム時計(&C)", M::Edit),
        cmd(C::TenjiTime, "mnuTenjiTime", u"展示タイム(&T)", M::Edit),
        cmd(C::CourseEdit, "mnuCourseEdit", u"進入スタイル(&S)", M::Edit, true, "CourseEdit", u"進入スタイル"),
        cmd(C::SinnyuFixation, "mnuSinnyuFixation", u"進入固定(&F)", M::Edit, false, "SinnyuFixation", u"進入固定"),
        cmd(C::UserSisuSelect, "mnuUserSisuSelect", u"ユーザー予想指数 No.(&N)", M::Edit, true),

        cmd(C::KyoteijyoData, "mnuKyoteijyoData", u"ボートレース場データ(&K)", M::View, false, "KyoteijyoData", u"ボートレース場データ"),
        cmd(C::SensyuList, "mnuSensyuList", u"出場選手一覧(&L)", M::View, false, "SensyuList", u"出場選手一覧"),
        cmd(C::RecordByCourse, "mnuRecordByCourse", u"進入コース別成績一覧(&C)", M::View, false, "RecordByCourse",
            u"進入コース別成績一覧"),
        cmd(C::Odds, "mnuOdds", u"予想オッズ(&O)", M::View),
        cmd(C::Records, "mnuRecords", u"今節の成績一覧(&R)", M::View, false, "Record", u"今節の成績一覧"),
        cmd(C::Comment, "mnuComment", u"選手コメント(&M)", M::View, false, "Comment", u"選手のコメントを見る"),
        cmd(C::RaceView, "mnuRaceView", u"RaceView(&P)", M::View, true, "RaceView", u"RaceView"),
        cmd(C::FirstRace, "mnuFirstRace", u"最初のレース(&I)", M::View, true, nullptr, nullptr, "Home"),
        cmd(C::PreviousRace, "mnuPreviousRace", u"前のレース(&B)", M::View, false, nullptr, nullptr, "PgUp"),
        cmd(C::NextRace, "mnuNextRace", u"次のレース(&N)", M::View, false, nullptr, nullptr, "PgDown"),
        cmd(C::LastRace, "mnuLastRace", u"最後のレース(&Z)", M::View, false, nullptr, nullptr, "End"),
        cmd(C::Refresh, "mnuRefresh", u"最新の情報に更新(&U)", M::View, false, nullptr, nullptr, "F5"),
        cmd(C::ToolBar, "mnuToolBar", u"ツールバー(&T)", M::View, true),
        cmd(C::StatusBar, "mnuStatusBar", u"ステータスバー(&S)", M::View),
        cmd(C::SelectBar, "mnuSelectBar", u"ボートレース場選択メニュー(&E)", M::View),

        cmd(C::UserSisu, "mnuUserSisu", u"ユーザー予想指数(&S)", M::Option, false, "UserSisu", u"ユーザー指数"),
        cmd(C::Proparty, "mnuProparty", u"環境設定(&P)", M::Option, false, "Proparty", u"プロパティ"),
        cmd(C::DownloadProparty, "mnuDownloadProparty", u"ダウンロードのプロパティ(&D)", M::Option, true, "DLProp",
            u"ダウンロードのプロパティ"),
        cmd(C::SensyuFileUpdate, "mnuSensyuFileUpdate", u"選手ファイルを更新(&U)", M::Option, true, "SensyuFileUpdate",
            u"選手ファイルを更新"),
        cmd(C::MakeForecastData, "mnuMakeForecastData", u"予想データを作成", M::Option),

        cmd(C::Cascade, "mnuCascade", u"重ねて表示(&C)", M::Windows),
        cmd(C::Tile, "mnuTile", u"並べて表示(&T)", M::Windows),

        cmd(C::Contents, "mnuContents", u"ヘルプ(&C)", M::Help, false, nullptr, nullptr, "F1"),
        cmd(C::HelpFinder, "mnuHelpFinder", u"トピックの検索(&T)", M::Help),
        cmd(C::Internet, "mnuInternet", u"インターネット投票画面(&I)", M::Help, true, "Login", u"インターネット投票画面"),
        cmd(C::OfficialWeb, "mnuOfficialWeb", u"BOAT RACE オフィシャルウェブサイトを表示(&O)", M::Help, true),
        cmd(C::OddsJava, "mnuOddsJava", u" オッズ(JAVA版)を表示(&J)", M::Help),
        cmd(C::OddsHtml, "mnuOddsHtml", u" オッズ(HTML版)を表示(&H)", M::Help),
        cmd(C::HomePage, "mnuHomePage", u"Quorvel ホームページを表示(&1)", M::Help, true),
        cmd(C::About, "mnuAbout", u"バージョン情報(&A)", M::Help, true),
    };
    return commands;
}

const MainCommand& CommandInfo(Command id)
{
    // The search is linear. The fallback is the first row (OpenNew).
    for (const MainCommand& c : MainCommands())
        if (c.id == id)
            return c;
    // Every enumerator has its row; this is never reached.
    return MainCommands().front();
}

const MainCommand* FindMainCommand(const QString& name)
{
    // The returned pointer points into the static table, or is null for an unknown name.
    for (const MainCommand& c : MainCommands())
        if (c.name == name)
            return &c;
    return nullptr;
}

const QStringList& CommandToolbarKeys()
{
    // The order is the toolbar's layout, and the empty strings mark separators between button
    // groups.
    static const QStringList keys{
        QStringLiteral("New"),          QStringLiteral("Open"),         QStringLiteral("DownLoad"),
        QStringLiteral("DownLoadDate"), QString(),                      QStringLiteral("Print"),
        QString(),                      QStringLiteral("CourseEdit"),   QStringLiteral("SinnyuFixation"),
        QString(),                      QStringLiteral("KyoteijyoData"), QStringLiteral("SensyuList"),
        QStringLiteral("RecordByCourse"), QStringLiteral("Record"),     QStringLiteral("Comment"),
        QStringLiteral("RaceView"),     QString(),                      QStringLiteral("UserSisu"),
        QStringLiteral("Proparty"),     QStringLiteral("DLProp"),       QStringLiteral("SensyuFileUpdate"),
        QString(),                      QStringLiteral("Login"),
    };
    return keys;
}

const MainCommand* FindToolbarCommand(const QString& key)
{
    // Commands without a toolbar key have an empty key, so an empty key would otherwise match the
    // first of them.
    if (key.isEmpty())
        return nullptr;
    for (const MainCommand& c : MainCommands())
        if (c.toolbarKey == key)
            return &c;
    return nullptr;
}

bool IsRaceCommand(Command id)
{
    // These commands need a loaded stadium in the model. RaceView is not among them because it has
    // its own flag.
    switch (id) {
    case Command::Print:
    case Command::TenjiTimeClock:
    case Command::TenjiTime:
    case Command::CourseEdit:
    case Command::SinnyuFixation:
    case Command::KyoteijyoData:
    case Command::SensyuList:
    case Command::RecordByCourse:
    case Command::Odds:
    case Command::Records:
        return true;
    default:
        return false;
    }
}

bool IsNavigationCommand(Command id)
{
    switch (id) {
    // Navigation also needs a loaded stadium.
    case Command::FirstRace:
    case Command::PreviousRace:
    case Command::NextRace:
    case Command::LastRace:
    case Command::Refresh:
        return true;
    default:
        return false;
    }
}

bool IsProgramFileCommand(Command id)
{
    // These stay usable with no program loaded. Exit is the only one the model keeps enabled
    // during a load.
    switch (id) {
    case Command::OpenNew:
    case Command::OpenLast:
    case Command::Download:
    case Command::DownloadDate:
    case Command::Exit:
        return true;
    default:
        return false;
    }
}

bool IsToggleCommand(Command id)
{
    // Only these commands can show a pressed toolbar button.
    switch (id) {
    case Command::SinnyuFixation:
    case Command::RecordByCourse:
    case Command::Odds:
    case Command::Records:
    case Command::ToolBar:
    case Command::StatusBar:
    case Command::SelectBar:
        return true;
    default:
        return false;
    }
}

int RaceNavigationTarget(const QString& key, int index, int count)
{
    // index is 0-based and count is the list size. -1 means no move, which the caller turns into a
    // beep, and an unknown key returns index unchanged. For example, with count 12 and index 5,
    // "min" gives 0 and "max" gives 11; with index 11, "up" gives -1.
    if (key == QLatin1String("min"))
        return index < 1 ? -1 : 0;
    if (key == QLatin1String("down"))
        return index < 1 ? -1 : index - 1;
    if (key == QLatin1String("up"))
        return index < count - 1 ? index + 1 : -1;
    if (key == QLatin1String("max"))
        return index < count - 1 ? count - 1 : -1;
    return index;
}

QString KyoteijyoLabelText(int code)
{
    // An unknown code, such as the 0 used by ClearRaceLabels, has no name and gets the generic
    // label.
    const QString name = KyoteijyoName(code);
    if (name.isEmpty())
        return QStringLiteral("ボートレース場");
    return Format(code, QStringLiteral("00")) + QStringLiteral("#  ") + name;
}

QString TitleLabelText(const QString& title, const QString& titleLong)
{
    return titleLong.isEmpty() ? title : titleLong;
}

QString TotalDayLabelText(int totalDay)
{
    return Format(totalDay, QStringLiteral("第 ## 日"));
}

QDate RaceDateValue(const QString& raceDate)
{
    // Only "yyyy/MM/dd" after trimming is accepted. Any other text gives an invalid date, which
    // becomes an empty date label and no RaceView.
    return QDate::fromString(raceDate.trimmed(), QStringLiteral("yyyy/MM/dd"));
}

QString DateLabelText(const QString& raceDate, const QLocale& locale)
{
    const QDate date = RaceDateValue(raceDate);
    if (!date.isValid())
        return QString();
    // A desktop started without a language setting would otherwise print an English date in
    // the middle of Japanese labels.
    const QLocale loc = locale.language() == QLocale::C ? QLocale(QLocale::Japanese, QLocale::Japan) : locale;
    return loc.toString(date, QLocale::LongFormat);
}

QString StadiumMenuCaption(int code, const QString& meetingTitle)
{
    // Qt menus show text after a tab in the shortcut column, so the meeting title appears
    // right-aligned next to the stadium name.
    QString caption = Format(code, QStringLiteral("00")) + QStringLiteral("#  ") + KyoteijyoName(code);
    if (!meetingTitle.isEmpty())
        caption += QLatin1Char('\t') + QStringLiteral("【") + meetingTitle + QStringLiteral("】");
    return caption;
}

QString SensyuPanelText(bool loaded, const QString& version)
{
    return loaded ? QStringLiteral("選手ﾃﾞｰﾀ : ") + version : QStringLiteral("選手ﾃﾞｰﾀ : なし");
}

void MainWindowState::ClearRaceLabels()
{
    // With the race list empty, SelectRace refuses every race number until a stadium is loaded
    // again.
    lblKyoteijyo = KyoteijyoLabelText(0);
    lblTitle.clear();
    lblTotalDay.clear();
    lblDate.clear();
    raceList.clear();
    currentStadium = 0;
}

QString VersionText()
{
    return QString::number(kVersionMajor) + QLatin1Char('.') + Format(kVersionMinor, QStringLiteral("00"));
}

QString AboutText(int forecastDataNo, bool sensyuLoaded, const QString& sensyuVersion)
{
    // A negative table number is shown as 0. The racer data line appears only when racer data is
    // loaded.
    QStringList lines{kProductName, QStringLiteral("Version ") + VersionText(), kMakerNotice, QString(),
                      QStringLiteral("予想エンジン : 3.00"), QStringLiteral("進入予想エンジン : 3.00"),
                      QStringLiteral("予想データ : ") + Format(qMax(0, forecastDataNo), QStringLiteral("000"))};
    if (sensyuLoaded)
        lines << SensyuPanelText(true, sensyuVersion);
    return lines.join(QLatin1Char('\n'));
}

QPoint ResultWindowPlace(const QRect& area, const QSize& size, const QVector<QRect>& others,
                         const QVector<QPoint>& candidates)
{
    auto coversNothing = [&](const QRect& r) {
        for (const QRect& o : others)
            if (o.intersects(r))
                return false;
        return true;
    };
    // First pass: the first candidate at a non-negative position that lies wholly inside the area
    // and overlaps no other window.
    for (const QPoint& p : candidates) {
        const QRect r(p, size);
        if (p.x() >= 0 && p.y() >= 0 && area.contains(r) && coversNothing(r))
            return p;
    }
    std::optional<QPoint> best;
    qint64 bestShown = 0;
    // Second pass: among non-negative candidates that overlap nothing, the one with the largest
    // part inside the area. The strict comparison keeps the earlier candidate on ties.
    for (const QPoint& p : candidates) {
        const QRect r(p, size);
        if (p.x() < 0 || p.y() < 0 || !coversNothing(r))
            continue;
        const QRect shown = r.intersected(area);
        // The product is computed in 64 bits so that large rectangles cannot overflow an int.
        const qint64 a = qint64(shown.width()) * shown.height();
        if (!best || a > bestShown) {
            best = p;
            bestShown = a;
        }
    }
    if (best)
        return *best;
    // Last resort: the first candidate (or the origin) pulled back so the window fits, but never
    // below 0. For example, in an area 800 by 600 with a 300 by 200 window, (700, 500) becomes
    // (500, 400); a window wider than the area gets x 0.
    const QPoint preferred = candidates.isEmpty() ? QPoint(0, 0) : candidates.first();
    return {qMax(0, qMin(preferred.x(), area.width() - size.width())),
            qMax(0, qMin(preferred.y(), area.height() - size.height()))};
}
