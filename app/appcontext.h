#pragma once
// One application context: the program folder, the engine with its models, the per-race
// windows' state, the user index definitions and the display settings. The desktop program owns one; tests and
// the command-line front end build as many as they like.
#include "app/racedisp.h"
#include "display/racewindows.h"
#include "engine/engine.h"
#include "platform/programfolder.h"
#include "platform/websites.h"
#include "userindex/mUserSisu.h"

class SettingsStore;

struct DisplaySettings {
    int DispStyle = 0;
    int FocusPos = 1;
    bool StartupLoad = true;
    bool DeletePrintDir = true;
    bool DeletePrintDirNoMessage = false;
};

class AppContext : public RaceHooks {
public:
    AppContext(const QString& programFolder, UserInterface& ui, SurfaceFactory surfaces = HeadlessSurfaceFactory());

    // The start-up's global initialisation and forecast data load: "Temp" and "Print" created,
    // the user index definitions read, the display settings read (defaults without a store),
    // the sites read, "VDATA.QVL" loaded when present.
    // `makeFolders` false leaves "Temp" and "Print" to whoever needs them (the back-test's day
    // folders print nothing; its meeting statistics make "Temp" when they read a day into it).
    void Initialise(const SettingsStore* settings, bool makeFolders = true);

    ProgramFolder folder;
    Engine engine;
    RaceWindows windows;
    UserSisuSet userSisu;
    DisplaySettings display;
    // The sites every web address is built from (section "Web"; today's addresses by default).
    WebSites web;

    // The windows that answer the refresh's calls (the desktop program sets it).
    RaceHooks* windowHooks = nullptr;

    // The full refresh of a race over this context (RaceDisp with this context as the hooks).
    void RaceDisp(int raceNo);

    // RaceHooks: the user index display of the refresh; the rest goes to the windows.
    void ShowUserSisu(int raceNo) override;
    void CloseCommentWindow() override;
    void ShowCompanionWindows(int raceNo) override;
    void ShowResultWindow(int raceNo) override;
    void FocusWindowShown(bool visible) override;
};

// Reads the display settings from the store, defaults for anything missing or mistyped.
DisplaySettings ReadDisplaySettings(const SettingsStore& settings);
