/*
 * Drives the main window's state from user actions. Opening a program file (plain text or an LZH
 * archive) is checked and written to a working copy before anything visible changes. The day's
 * stadium listing then fills the stadium items, and choosing a stadium loads it and selects race
 * 1. Every load runs inside a LoadScope, which counts nesting in loadDepth_ and keeps
 * state.loading on for the outermost one, so the enabling queries switch most commands off
 * meanwhile. Public entry points refuse to start while loading, and their private counterparts do
 * the work. Each change to state ends with changed(), which asks the host to render again.
 */
#include "app/mainwindowmodel.h"

#include "app/appcontext.h"
#include "app/programcheck.h"
#include "platform/fileio.h"
#include "app/racedisp.h"
#include "app/selection.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/stadiumcode.h"
#include "common/strutil.h"
#include "platform/archive.h"
#include "platform/programfolder.h"
#include "platform/settingsstore.h"
#include "platform/ui.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {


// Normal pointer and no progress text again on every way out.
class BusyScope {
public:
    explicit BusyScope(MainWindowHost& host) : host_(host) { host_.SetBusy(true); }
    ~BusyScope() { host_.SetBusy(false); }
    // Copying is deleted so that each SetBusy(true) is matched by exactly one SetBusy(false).
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    MainWindowHost& host_;
};

} // namespace

// While a program file or a stadium loads, the stadium choice and the file commands are off:
// nothing the user does can start a second load inside this one.
class LoadScope {
public:
    // Only the outermost scope (depth 0 to 1) sets loading and notifies the host. A scope opened
    // while another is open only raises the count.
    explicit LoadScope(MainWindowModel& model) : model_(model)
    {
        if (model_.loadDepth_++ == 0) {
            model_.state.loading = true;
            model_.changed();
        }
    }
    ~LoadScope()
    {
        // The last scope to close clears loading before it drops the menu. When OpenProgramFile or
        // StartupReload goes on to load the remembered stadium, they clear dropDownPending_ first,
        // so the menu does not drop down over the loaded stadium.
        if (--model_.loadDepth_ == 0) {
            model_.state.loading = false;
            model_.changed();
            // The stadium menu drops down once it can be used.
            if (model_.dropDownPending_) {
                model_.dropDownPending_ = false;
                model_.host_.DropDownStadiumMenu();
            }
        }
    }
    LoadScope(const LoadScope&) = delete;
    LoadScope& operator=(const LoadScope&) = delete;

private:
    MainWindowModel& model_;
};

namespace {

// A stored stadium code ("07", " 7") as 1..24, or 0.
int StoredStadiumCode(const QString& text)
{
    // A text that is not a stadium code gives 0, which the callers treat as no remembered stadium.
    const auto code = StadiumCode::FromText(text);
    return code ? code->number() : 0;
}

} // namespace

// The stadium items are indexed by code 1..24. Each starts with a caption that has no meeting
// title. BangumiFolder is the fallback that BangumiFileFolder returns when no program file folder
// has been saved.
MainWindowModel::MainWindowModel(AppContext& app, SettingsStore& settings, MainWindowHost& host)
    : app_(app), settings_(settings), host_(host)
{
    for (int c = 1; c <= 24; ++c)
        state.stadiums[c].caption = StadiumMenuCaption(c, QString());
    BangumiFolder = app_.folder.root();
}

void MainWindowModel::changed()
{
    host_.StateChanged();
}

QString MainWindowModel::BangumiFileFolder() const
{
    return settings_.Get(SettingKeys::BangumiFile, BangumiFolder);
}

// ---- enabling ----

void MainWindowModel::EnableStadiumChoice(bool flag)
{
    // Turning the choice off also closes the race windows, including the per-stadium racer list,
    // clears the labels and forgets the selected race. Turning it on only sets the flag.
    state.selectMenuEnabled = flag;
    if (!flag) {
        host_.CloseRaceWindows(true);
        state.ClearRaceLabels();
        app_.engine.SelectedRaceNo = 0;
    }
    changed();
}

