#include "app/appcontext.h"

#include "engine/forecastdata.h"
#include "platform/settingsstore.h"
#include "platform/ui.h"

#include <QDir>
#include <QFileInfo>

AppContext::AppContext(const QString& programFolder, UserInterface& ui, SurfaceFactory surfaces)
    : folder(programFolder), engine(folder, ui, std::move(surfaces))
{
    engine.hooks = this;
    InitRankPairs(userSisu);
}

void AppContext::Initialise(const SettingsStore* settings)
{
    for (const char* name : {"Temp", "Print"}) {
        const QString path = folder.AppFilePath(QString::fromLatin1(name));
        if (!QFileInfo(path).isDir())
            QDir().mkpath(path);
    }
    engine.st.UserTenjiTime.Clear();
    InitRankPairs(userSisu);
    LoadUserSisuDefs(userSisu, folder.AppFilePath(QStringLiteral("Users.qvl")));
    display = settings ? ReadDisplaySettings(*settings) : DisplaySettings{};
    engine.st.ReportInProgress = false;
    engine.st.ForecastDataVersion = ValueOrShow(engine.ui, ForecastDataLoad(QString(), engine.st.ForecastData, folder), -1);
}

void AppContext::ShowUserSisu(int raceNo)
{
    ::ShowUserSisu(engine, userSisu, raceNo);
}

void AppContext::CloseCommentWindow()
{
    if (windows)
        windows->CloseCommentWindow();
}

void AppContext::ShowCompanionWindows(int raceNo)
{
    if (windows)
        windows->ShowCompanionWindows(raceNo);
}

void AppContext::ShowResultWindow(int raceNo)
{
    if (windows)
        windows->ShowResultWindow(raceNo);
}

void AppContext::FocusWindowShown(bool visible)
{
    if (windows)
        windows->FocusWindowShown(visible);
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
