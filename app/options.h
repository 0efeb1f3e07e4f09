#pragma once
// The preferences the options dialog ("設定") edits, without widgets: what the dialog shows,
// the order in which "更新" applies it, and what it writes to the settings store.
#include "app/appcontext.h"
#include "app/credentials.h"

class SettingsStore;

struct OptionsValues {
    DisplaySettings display;
    int FormSizeMode = 0; // -1 after "初期設定に戻す"
    Credentials credentials;
};

// What the dialog's controls hold when "更新" or "OK" is pressed.
struct OptionsInput {
    bool chkStartUpLoad = false;
    int cboStartUpFormSize = 0; // list index, -1 for none
    int optDispStyle = 0;       // the selected button, -1 for none
    bool chkFocusPos = false;
    bool chkPrintDir = false;
    bool chkNoMessage = false;
    Credentials credentials;
    bool placementReset = false; // "初期設定に戻す" was pressed
};

struct OptionsApplied {
    OptionsValues values;
    bool dispStyleChanged = false; // the race card must redraw (when a stadium is loaded)
};

// The controls as the dialog loads them.
OptionsInput OptionsFromValues(const OptionsValues& values);

// The check box rule: without the clean-up, "no confirmation" is cleared and greyed out.
struct NoMessageState {
    bool checked = false;
    bool enabled = false;
};
NoMessageState NoMessageRule(bool printDir, bool noMessage);

// "更新": the new values from the controls, in the dialog's order.
OptionsApplied ApplyOptions(const OptionsValues& current, const OptionsInput& input);

// Writes every applied value: "Startup"/"Load", "FormSize", "Settings"/"DispStyle", "FocusPos",
// "DeletePrintDir", "DeletePrintDirNoMessage", then the credentials (SaveCredentials).
void StoreOptions(SettingsStore& settings, SecretStore* secrets, const OptionsValues& values);

// "初期設定に戻す": the saved window position and size are forgotten at once.
void ForgetPlacement(SettingsStore& settings);