void MainWindowModel::EnableRaceCommands(bool flag)
{
    // The stadium choice follows the race commands here. Turning them off closes the race windows
    // but keeps the per-stadium racer list open (CloseRaceWindows(false)).
    state.raceCommandsEnabled = flag;
    state.selectMenuEnabled = flag;
    if (!flag) {
        host_.CloseRaceWindows(false);
        state.ClearRaceLabels();
        app_.engine.SelectedRaceNo = 0;
    }
    changed();
}

bool MainWindowModel::MenuEnabled(MainMenu menu) const
{
    switch (menu) {
    case MainMenu::File:
    case MainMenu::Help:
        // Opening a program file, and help on how to, are there with or without a program.
        return !state.loading;
    case MainMenu::Select:
        // The stadium menu needs a listed day. Every other menu needs a loaded stadium, and all of
        // them are off during a load.
        return state.selectMenuEnabled && !state.loading;
    default:
        return state.raceCommandsEnabled && !state.loading;
    }
}

bool MainWindowModel::CommandEnabled(Command id) const
{
    // Program file commands are tested before the loading check, so that Exit stays available
    // during a load. RaceView and SensyuFileUpdate have their own flags. Race and navigation
    // commands need a loaded stadium, and anything else is on whenever nothing is loading.
    if (IsProgramFileCommand(id))
        return id == Command::Exit || !state.loading;
    if (state.loading)
        return false;
    if (id == Command::RaceView)
        return state.raceViewEnabled;
    if (id == Command::SensyuFileUpdate)
        return SensyuUpdateEnabled;
    if (IsRaceCommand(id) || IsNavigationCommand(id))
        return state.raceCommandsEnabled;
    return true;
}

bool MainWindowModel::CommandVisible(Command id) const
{
    // Missing features hide these commands rather than only disabling them.
    switch (id) {
    case Command::SensyuFileUpdate:
        return SensyuUpdateEnabled;
    case Command::Download:
    case Command::DownloadDate:
    case Command::DownloadProparty:
        return DownloaderPresent;
    default:
        return true;
    }
}

bool MainWindowModel::CommandChecked(Command id) const
{
    switch (id) {
    case Command::SinnyuFixation:
        return app_.engine.SinnyuFixation;
    case Command::ToolBar:
        return state.toolBarVisible;
    case Command::StatusBar:
        return state.statusBarVisible;
    case Command::SelectBar:
        return state.selectBarVisible;
    case Command::Records:
        return state.recordsOpen;
    case Command::RecordByCourse:
        return state.recordByCourseOpen;
    case Command::Odds:
        return state.oddsOpen;
    default:
        return false; // the other list windows are not checked
    }
}

bool MainWindowModel::ToolButtonEnabled(const QString& key) const
{
    const MainCommand* c = FindToolbarCommand(key);
    // Unknown keys, and the empty separator keys of the toolbar layout, give no command and so a
    // disabled button.
    if (!c)
        return false;
    // The buttons that open a program file work without one, like their menu items.
    if (IsProgramFileCommand(c->id))
        return CommandEnabled(c->id);
    return state.raceCommandsEnabled && !state.loading;
}

bool MainWindowModel::ToolButtonVisible(const QString& key) const
{
    if (key == QLatin1String("DownLoad") || key == QLatin1String("DLProp"))
        return DownloaderPresent;
    return true;
}

bool MainWindowModel::ToolButtonPressed(const QString& key) const
{
    const MainCommand* c = FindToolbarCommand(key);
    // Only toggle commands can show as pressed, and only while their check mark is on.
    return c && IsToggleCommand(c->id) && CommandChecked(c->id);
}

