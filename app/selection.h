#pragma once
// Loading a stadium of the working program file and choosing a race, as the main window does,
// without any window: the Qt main window and the command-line front end share it.
#include <QString>

struct Engine;
struct RaceMarks;
class MeetingResultsCache;
struct RaceWindows;
class RaceHooks;

// Loads stadium `code` (1..24): its program block, its racers from "SENSYU.QVL", its course
// figures, the day's results and the earlier days of the meeting. `bangumiFolder` is the folder
// of the last opened program file (where results files are looked for). False when the
// program block does not load; the engine is then left without a stadium. `meetingCache` as
// for CollectMeetingStats.
bool LoadStadium(Engine& e, int code, const QString& bangumiFolder, MeetingResultsCache* meetingCache = nullptr);

// The back-test's load: its folder holds no stadium table ("KDATA.QVL"), so the course figures
// are all 0 without looking for one, and the day's own results are not looked for (it forecasts
// before the race and settles from the results itself).
bool LoadStadiumForBacktest(Engine& e, int code, const QString& bangumiFolder, MeetingResultsCache* meetingCache);

// The race choice: the entry-fixed mark follows the race's own fixed entry (the user may still
// force it on), then the full refresh. Returns the race shown (0 for none).
int ChooseRace(Engine& e, RaceWindows& w, RaceHooks& hooks, int raceNo, bool forceFixed = false);
// The same choice with the refresh of the figures alone (RaceFiguresRefresh).
int ChooseRaceFigures(Engine& e, int raceNo, bool forceFixed = false, RaceMarks* marks = nullptr);

// The text of a race list entry: the number right-aligned in two characters, three blanks and
// the race title from the character after its first "Ｒ" (the whole title when it has none).
QString RaceListEntry(int raceNo, const QString& raceTitle);
