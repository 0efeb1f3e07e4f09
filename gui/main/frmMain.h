#pragma once
// The main window: the multi-document frame with the menus, the command toolbar, the race
// navigation toolbar with the race list, the stadium selection bar and the six-panel status
// bar. Decisions live in MainWindowModel; this class builds the widgets, renders the model's
// state and owns the child windows.
#include "app/download.h"
#include "app/mainwindowmodel.h"
#include "app/racedisp.h"
#include "engine/engine.h"
#include "display/tenjitime.h"
#include "gui/windows/mdiComment.h"
#include "platform/fetcher.h"
#include "gui/windows/mdiFocusWindow.h"
#include "gui/windows/mdiKyoteijyoData.h"
#include "gui/windows/mdiMainWindow.h"
#include "gui/windows/mdiOddsWindow.h"
#include "gui/windows/mdiRecordWindow.h"
#include "gui/windows/mdiResultWindow.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class AppContext;
class SettingsStore;
class SecretStore;
struct OptionsValues;
class QDialog;
class QtUi;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QToolButton;
class QTimer;
class RaceNetwork;

class frmMain : public QMainWindow, public MainWindowHost, public RaceHooks {
    Q_OBJECT
public:
    frmMain(AppContext& app, SettingsStore& settings, QtUi& ui, QWidget* parent = nullptr);
    ~frmMain() override;

    // The window load: placement, bars, menus, credentials, then the window is shown and the
    // last program reloaded when the start-up option says so; the clean-up on its days.
    void Load();

    MainWindowModel& model() { return model_; }

    // Operations of the window (the model's, re-rendered).
    void OpenProgramFile(const QString& path) { model_.OpenProgramFile(path); }
    bool OpenLastProgramFile() { return model_.OpenLastProgramFile(); }
    bool SelectStadium(int index) { return model_.SelectStadium(index); }
    void KyoteijyoCodeSelect(const QString& code) { model_.KyoteijyoCodeSelect(code); }
    void UserSisuMenuRefresh() { model_.UserSisuMenuRefresh(); }
    void Navigate(const QString& key) { model_.Navigate(key); }

    // What the window keeps from the load.
    int FormSizeMode = 0;
    QString DownloaderPath;
    QString InternetUserId, InternetPassword, AnsyoNo; // the voting credentials, plain
    SecretStore* secrets = nullptr;                    // where they are kept, when there is one
    int SensyuCheckCounter = 0;                        // the fan handbook check's countdown

    // Replaceable for tests: the beep at the ends of the race list, the file dialog (returns
    // the chosen path or empty), opening an address in the browser, starting a program.
    std::function<void()> beep;
    std::function<QString(const QString& folder, const QStringList& filters)> openFileDialog;
    std::function<bool(const QString& address)> openAddress;
    std::function<bool(const QString& program, const QStringList& arguments)> startProgram;
    // The transfer of a download (a progress window over a worker thread) and the clock that
    // picks the program day.
    std::function<std::vector<DownloadedFile>(const DownloadRequest&)> downloadTransfer;
    std::function<QDateTime()> downloadClock;
    // The millisecond clock of the exhibition time clock.
    MillisecondClock stopwatchClock = SteadyMilliseconds;

    // Opens the manual that ships with the program in the user's browser ("ヘルプ", F1).
    void OpenManual();
    // Runs a modal dialog of a command (options, user index); tests drive the dialog instead.
    std::function<void(QDialog&)> runDialog;

    // Widgets, for rendering checks.
    QAction* action(const QString& name) const;
    QAction* action(Command id) const { return actions_.value(int(id)); }
    QAction* toolButton(const QString& key) const { return toolButtons_.value(key); }
    QMenu* menu(MainMenu m) const { return menus_.value(int(m)); }
    QAction* stadiumItem(int code) const;   // mnuKyoteijyoCD, 1..24
    QToolButton* stadiumButton(int code) const; // selection bar, 1..24
    QAction* userSisuItem(int index) const; // mnuUserSisuNo, 0..5
    QAction* navigationButton(const QString& key) const { return navButtons_.value(key); }
    QComboBox* raceList() const { return cboRaceNo_; }
    QLabel* labelKyoteijyo() const { return lblKyoteijyo_; }
    QLabel* labelTitle() const { return lblTitle_; }
    QLabel* labelTotalDay() const { return lblTotalDay_; }
    QLabel* labelDate() const { return lblDate_; }
    QString statusText(int panel) const;
    QToolBar* commandBar() const { return tbCommand_; }
    QToolBar* navigationBar() const { return tbToolbar_; }
    QToolBar* selectBar() const { return tbSelectBar_; }
    QMdiArea* mdiArea() const { return mdiArea_; }
    mdiMainWindow* raceCardWindow() const { return mdiMain_; }
    mdiFocusWindow* focusWindow() const { return mdiFocus_; }
    mdiResultWindow* resultWindow() const { return mdiResult_; }
    // The race card timer's network pass and the odds it keeps.
    RaceNetwork& raceNetwork() const { return *net_; }
    QTimer* onlineTimer() const { return onlineTimer_; }
    mdiRecordWindow* recordWindow() const { return mdiRecord_; }
    mdiRecordByCourseWindow* recordByCourseWindow() const { return mdiRecordByCourse_; }
    mdiOddsWindow* oddsWindow() const { return mdiOdds_; }
    QWidget* sensyuListWindow() const { return mdiSensyuList_; }
    QWidget* bangumiWindow() const { return mdiBangumi_; }
    mdiComment* commentWindow() const { return mdiComment_; }
    // Replaces the transfer of the comments window's pages (tests).
    FetchFunction commentFetch;
    mdiKyoteijyoData* kyoteijyoDataWindow() const { return mdiKyoteijyoData_; }
    QMdiSubWindow* subWindowOf(QWidget* child) const;

