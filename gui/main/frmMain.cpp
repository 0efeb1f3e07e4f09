/*
 * Main window of the application. The constructor binds platform actions (beep, file dialog,
 * opening an address, starting a program, running a dialog, download and clock) to replaceable
 * function members, creates the network pass, the online timer and the MDI area, then builds menus
 * and bars and wires commands. Load runs after construction: it reads settings and credentials,
 * places and shows the window, reloads the startup state and clears old files on cleanup days.
 * Menu actions and tool buttons go through runCommand, which hands each Command id to the model or
 * to a local handler. exitSteps, reached from closeEvent, saves settings once and then closes
 * child windows and dialogs.
 */
#include "gui/main/frmMain.h"

#include "app/appcontext.h"
#include "app/cleanup.h"
#include "app/credentials.h"
#include "app/placement.h"
#include "common/errors.h"
#include "common/product.h"
#include "platform/archive.h"
#include "platform/manualpath.h"
#include "gui/platform/qtui.h"
#include "platform/settingsstore.h"
#include "gui/windows/frmCourseEditer.h"
#include "gui/windows/frmDownloadProgress.h"
#include "gui/windows/frmTTClock.h"
#include "gui/windows/frmTenjiTime.h"
#include "display/racecarddisp.h"
#include "gui/main/racenetwork.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <QUrl>

namespace {

// A file dialog filter: the description as the user reads it, the patterns Qt matches.
QString DialogFilter(const QString& description, const QString& patterns)
{
    // Patterns arrive separated by semicolons and Qt wants spaces; the copy is needed because
    // replace works in place. For example, "Files" with "B*.txt;B*.lzh" gives "Files (B*.txt
    // B*.lzh)".
    return description + QStringLiteral(" (") + QString(patterns).replace(QLatin1Char(';'), QLatin1Char(' '))
        + QLatin1Char(')');
}

} // namespace

frmMain::frmMain(AppContext& app, SettingsStore& settings, QtUi& ui, QWidget* parent)
    : QMainWindow(parent), app_(app), settings_(settings), ui_(ui), model_(app, settings, *this)
{
    setWindowTitle(kProductName);
    // The ui owner, the status sink and app_.windowHooks all point at this window; the destructor
    // undoes all three.
    ui_.setOwner(this);
    ui_.statusSink = [this](int panel, const QString& text) { setStatusPanel(panel, text); };
    app_.windowHooks = this;

    // These function members are the window's outlets to the platform. The ones used in this file
    // are checked for emptiness before each call, so they can be replaced or cleared.
    beep = [] { QApplication::beep(); };
    openFileDialog = [this](const QString& folder, const QStringList& filters) {
        return QFileDialog::getOpenFileName(this, QStringLiteral("ファイルを開く"), folder,
                                            filters.join(QStringLiteral(";;")), nullptr,
                                            QFileDialog::HideNameFilterDetails);
    };
    openAddress = [](const QString& address) { return QDesktopServices::openUrl(QUrl(address)); };
    startProgram = [](const QString& program, const QStringList& arguments) {
        return QProcess::startDetached(program, arguments);
    };
    runDialog = [](QDialog& dialog) { dialog.exec(); };
    // Each download builds its own progress dialog on the stack, and that dialog is destroyed when
    // Run returns.
    downloadTransfer = [this](const DownloadRequest& request) {
        frmDownloadProgress progress(this);
        return progress.Run(request);
    };
    downloadClock = [] { return QDateTime::currentDateTime(); };

    // Pages applied by the network pass change the race card and the bets window.
    net_ = new RaceNetwork(app_, {}, this);
    // Whenever the network pass reports applied pages, the child windows are drawn again.
    connect(net_, &RaceNetwork::applied, this, [this] { renderChildren(); });
    onlineTimer_ = new QTimer(this);
    // The timer is only connected here; Load starts it with a 2000 ms period.
    connect(onlineTimer_, &QTimer::timeout, this, &frmMain::onlineTick);

    mdiArea_ = new QMdiArea(this);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    // Events on the MDI background go through this window's event filter first.
    mdiArea_->viewport()->installEventFilter(this);
    // Windows that lie beyond the visible part (a small screen) are scrolled to.
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea_);
    // The bars are switched from the View menu only; the frame's own bar menu would bypass
    // the check marks.
    setContextMenuPolicy(Qt::NoContextMenu);

    // Menus and bars must exist before connectCommands looks up their actions and tool buttons;
    // renderState then sets their first state.
    buildMenus();
    buildCommandBar();
    buildNavigationBar();
    buildSelectBar();
    buildStatusBar();
    connectCommands();
    renderState();
}