bool MainWindowModel::StadiumEnabled(int code) const
{
    // The range test comes before the array index, so codes outside 1..24 never read the stadium
    // items.
    return code >= 1 && code <= 24 && state.stadiums[size_t(code)].enabled && state.selectMenuEnabled
        && !state.loading;
}

// ---- selection ----

void MainWindowModel::refuseProgramFile(const QString& path, const QString& reason)
{
    // The message shows only the file name, not the folder, together with the reason, as a
    // warning.
    app_.engine.ui.ShowMessage(RefusedProgramMessage(QFileInfo(path).fileName(), reason), MsgIcon::Warning);
}

void MainWindowModel::OpenProgramFile(const QString& path)
{
    if (state.loading)
        return;
    LoadScope loading(*this);
    QString extracted;
    try {
        // A missing path or a folder returns without any message.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            return;
        const QFileInfo info(path);
        const QString folder = info.absolutePath();

        // Everything is checked before anything changes: a file that is no program leaves the
        // loaded day, its working copy and the remembered folder as they were.
        QString text = path;
        // Any path whose lower-cased text contains ".lzh" is treated as an archive and extracted
        // next to itself.
        if (path.toLower().contains(QLatin1String(".lzh"))) {
            if (ExtractArchive(path, folder) != ArchiveOk) {
                refuseProgramFile(path, QStringLiteral("LZH 書庫として展開できません。"));
                return;
            }
            // b240102.lzh holds B240102.TXT: the member is found whatever its case.
            const QString name = info.fileName();
            // For example, "b240102.lzh" loses its last three characters and becomes
            // "b240102.txt", which the case-insensitive lookup then finds as B240102.TXT.
            const QString member = name.left(name.size() - 3) + QStringLiteral("txt");
            text = ResolveCaseInsensitive(folder, member);
            if (!QFileInfo(text).isFile()) {
                refuseProgramFile(path, QStringLiteral("書庫に番組ファイル（") + member.toUpper()
                                            + QStringLiteral("）が入っていません。"));
                return;
            }
            extracted = text;
        }
        // The check yields both the converted bytes for the working copy and the day's listing. A
        // refused file extracted from an archive is deleted before the message.
        const ProgramFileCheck check = CheckProgramFile(text);
        if (!check.ok) {
            if (!extracted.isEmpty())
                QFile::remove(extracted);
            refuseProgramFile(path, check.reason);
            return;
        }

        const QString working = app_.folder.AppFilePath(QStringLiteral("BANGUMI.QVL"));
        // A failed write returns before anything visible has changed.
        if (!WriteFileAtomic(working, check.converted)) {
            refuseProgramFile(path, QStringLiteral("作業ファイル BANGUMI.QVL を書き込めません。"));
            return;
        }
        // Only after every check passes is the loaded day torn down (windows closed, labels
        // cleared, race reset) and the folder remembered.
        EnableStadiumChoice(false);
        EnableRaceCommands(false);
        settings_.Set(SettingKeys::BangumiFile, QDir::toNativeSeparators(folder));
        // Typed exhibition times belong to their race day.
        if (check.listing.raceDate != typedTimesDate_)
            app_.engine.st.UserTenjiTime.Clear();
        typedTimesDate_ = check.listing.raceDate;

        showListing(check.listing);

        // The remembered stadium loads at once if it is open on the new day. selectStadium takes a
        // 0-based index, so code 7 is passed as 6.
        const int code = StoredStadiumCode(settings_.Get(SettingKeys::KyoteijyoCode));
        if (code > 0 && state.stadiums[code].enabled) {
            dropDownPending_ = false;
            host_.CloseStadiumMenu();
            selectStadium(code - 1);
        }
    } catch (...) {
        // Ends silently where it stands.
    }
    if (!extracted.isEmpty())
        QFile::remove(extracted);
}

