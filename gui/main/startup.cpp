/*
 * Resolves the program and settings locations from environment overrides and builds a
 * QuorvelSession in dependency order: settings store, optional splash with its stadium data
 * refresh, optional secret store, user interface, application context and main window.
 */
#include "gui/main/startup.h"

#include "app/appcontext.h"
#include "gui/main/frmMain.h"
#include "gui/main/pictures.h"
#include "platform/programfolder.h"
#include "gui/platform/qtsurface.h"
#include "gui/platform/keychainstore.h"
#include "gui/platform/qtui.h"
#include "platform/settingsstore.h"

#include <QApplication>

QString StartupProgramFolder()
{
    const QString env = qEnvironmentVariable("QUORVEL_PROGRAM_FOLDER");
    return env.isEmpty() ? ProgramFolder::DefaultRoot() : env;
}

QString StartupSettingsPath()
{
    const QString env = qEnvironmentVariable("QUORVEL_SETTINGS");
    return env.isEmpty() ? SettingsStore::DefaultPath() : env;
}

QuorvelSession::QuorvelSession() = default;

// After these two resets the remaining members go in reverse declaration order: ui, secrets, then
// settings.
QuorvelSession::~QuorvelSession()
{
    // The window goes before the context it shows.
    window.reset();
    app.reset();
}

std::unique_ptr<QuorvelSession> StartQuorvel(const QString& programFolder, const QString& settingsPath,
                                             const StartupOptions& options)
{
    QApplication::setWindowIcon(ProductIcon());
    auto s = std::make_unique<QuorvelSession>();
    s->settings = std::make_unique<SettingsStore>(settingsPath);
    if (options.splash) {
        // The folder and the splash live only in this block; refresh keeps a pointer to folder,
        // which holds because exec() blocks until the splash closes, and the splash destructor
        // waits for a refresh still running.
        const ProgramFolder folder(programFolder);
        frmSplash splash(options.splashTimings);
        StadiumRefreshSetup refresh;
        refresh.folder = &folder;
        refresh.sites = WebSites::Load(*s->settings);
        refresh.today = QDate::currentDate();
        splash.refresh = refresh;
        splash.exec();
    }
    // Scripted runs get no secret store, so secrets stays null and the window receives null.
    if (options.secretStore && !options.scriptedUi)
        s->secrets = std::make_unique<KeychainStore>();
    s->ui = std::make_unique<QtUi>();
    s->ui->scripted = options.scriptedUi;
    s->app = std::make_unique<AppContext>(programFolder, *s->ui, QtSurfaceFactory());
    // The context is initialised with the settings store before the main window is built over it.
    s->app->Initialise(s->settings.get());
    try {
        s->window = std::make_unique<frmMain>(*s->app, *s->settings, *s->ui);
        s->window->secrets = s->secrets.get();
        s->window->Load();
    } catch (const std::exception&) {
        // A main window that cannot be shown is unloaded and the process ends.
        s->window.reset();
    }
    return s;
}