frmMain::~frmMain()
{
    // The hook is cleared only while it still points here, so a window that has since taken it
    // keeps it.
    if (app_.windowHooks == this)
        app_.windowHooks = nullptr;
    ui_.statusSink = nullptr;
    ui_.setOwner(nullptr);
}

// ---- load ----

void frmMain::Load()
{
    setWindowTitle(kProductName);
    SensyuCheckCounter = 1500;

    const ProgramFolder& folder = app_.folder;
    // The racer file update is offered only when that file exists in the program folder.
    model_.SensyuUpdateEnabled = QFileInfo::exists(folder.AppFilePath(QStringLiteral("Quorvelq")));
    DownloaderPath = folder.AppFilePath(QStringLiteral("\\sub\\downloader.exe"));
    model_.DownloaderPresent = true; // the download is built in
    model_.LzhAvailable = ::LzhAvailable();

    // This sets FormSizeMode and placement_, which the show branch below depends on.
    placeWindow();

    // Bar visibility goes from the settings into the model state; exitSteps writes it back.
    model_.state.statusBarVisible = settings_.Get(SettingKeys::StatusBar);
    model_.state.toolBarVisible = settings_.Get(SettingKeys::ToolBar);
    model_.state.selectBarVisible = settings_.Get(SettingKeys::SelectBar);

    model_.UserSisuMenuRefresh();
    model_.BangumiFolder = settings_.Get(SettingKeys::BangumiFile, folder.root());
    model_.EnableStadiumChoice(false);
    model_.EnableRaceCommands(false);

    const Credentials credentials = LoadCredentials(settings_, secrets);
    InternetUserId = credentials.InternetUserId;
    InternetPassword = credentials.InternetPassword;
    AnsyoNo = credentials.AnsyoNo;
    setStatusPanel(6, QStringLiteral("ｵﾌ"));
    onlineTimer_->start(2000);

    // Mode 2 shows the window maximised and does not apply the stored rectangle.
    if (FormSizeMode == 2) {
        showMaximized();
        ui_.ProcessEvents();
    } else {
        show();
        ui_.ProcessEvents();
        // Position and size are those of the whole window, its frame included; the frame is
        // known once the window is up.
        const QSize frameExtra = frameGeometry().size() - size();
        // If the stored size is 1000x700 and the frame adds 16x39, the client area is resized to
        // 984x661 so that the outer window is 1000x700. A zero difference means the frame is not
        // known yet, and the stored rectangle is then left unapplied.
        if (frameExtra != QSize(0, 0) && placement_.isValid()) {
            resize(placement_.size() - frameExtra);
            move(placement_.topLeft());
        }
    }

    model_.StartupReload();

    cboRaceNo_->setMaxVisibleItems(12);
    // The race list shows 12 rows before it scrolls, and its drop-down is at least 500 pixels
    // wide.
    cboRaceNo_->view()->setMinimumWidth(500);
    ui_.ProcessEvents();

    const QDate today = app_.engine.now().date();
    // On a cleanup day, old print text files are removed only if the display setting asks for it,
    // with or without a message. Temp files are always removed, silently.
    if (IsCleanupDay(today)) {
        if (app_.display.DeletePrintDir)
            DeleteOldFiles(folder.AppFilePath(QStringLiteral("Print")), QStringLiteral("*.TXT"),
                           app_.display.DeletePrintDirNoMessage, ui_, today);
        DeleteOldFiles(folder.AppFilePath(QStringLiteral("Temp")), QStringLiteral("*.*"), true, ui_, today);
    }
}