void MainWindowModel::showListing(const ProgramListing& listing)
{
    // A stadium is choosable only with a meeting title and no failure. Its tooltip shows the
    // failure when there is one, otherwise the title. The drop-down is only requested here; the
    // outermost LoadScope performs it when it closes.
    state.raceViewEnabled = false;
    for (int c = 1; c <= 24; ++c) {
        auto& item = state.stadiums[c];
        const QString& title = listing.table[size_t(c)];
        const QString& failure = listing.failures[size_t(c)];
        item.caption = StadiumMenuCaption(c, title);
        item.enabled = !title.isEmpty() && failure.isEmpty();
        item.tooltip = failure.isEmpty() ? title : StadiumFailureTip(failure);
    }
    EnableStadiumChoice(true);
    dropDownPending_ = true;
}

bool MainWindowModel::OpenLastProgramFile()
{
    if (state.loading)
        return false;
    LoadScope loading(*this);
    return openLastProgramFile();
}

// The listing is read again from the existing working copy. typedTimesDate_ is set only when
// empty, so typed exhibition times are never cleared on this path. On failure, changed() still
// runs so that the disabled RaceView is rendered.
bool MainWindowModel::openLastProgramFile()
{
    try {
        state.raceViewEnabled = false;
        const ProgramListing listing = ListProgram(app_.folder, app_.engine.ui);
        if (!listing.listed) {
            changed();
            return false;
        }
        if (typedTimesDate_.isEmpty())
            typedTimesDate_ = listing.raceDate;
        showListing(listing);
        return true;
    } catch (...) {
        changed();
        return false;
    }
}

bool MainWindowModel::SelectStadium(int index)
{
    if (state.loading)
        return false;
    LoadScope loading(*this);
    return selectStadium(index);
}

bool MainWindowModel::selectStadium(int index)
{
    // The 0-based index becomes code 1..24, and any other index returns false.
    const int code = index + 1;
    if (code < 1 || code > 24)
        return false;
    Engine& e = app_.engine;
    {
        BusyScope busy(host_);
        // This also turns the stadium choice off, which is why a failed load has to turn it back
        // on.
        EnableRaceCommands(false);
        if (!LoadStadium(e, code, BangumiFileFolder())) {
            // The other stadiums of the day stay to choose from; this one says why it is off.
            state.selectMenuEnabled = true;
            state.stadiums[code].enabled = false;
            state.stadiums[code].tooltip = StadiumFailureTip(QStringLiteral("番組を読み込めませんでした。"));
            changed();
            return false;
        }

        state.lblKyoteijyo = KyoteijyoLabelText(code);
        state.lblTitle = TitleLabelText(e.Bangumi.Title(), e.Bangumi.TitleLong());
        state.lblTotalDay = TotalDayLabelText(e.Bangumi.TotalDay());
        state.lblDate = DateLabelText(e.Bangumi.RaceDate(), QLocale::system());
        state.raceList.clear();
        for (int r = 1; r <= e.Bangumi.RaceNumbers(); ++r)
            state.raceList << RaceListEntry(r, e.Bangumi.RaceTitle(r));
        state.currentStadium = code;

        EnableRaceCommands(true);
        const QDate date = RaceDateValue(e.Bangumi.RaceDate());
        // RaceView is enabled only for a program dated today by the engine's clock. An unparsable
        // date counts as not today.
        state.raceViewEnabled = date.isValid() && date == e.now().date();
        changed();
    }
    // The busy pointer ends before these steps. The race card window is created before race 1 is
    // selected, so that race's refresh has a window to render into, and it is shown afterwards.
    host_.PrepareRaceCard();
    if (!state.raceList.isEmpty())
        SelectRace(1);
    host_.ShowRaceCard();
    return true;
}

void MainWindowModel::KyoteijyoCodeSelect(const QString& code)
{
    // Invalid codes are ignored. The public SelectStadium is used, so the call is refused while
    // loading.
    if (const auto stadium = StadiumCode::FromText(code))
        SelectStadium(stadium->index());
}

