#pragma once
// The fan handbook update: the once-per-run check of the main window's 2-second timer, the
// install of a fan handbook file as the racer file, and the warning shown when the loaded
// racer file lags behind the race program.
#include "platform/http.h"
#include "platform/websites.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Engine;
class ProgramFolder;

// The check counter starts at 1500; on an online tick it counts up and, once it has reached
// 1500, is set to -1 for the rest of the run. True on that one tick when the update is enabled
// (the check then runs).
inline constexpr int kSensyuCheckStart = 1500;
bool SensyuCheckDue(int& counter, bool updateEnabled);

// The edition of the racer file in use: the loaded model's, else the one the file in the
// program folder holds; empty when there is no readable racer file.
QString RacerFileEdition(const Engine& engine);
// The address to ask for: the latest edition when it is newer than the loaded one (or none is
// loaded), else empty.
QString FanCheckAddress(const WebSites& sites, const QString& loadedEdition, const QDate& today);
// The length of an edition the site answered with; 0 when the answer is no edition (a failure,
// or a small error page).
qint64 FanAnswerLength(const FetchResult& answer);

// The install command's dialog filters (description, patterns).
struct FileFilter {
    QString description, patterns;
};
QList<FileFilter> FanFileFilters(bool lzhAvailable);

inline constexpr auto kFanUpdateQuestion = u"選手ﾌｧｲﾙを更新しますか。";
inline constexpr auto kFanUpdateBusy = u"選手ファイル更新中 ...";
inline constexpr auto kFanArchiveBroken = u"lzh形式のファイルでないか、又は壊れている可能性があります。";

struct SensyuInstall {
    bool ok = false;
    QString version;        // of the installed file ("2024年前期")
    QString message;        // the text to show
    bool brokenArchive = false; // the message is the archive one (no icon)
};

// Installs a chosen fan handbook text or archive as `AppFilePath("SENSYU.QVL")`. An archive is
// extracted next to itself first and its text taken. The text is read as a racer file before
// anything is replaced, and the racer file is replaced in one step: a file that does not read,
// or a failed write, leaves the old racer file as it was.
SensyuInstall InstallSensyuFile(const ProgramFolder& folder, const QString& chosenPath);
// "2024年前期の選手ファイルに更新しました。"
QString SensyuInstalledMessage(const QString& version);

// Editions counted in half years (April edition of y: 2y, October edition: 2y + 1); -1 for a
// name that is no edition.
int FanEditionIndex(const QString& edition);
// The tooltip of a racer file panel drawn as a warning: set when the loaded edition is more than
// one edition older than the latest one published by the race program's day; empty otherwise.
QString SensyuLagWarning(const QString& loadedEdition, const QDate& programDay);
// The same for the engine's loaded racer file and race program.
QString SensyuLagWarning(const Engine& engine);