void frmMain::placeWindow()
{
    // Falls back to the primary screen, and to an 800x600 area when there is no screen at all.
    QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect workArea = s ? s->availableGeometry() : QRect(0, 0, 800, 600);
    const QSize screenSize = s ? s->size() : QSize(800, 600);
    const WindowPlacement p = ReadPlacement(settings_, workArea, screenSize);
    FormSizeMode = p.FormSizeMode;
    placement_ = p.rect;
    resize(p.rect.size());
    // A maximised placement keeps the stored size but not the stored position.
    if (!p.maximised)
        move(p.rect.topLeft());
}

// ---- exit ----

void frmMain::closeEvent(QCloseEvent* event)
{
    exitSteps();
    QMainWindow::closeEvent(event);
}

void frmMain::exitSteps()
{
    // Repeated calls, for instance from more than one close event, do nothing after the first.
    if (exited_)
        return;
    exited_ = true;
    fanCheck_.reset(); // a fan handbook check still asking is abandoned
    // Each step runs whatever happened in the one before: silent by design.
    try {
        settings_.Set(SettingKeys::KyoteijyoCode, app_.engine.Bangumi.KyoteijyoCode());
    } catch (const std::exception&) {
    }
    try {
        // The placement is saved only in mode 1, so a maximised session leaves the stored
        // rectangle as it was.
        if (FormSizeMode == 1)
            SavePlacement(settings_, frameGeometry());
    } catch (const std::exception&) {
    }
    try {
        settings_.Set(SettingKeys::StatusBar, model_.state.statusBarVisible);
        settings_.Set(SettingKeys::ToolBar, model_.state.toolBarVisible);
        settings_.Set(SettingKeys::SelectBar, model_.state.selectBarVisible);
    } catch (const std::exception&) {
    }
    try {
        const QString work = app_.folder.AppFilePath(QStringLiteral("Temp\\QUORVEL.TMP"));
        // The work file is removed only when it is a regular file.
        if (QFileInfo(work).isFile())
            QFile::remove(work);
    } catch (const std::exception&) {
    }
    // Sub-windows close first; then only the dialogs that are visible are closed.
    if (mdiArea_)
        mdiArea_->closeAllSubWindows();
    for (QDialog* d : findChildren<QDialog*>())
        if (d->isVisible())
            d->close();
}

// ---- commands ----

QAction* frmMain::action(const QString& name) const
{
    const MainCommand* c = FindMainCommand(name);
    // An unknown name gives null, otherwise the id overload is used.
    return c ? action(c->id) : nullptr;
}

void frmMain::connectCommands()
{
    // Commands whose windows belong to other parts of the program are not connected yet.
    using C = Command;
    // Built once. Ids missing from this list get no connection; if one reached runCommand, it
    // would fall to the default case.
    static const QVector<Command> connected{
        C::OpenNew,      C::OpenLast,  C::Exit,      C::TenjiTimeClock, C::TenjiTime,   C::CourseEdit,
        C::SinnyuFixation, C::RaceView, C::FirstRace, C::PreviousRace,  C::NextRace,    C::LastRace,
        C::Refresh,      C::ToolBar,   C::StatusBar, C::SelectBar,      C::Cascade,     C::Tile,
        C::Contents,     C::OfficialWeb, C::OddsJava, C::OddsHtml,      C::HomePage,    C::About,
        C::Proparty,     C::UserSisu,  C::Internet,
        C::Download,     C::DownloadDate, C::DownloadProparty, C::ArchiveFetch, C::MakeForecastData,
        C::SensyuFileUpdate, C::KyoteijyoData,
        C::Records,      C::RecordByCourse, C::Odds, C::SensyuList, C::SensyuListInKyoteijyo, C::Find, C::Print,
        C::Comment,
    };
    for (Command id : connected) {
        // The menu action and the tool button with the command's key both lead to runCommand, and
        // either may be absent.
        if (QAction* a = action(id))
            connect(a, &QAction::triggered, this, [this, id] { runCommand(id); });
        const MainCommand& c = CommandInfo(id);
        if (!c.toolbarKey.isEmpty())
            if (QAction* b = toolButtons_.value(c.toolbarKey))
                connect(b, &QAction::triggered, this, [this, id] { runCommand(id); });
    }
}

