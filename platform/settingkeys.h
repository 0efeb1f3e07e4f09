#pragma once
// Every setting the program keeps in the per-user store, with its section, its key and the
// value a missing entry reads as. Reads and writes name a setting from this table, so a
// key is spelled, and its default given, in one place only. The sites of section "Web" are
// a table of their own beside the web access, with today's real addresses as defaults.
#include <QStringView>

template <class T>
struct Setting {
    QStringView section;
    QStringView key;
    T defaultValue;
};
using BoolSetting = Setting<bool>;
using IntSetting = Setting<int>;
using TextSetting = Setting<QStringView>;

namespace SettingKeys {

// Start-up and the main window's placement (twips).
inline constexpr BoolSetting StartupLoad{u"Startup", u"Load", true};
inline constexpr IntSetting FormSize{u"Startup", u"FormSize", 0};
inline constexpr IntSetting Top{u"Startup", u"Top", 0};
inline constexpr IntSetting Left{u"Startup", u"Left", 0};
inline constexpr IntSetting Height{u"Startup", u"Height", 9000};
inline constexpr IntSetting Width{u"Startup", u"Width", 12000};
inline constexpr TextSetting KyoteijyoCode{u"Startup", u"KyoteijyoCode", u""};

// Display and bars.
inline constexpr IntSetting DispStyle{u"Settings", u"DispStyle", 0};
inline constexpr IntSetting FocusPos{u"Settings", u"FocusPos", 1};
inline constexpr BoolSetting StatusBar{u"Settings", u"StatusBar", true};
inline constexpr BoolSetting ToolBar{u"Settings", u"ToolBar", true};
inline constexpr BoolSetting SelectBar{u"Settings", u"SelectBar", true};
inline constexpr BoolSetting DeletePrintDir{u"Settings", u"DeletePrintDir", true};
inline constexpr BoolSetting DeletePrintDirNoMessage{u"Settings", u"DeletePrintDirNoMessage", false};

// Internet voting, stored scrambled.
inline constexpr TextSetting InternetUserId{u"Settings", u"InternetUserId", u""};
inline constexpr TextSetting InternetPassword{u"Settings", u"InternetPassword", u""};
inline constexpr TextSetting AnsyoNo{u"Settings", u"AnsyoNo", u""};

// Folder of the last opened race program file; its default, the program folder, depends on
// the machine and is given where it is read.
inline constexpr TextSetting BangumiFile{u"Path", u"BangumiFile", u""};

// The racers' comments come from the old mobile race page instead of today's pit report page
// (off by default: the old page is no longer served; the key keeps it reachable for a mirror).
inline constexpr BoolSetting LegacyComments{u"Web", u"LegacyComments", false};

} // namespace SettingKeys