    // MainWindowHost
    void StateChanged() override;
    void CloseRaceWindows(bool bangumiList) override;
    void DropDownStadiumMenu() override;
    void CloseStadiumMenu() override;
    void PrepareRaceCard() override;
    void ShowRaceCard() override;
    void RaceRefreshed() override;
    void SetBusy(bool busy) override;
    void Beep() override;

    // RaceHooks (AppContext::windowHooks)
    void CloseCommentWindow() override;
    void ShowCompanionWindows(int raceNo) override;
    void ShowResultWindow(int raceNo) override;
    void FocusWindowShown(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building (frmMain_bars.cpp).
    void buildMenus();
    void buildCommandBar();
    void buildNavigationBar();
    void buildSelectBar();
    void buildStatusBar();
    void renderState();
    void setStatusPanel(int panel, const QString& text);
    void popupUserSisuMenu();
    void fillWindowsMenu();
    void onlineTick();

    // Commands (frmMain.cpp).
    void connectCommands();
    void runCommand(Command id);
    void tenjiTimeClockCommand();
    void openNewCommand();
    void raceViewCommand();
    void openPage(const QString& address);
    void exhibitionTimeCommand();
    void courseEditCommand();
    // frmMain_options.cpp
    void optionsCommand();
    void applyOptions(const OptionsValues& values, bool dispStyleChanged);
    void userSisuCommand();
    void votingLoginCommand();
    // frmMain_sensyu.cpp: the fan handbook check and install, the racer file panel.
    void fanHandbookTick();
    void fanCheckAnswered(const FetchCompletion& answer);
    void sensyuFileUpdateCommand(const QString& downloaded = QString());
    void renderSensyuPanel();
    // frmMain_stadium.cpp: the stadium data window.
    void kyoteijyoDataCommand();
    // frmMain_download.cpp
    void downloadCommand();
    void downloadDateCommand();
    void downloadPropertyCommand();
    // "過去データの取得" over `owner`, the dialog starting at the folder and period given (the
    // last week when invalid); the folder chosen, or empty when the dialog was cancelled.
    QString archiveFetchCommand(QWidget* owner, const QString& folder, QDate from, QDate to);
    void makeForecastDataCommand();
    void placeWindow();
    void exitSteps();

    // Child windows (frmMain_children.cpp).
    QMdiSubWindow* addChild(QWidget* child);
    void placeFocusWindow();
    void placeResultWindow();
    void renderChildren();
    void hayamiRaceChosen(int raceNo);
    void recordWindowCommand(const QString& name);
    void oddsWindowCommand();
    void racerWindowCommand(const QString& name);
    void printCommand();
    void commentCommand();

    AppContext& app_;
    SettingsStore& settings_;
    QtUi& ui_;
    MainWindowModel model_;
    bool rendering_ = false;
    QRect placement_; // the window's frame on the screen after the load
    bool exited_ = false;
    int busyDepth_ = 0;

    QMdiArea* mdiArea_ = nullptr;
    QHash<int, QAction*> actions_; // by Command
    QHash<QString, QAction*> toolButtons_;
    QHash<QString, QAction*> navButtons_;
    QHash<int, QMenu*> menus_;
    QMenu* mnuUserSisuSelect_ = nullptr;
    QAction* sensyuUpdateSeparator_ = nullptr;
    QAction* windowListSeparator_ = nullptr; // the open windows are listed below it
    std::array<QAction*, 25> mnuKyoteijyoCD_{};
    std::array<QToolButton*, 25> selectButtons_{};
    std::array<QAction*, 6> mnuUserSisuNo_{};
    QToolBar* tbCommand_ = nullptr;
    QToolBar* tbToolbar_ = nullptr;
    QToolBar* tbSelectBar_ = nullptr;
    QComboBox* cboRaceNo_ = nullptr;
    QCheckBox* chkPreviousDay_ = nullptr;
    QLabel* lblKyoteijyo_ = nullptr;
    QLabel* lblTitle_ = nullptr;
    QLabel* lblTotalDay_ = nullptr;
    QLabel* lblDate_ = nullptr;
    std::array<QLabel*, 7> panels_{}; // 1..6
    QTimer* clock_ = nullptr;          // panels 4 and 5
    QTimer* onlineTimer_ = nullptr;    // panel 6, every 2 seconds
    RaceNetwork* net_ = nullptr;
    std::unique_ptr<BackgroundFetcher> fanCheck_; // the fan handbook check's request

    QPointer<mdiMainWindow> mdiMain_;
    QPointer<mdiFocusWindow> mdiFocus_;
    QPointer<mdiResultWindow> mdiResult_;
    QPointer<mdiRecordWindow> mdiRecord_;
    QPointer<mdiRecordByCourseWindow> mdiRecordByCourse_;
    QPointer<mdiOddsWindow> mdiOdds_;
    QPointer<QWidget> mdiSensyuList_, mdiBangumi_;
    QPointer<mdiComment> mdiComment_;
    QPointer<mdiKyoteijyoData> mdiKyoteijyoData_;
};