void frmMain::runCommand(Command id)
{
    switch (id) {
    case Command::OpenNew: openNewCommand(); break;
    case Command::Download: downloadCommand(); break;
    case Command::DownloadDate: downloadDateCommand(); break;
    case Command::DownloadProparty: downloadPropertyCommand(); break;
    case Command::ArchiveFetch: archiveFetchCommand(this, DownloadFolder(app_.folder), {}, {}); break;
    case Command::MakeForecastData: makeForecastDataCommand(); break;
    case Command::SensyuFileUpdate: sensyuFileUpdateCommand(); break;
    case Command::KyoteijyoData: kyoteijyoDataCommand(); break;
    case Command::OpenLast: model_.OpenLastProgramFile(); break;
    case Command::Exit: close(); break;
    case Command::TenjiTimeClock: tenjiTimeClockCommand(); break;
    case Command::TenjiTime: exhibitionTimeCommand(); break;
    case Command::CourseEdit: courseEditCommand(); break;
    case Command::SinnyuFixation: model_.SinnyuFixationCommand(); break;
    case Command::RaceView: raceViewCommand(); break;
    case Command::FirstRace: model_.Navigate(QStringLiteral("min")); break;
    case Command::PreviousRace: model_.Navigate(QStringLiteral("down")); break;
    case Command::NextRace: model_.Navigate(QStringLiteral("up")); break;
    case Command::LastRace: model_.Navigate(QStringLiteral("max")); break;
    case Command::Refresh: model_.RefreshRace(); break;
    case Command::ToolBar:
    case Command::StatusBar:
    // Each bar command flips the current check mark: the new visibility is the negation of
    // CommandChecked.
    case Command::SelectBar: model_.SetBarVisible(id, !model_.CommandChecked(id)); break;
    case Command::Cascade: mdiArea_->cascadeSubWindows(); break;
    case Command::Tile: mdiArea_->tileSubWindows(); break;
    case Command::Contents: OpenManual(); break;
    case Command::OfficialWeb: openPage(app_.web.Address(WebSite::RaceInfo, QStringLiteral("/"))); break;
    case Command::OddsJava: openPage(model_.OddsPageAddress(true)); break;
    case Command::OddsHtml: openPage(model_.OddsPageAddress(false)); break;
    case Command::HomePage:
        // The home page opens only when the web settings give it an origin.
        if (!app_.web.Origin(WebSite::Home).isEmpty())
            openPage(app_.web.Address(WebSite::Home, QStringLiteral("/")));
        break;
    case Command::Proparty: optionsCommand(); break;
    case Command::UserSisu: userSisuCommand(); break;
    case Command::Internet: votingLoginCommand(); break;
    case Command::Records:
    case Command::RecordByCourse: recordWindowCommand(CommandInfo(id).name); break;
    case Command::Odds: oddsWindowCommand(); break;
    case Command::SensyuList:
    case Command::SensyuListInKyoteijyo:
    case Command::Find: racerWindowCommand(CommandInfo(id).name); break;
    case Command::Print: printCommand(); break;
    case Command::Comment: commentCommand(); break;
    case Command::About:
        QMessageBox::about(this, QStringLiteral("バージョン情報"),
                           AboutText(app_.engine.st.ForecastDataVersion, app_.engine.SensyuLoaded,
                                     app_.engine.Sensyu.GetSensyuFileVersion()));
        break;
    default:
        break; // not connected
    }
}

