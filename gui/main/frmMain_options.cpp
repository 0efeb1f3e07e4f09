// The main window's option commands: the options dialog, the user index properties and the
// internet-voting login.
#include "gui/main/frmMain.h"

#include "app/appcontext.h"
#include "app/options.h"
#include "app/votinglogin.h"
#include "engine/engine.h"
#include "gui/platform/qtui.h"
#include "gui/windows/VotingLogin.h"
#include "gui/windows/frmOptions.h"
#include "gui/windows/frmUserSisu.h"
#include "platform/settingsstore.h"

void frmMain::optionsCommand()
{
    // The dialog works on a copy of the display settings, size mode and credentials; the members
    // change only when it emits applied.
    OptionsValues current;
    current.display = app_.display;
    current.FormSizeMode = FormSizeMode;
    current.credentials = {InternetUserId, InternetPassword, AnsyoNo};
    frmOptions dialog(current, this);
    // The stored window placement is forgotten at once, whether or not the options are applied
    // afterwards.
    connect(&dialog, &frmOptions::placementReset, this, [this] { ForgetPlacement(settings_); });
    connect(&dialog, &frmOptions::applied, this, &frmMain::applyOptions);
    runDialog(dialog);
}

void frmMain::applyOptions(const OptionsValues& values, bool dispStyleChanged)
{
    app_.display = values.display;
    FormSizeMode = values.FormSizeMode;
    InternetUserId = values.credentials.InternetUserId;
    InternetPassword = values.credentials.InternetPassword;
    AnsyoNo = values.credentials.AnsyoNo;
    // The members are set first, so the rest of the window already uses the new values.
    StoreOptions(settings_, secrets, values);
    // The race card takes the new style at once when a stadium is loaded.
    if (dispStyleChanged && !app_.engine.Bangumi.KyoteijyoCode().isEmpty() && app_.windows.raceCard.Loaded()) {
        // Otherwise the new style takes effect when the race card is next loaded, since
        // PrepareRaceCard loads it with app_.display.DispStyle set above.
        app_.windows.raceCard.DispStyleChange(values.display.DispStyle);
        if (mdiMain_)
            mdiMain_->render();
    }
}

void frmMain::userSisuCommand()
{
    {
        // The braces end the dialog before the menu is refreshed from app_.userSisu.
        frmUserSisu dialog(app_.userSisu, app_.folder.AppFilePath(QStringLiteral("Users.qvl")), ui_, this);
        runDialog(dialog);
    }
    model_.UserSisuMenuRefresh();
    const int r = model_.SelectedRaceNo();
    // With no race selected only the menu is refreshed.
    if (r > 0) {
        app_.ShowUserSisu(r);
        renderChildren();
    }
}

void frmMain::votingLoginCommand()
{
    VotingLogin({InternetUserId, InternetPassword, AnsyoNo}, VotingTopPage(settings_), this);
}
