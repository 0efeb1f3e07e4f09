/*
 * Moves the options between their stored values, the dialog's controls and the settings store.
 * OptionsFromValues fills the controls, ApplyOptions turns the controls back into values on top of
 * the current ones, and StoreOptions writes those values. ForgetPlacement stands apart: it drops
 * the saved window geometry.
 */
#include "app/options.h"

#include "platform/settingsstore.h"

namespace {

} // namespace

OptionsInput OptionsFromValues(const OptionsValues& v)
{
    OptionsInput in;
    in.chkStartUpLoad = v.display.StartupLoad;
    // A stored mode outside 0..2 selects no list entry, so -1 after "初期設定に戻す" shows an empty list
    // instead of a wrong choice.
    in.cboStartUpFormSize = v.FormSizeMode >= 0 && v.FormSizeMode <= 2 ? v.FormSizeMode : -1;
    in.optDispStyle = v.display.DispStyle >= 0 && v.display.DispStyle <= 3 ? v.display.DispStyle : -1;
    in.chkFocusPos = v.display.FocusPos == 1;
    in.chkPrintDir = v.display.DeletePrintDir;
    // The box loads checked only while the clean-up is on; with DeletePrintDir false it shows
    // unchecked whatever was stored.
    in.chkNoMessage = NoMessageRule(v.display.DeletePrintDir, v.display.DeletePrintDirNoMessage).checked;
    in.credentials = v.credentials;
    return in;
}

NoMessageState NoMessageRule(bool printDir, bool noMessage)
{
    return printDir ? NoMessageState{noMessage, true} : NoMessageState{false, false};
}

OptionsApplied ApplyOptions(const OptionsValues& current, const OptionsInput& in)
{
    OptionsApplied out{current, false};
    OptionsValues& v = out.values;
    v.display.StartupLoad = in.chkStartUpLoad;
    // Once a reset was pressed, -1 wins over whatever the list shows, so the next start uses no
    // saved size mode.
    v.FormSizeMode = in.placementReset ? -1 : in.cboStartUpFormSize;
    // Only a valid button that differs from the current style changes it and raises the redraw
    // flag; -1 or the same style keeps the current value and leaves the flag false.
    if (in.optDispStyle >= 0 && in.optDispStyle <= 3 && in.optDispStyle != current.display.DispStyle) {
        v.display.DispStyle = in.optDispStyle;
        out.dispStyleChanged = true;
    }
    v.display.FocusPos = in.chkFocusPos ? 1 : 0;
    v.display.DeletePrintDir = in.chkPrintDir;
    v.display.DeletePrintDirNoMessage = in.chkNoMessage;
    v.credentials = in.credentials;
    return out;
}

void StoreOptions(SettingsStore& s, SecretStore* secrets, const OptionsValues& v)
{
    s.Set(SettingKeys::StartupLoad, v.display.StartupLoad);
    s.Set(SettingKeys::FormSize, v.FormSizeMode);
    s.Set(SettingKeys::DispStyle, v.display.DispStyle);
    s.Set(SettingKeys::FocusPos, v.display.FocusPos);
    s.Set(SettingKeys::DeletePrintDir, v.display.DeletePrintDir);
    s.Set(SettingKeys::DeletePrintDirNoMessage, v.display.DeletePrintDirNoMessage);
    SaveCredentials(s, secrets, v.credentials);
}

void ForgetPlacement(SettingsStore& s)
{
    for (const IntSetting& key : {SettingKeys::Top, SettingKeys::Left, SettingKeys::Height, SettingKeys::Width})
        s.Remove(key);
}