void frmMain::openNewCommand()
{
    // The stored setting comes first, with model_.BangumiFolder as the fallback.
    const QString folder = settings_.Get(SettingKeys::BangumiFile, model_.BangumiFolder);
    QStringList filters;
    // With LZH support the dialog offers three filters, the combined one first; without it, text
    // files only.
    if (model_.LzhAvailable) {
        filters << DialogFilter(QStringLiteral("番組ﾌｧｲﾙ (B*.txt;B*.lzh)"), QStringLiteral("B*.txt;B*.lzh"))
                << DialogFilter(QStringLiteral("番組ﾌｧｲﾙ (B*.txt)"), QStringLiteral("B*.txt"))
                << DialogFilter(QStringLiteral("番組ﾌｧｲﾙ (B*.lzh)"), QStringLiteral("B*.lzh"));
    } else {
        filters << DialogFilter(QStringLiteral("番組ﾌｧｲﾙ (B*.txt)"), QStringLiteral("B*.txt"));
    }
    // Without a dialog function, or when the user cancels, the path is empty and nothing is
    // opened.
    const QString path = openFileDialog ? openFileDialog(folder, filters) : QString();
    if (!path.isEmpty())
        model_.OpenProgramFile(path);
}

void frmMain::raceViewCommand()
{
    const QString code = app_.engine.Bangumi.KyoteijyoCode();
    // With no stadium selected (a number of 0 or less), no program is started.
    if (app_.engine.StadiumNumber() <= 0)
        return;
    // The name without an extension is tried first, then the ".exe" one. A missing program, a
    // missing launcher and a failed start all give the same file-not-found warning.
    QString program = app_.folder.AppFilePath(QStringLiteral("\\sub\\raceview"));
    if (!QFileInfo(program).isFile())
        program = app_.folder.AppFilePath(QStringLiteral("\\sub\\raceview.exe"));
    if (!QFileInfo(program).isFile() || !startProgram || !startProgram(program, {code}))
        ui_.ShowMessage(ErrorDescription(ErrFileNotFound), MsgIcon::Warning);
}

void frmMain::OpenManual()
{
    const QString index = ManualIndexPath();
    if (index.isEmpty()) {
        ui_.ShowMessage(QStringLiteral("マニュアルが見つかりません。\r\nインストールし直してください。"), MsgIcon::Warning);
        return;
    }
    openPage(QUrl::fromLocalFile(index).toString());
}

void frmMain::openPage(const QString& address)
{
    if (openAddress)
        openAddress(address);
}

void frmMain::exhibitionTimeCommand()
{
    {
        // The block destroys the dialog before the race card is drawn again.
        frmTenjiTime dialog(app_.engine, model_.SelectedRaceNo(), this);
        dialog.exec();
    }
    // The race is read again after the dialog; a value of 0 or less skips the redraw.
    const int r = model_.SelectedRaceNo();
    if (r > 0) {
        ExhibitionDisp(app_.engine, app_.windows, r);
        renderChildren();
    }
}

void frmMain::tenjiTimeClockCommand()
{
    // The stored times show on the race card at once, as after the exhibition time dialog.
    if (ShowTenjiTimeClock(app_.engine, app_.windows, model_.SelectedRaceNo(), this, stopwatchClock))
        renderChildren();
}

void frmMain::courseEditCommand()
{
    {
        // Scoped the same way, so the dialog is gone before the children are re-rendered.
        frmCourseEditer dialog(app_.engine, app_.windows, app_, model_.SelectedRaceNo(), this);
        dialog.exec();
    }
    renderChildren();
}

// ---- host ----

void frmMain::StateChanged()
{
    renderState();
}

void frmMain::SetBusy(bool busy)
{
    // Nested busy calls are counted. The cursor changes on the first call and is restored only
    // when the count is back at zero; true, true, false keeps the wait cursor, and a second false
    // restores it.
    busyDepth_ += busy ? 1 : -1;
    if (busy && busyDepth_ == 1)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else if (!busy && busyDepth_ == 0)
        QApplication::restoreOverrideCursor();
}

void frmMain::Beep()
{
    // The beep function can be cleared, and then nothing sounds.
    if (beep)
        beep();
}