void MainWindowModel::StartupReload()
{
    if (state.loading)
        return;
    LoadScope loading(*this);
    try {
        // Nothing happens unless start-up loading is set and a working copy exists. Then the steps
        // mirror the end of OpenProgramFile, without any file checks.
        if (!app_.display.StartupLoad || !QFileInfo::exists(app_.folder.AppFilePath(QStringLiteral("BANGUMI.QVL"))))
            return;
        openLastProgramFile();
        const int code = StoredStadiumCode(settings_.Get(SettingKeys::KyoteijyoCode));
        if (code > 0 && state.stadiums[code].enabled) {
            dropDownPending_ = false;
            host_.CloseStadiumMenu();
            selectStadium(code - 1);
        }
    } catch (...) {
        // The window stays without a race program.
    }
}

// ---- races ----

void MainWindowModel::refreshRace(int raceNo)
{
    // RaceDisp fills the race's data first, and the host then renders what it wrote.
    app_.RaceDisp(raceNo);
    host_.RaceRefreshed();
}

int MainWindowModel::SelectedRaceNo() const
{
    return app_.engine.SelectedRaceNo;
}

void MainWindowModel::SelectRace(int raceNo)
{
    // The bound is the race list size, so before a stadium is loaded (an empty list) every number
    // is refused.
    if (raceNo < 1 || raceNo > state.raceList.size())
        return;
    app_.engine.SelectedRaceNo = raceNo;
    changed();
    RaceChoice();
}

void MainWindowModel::RaceChoice()
{
    const int r = SelectedRaceNo();
    if (r <= 0)
        return;
    // A race whose fixed-entry flag cannot be read counts as not fixed.
    bool fixed = false;
    try {
        fixed = app_.engine.Bangumi.CourseFix(r);
    } catch (...) {
    }
    // A race whose fixed entry differs from the check mark runs the toggle (and its refresh)
    // first, so it is shown twice.
    if (fixed != app_.engine.SinnyuFixation)
        SinnyuFixationCommand();
    refreshRace(r);
}

void MainWindowModel::Navigate(const QString& key)
{
    if (!NavigationEnabled())
        return;
    // For example, with 12 races and race 1 shown (index 0), "down" gives -1 and beeps, "up" gives
    // 1 and selects race 2, and "max" gives 11 and selects race 12. At race 12, "up" beeps.
    const int index = SelectedRaceNo() - 1;
    const int target = RaceNavigationTarget(key, index, state.raceList.size());
    if (target < 0) {
        host_.Beep();
        return;
    }
    if (target != index)
        SelectRace(target + 1);
}

void MainWindowModel::RefreshRace()
{
    if (!NavigationEnabled() || SelectedRaceNo() <= 0)
        return;
    refreshRace(SelectedRaceNo());
}

// ---- toggles ----

void MainWindowModel::SinnyuFixationCommand()
{
    // The flag is flipped before the refresh, so the selected race is redrawn with the new entry
    // setting.
    app_.engine.SinnyuFixation = !app_.engine.SinnyuFixation;
    changed();
    refreshRace(SelectedRaceNo());
}

void MainWindowModel::SetBarVisible(Command bar, bool visible)
{
    if (bar == Command::ToolBar)
        state.toolBarVisible = visible;
    else if (bar == Command::StatusBar)
        state.statusBarVisible = visible;
    else if (bar == Command::SelectBar)
        state.selectBarVisible = visible;
    changed();
}

void MainWindowModel::SetWindowOpen(const QString& name, bool open)
{
    if (name == QLatin1String("mnuRecords"))
        state.recordsOpen = open;
    else if (name == QLatin1String("mnuRecordByCourse"))
        state.recordByCourseOpen = open;
    else if (name == QLatin1String("mnuOdds"))
        state.oddsOpen = open;
    changed();
}

