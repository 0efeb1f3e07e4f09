/*
 * Builds one application context and runs its start-up. The constructor hands the program folder
 * to the engine and moves the surface factory into the windows. Initialise then prepares the
 * folders, the user index definitions, the display settings, the sites and the forecast data.
 * ShowUserSisu draws on the race card itself, and the other RaceHooks calls go to windowHooks when
 * it is set.
 */
#include "app/appcontext.h"

#include "display/showusersisu.h"
#include "engine/forecastdata.h"
#include "platform/settingsstore.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>

AppContext::AppContext(const QString& programFolder, UserInterface& ui, SurfaceFactory surfaces)
    : folder(programFolder), engine(folder, ui), windows(std::move(surfaces))
{
    InitRankPairs(userSisu);
}

void AppContext::Initialise(const SettingsStore* settings, bool makeFolders)
{
    if (makeFolders) {
        for (const char* name : {"Temp", "Print"}) {
            const QString path = folder.AppFilePath(QString::fromLatin1(name));
            if (!QFileInfo(path).isDir())
                QDir().mkpath(path);
        }
    }
    engine.st.UserTenjiTime.Clear();
    // Rank pairs are reset again before the definitions load, so a repeated Initialise starts from
    // the state the constructor left.
    InitRankPairs(userSisu);
    LoadUserSisuDefs(userSisu, folder.AppFilePath(QStringLiteral("Users.qvl")));
    // A null store gives the default-constructed settings and sites.
    display = settings ? ReadDisplaySettings(*settings) : DisplaySettings{};
    web = settings ? WebSites::Load(*settings) : WebSites{};
    engine.st.ReportInProgress = false;
    // ValueOrShow is given -1 as the version for a load that yields nothing.
    engine.st.ForecastDataVersion = ValueOrShow(engine.ui, ForecastDataLoad(QString(), engine.st.ForecastData, folder), -1);
}

void AppContext::RaceDisp(int raceNo)
{
    ::RaceDisp(engine, windows, *this, raceNo);
}

void AppContext::ShowUserSisu(int raceNo)
{
    ::ShowUserSisu(engine, windows.raceCard, userSisu, raceNo);
}

void AppContext::CloseCommentWindow()
{
    // Each forwarding hook does nothing while windowHooks is null, as in tests and the
    // command-line front end.
    if (windowHooks)
        windowHooks->CloseCommentWindow();
}

void AppContext::ShowCompanionWindows(int raceNo)
{
    if (windowHooks)
        windowHooks->ShowCompanionWindows(raceNo);
}

void AppContext::ShowResultWindow(int raceNo)
{
    if (windowHooks)
        windowHooks->ShowResultWindow(raceNo);
}

void AppContext::FocusWindowShown(bool visible)
{
    if (windowHooks)
        windowHooks->FocusWindowShown(visible);
}

DisplaySettings ReadDisplaySettings(const SettingsStore& s)
{
    DisplaySettings d;
    d.DispStyle = s.Get(SettingKeys::DispStyle);
    d.FocusPos = s.Get(SettingKeys::FocusPos);
    d.StartupLoad = s.Get(SettingKeys::StartupLoad);
    d.DeletePrintDir = s.Get(SettingKeys::DeletePrintDir);
    d.DeletePrintDirNoMessage = s.Get(SettingKeys::DeletePrintDirNoMessage);
    return d;
}