void MainWindowModel::SetPreviousDay(bool checked)
{
    // The choice is stored in both the window state and the engine. Nothing is redrawn here.
    state.previousDay = checked;
    app_.engine.PreviousDay = checked;
}

// ---- user index menu ----

void MainWindowModel::UserSisuMenuRefresh()
{
    auto& items = state.userSisuItems;
    // The "none" item at index 0 is always enabled, visible and selectable.
    items[0].caption = kUserSisuNone;
    items[0].enabled = items[0].visible = true;
    items[0].checked = false;
    for (int i = 1; i <= 5; ++i) {
        auto& item = items[i];
        item.enabled = item.visible = item.checked = false;
        const QString name = app_.userSisu.defs[i].Name;
        // An index with no name gets a numbered placeholder caption, and it is disabled and
        // hidden.
        if (name.isEmpty()) {
            item.caption = QStringLiteral("未定義") + QString::number(i);
        } else {
            item.caption = name;
            item.enabled = item.visible = true;
        }
    }
    const int active = app_.userSisu.ActiveUserSisu;
    // An active index outside 0..5 leaves no item checked.
    if (active >= 0 && active <= 5)
        items[active].checked = true;
    changed();
}

void MainWindowModel::ChooseUserSisu(int index)
{
    if (index < 0 || index > 5)
        return;
    app_.userSisu.ActiveUserSisu = index;
    UserSisuMenuRefresh();
    refreshRace(SelectedRaceNo());
}

// ---- background ----

QString MainWindowModel::BackgroundHint() const
{
    // Empty during a load or while a stadium is shown.
    if (state.loading || state.raceCommandsEnabled)
        return {};
    bool choosable = false;
    for (int c = 1; c <= 24; ++c)
        choosable = choosable || state.stadiums[size_t(c)].enabled;
    if (state.selectMenuEnabled && choosable)
        return QStringLiteral("ボートレース場を選んでください。\n\n"
                              "「ボートレース場(B)」メニューか、上のボートレース場のボタンから選びます。");
    // Nothing loaded, or a working copy none of whose stadiums loads.
    const bool unreadable = state.selectMenuEnabled;
    QString hint = unreadable ? QStringLiteral("前回の番組ファイルは読み込めません。別の番組ファイルを開いてください。\n\n")
                              : QStringLiteral("番組ファイルを開いてください。\n\n");
    hint += QStringLiteral("「ファイル(F)」→「番組ファイルを開く」(Ctrl+O) で\n"
                           "番組ファイル (B240106.TXT や b240106.lzh) を選びます。");
    if (DownloaderPresent)
        hint += QStringLiteral("\n今日の番組は「番組ファイルをダウンロードする」で取り込めます。");
    // The reopen hint appears only when the working copy exists and was not just found unreadable.
    if (!unreadable && QFileInfo::exists(app_.folder.AppFilePath(QStringLiteral("BANGUMI.QVL"))))
        hint += QStringLiteral("\n\n前回の番組は「前回使用した番組ファイルを開く」で開き直せます。");
    return hint;
}

// ---- web pages ----

QString MainWindowModel::OddsPageAddress(bool java) const
{
    const int r = SelectedRaceNo();
    const QString code = app_.engine.Bangumi.KyoteijyoCode();
    const QString base = app_.web.Address(WebSite::Data, QStringLiteral("/od/O/"));
    // For example, race 3 at stadium "07" gives base + "07/ON03.html", or base +
    // "java/OJ0703.html" for the Java page. Without a race or a stadium code, the index page is
    // used instead.
    if (r > 0 && !code.isEmpty()) {
        const QString race = Format(r, QStringLiteral("00"));
        return java ? base + QStringLiteral("java/OJ") + code + race + QStringLiteral(".html")
                    : base + code + QStringLiteral("/ON") + race + QStringLiteral(".html");
    }
    return base + (java ? QStringLiteral("Jindex") : QStringLiteral("Nindex")) + QStringLiteral(".html");
}
