/*
 * Loads one stadium's program block into the shared Engine in a fixed order: the block, then the
 * racers named in it, then the course figures and results (or their clearing for a back-test),
 * then the meeting statistics. The two public loaders differ only in the flag they pass. The two
 * race choices share selectRace and differ only in the refresh that follows it.
 */
#include "app/selection.h"

#include "app/meetingstats.h"
#include "app/racedisp.h"
#include "app/raceresults.h"
#include "common/errors.h"
#include "common/kyotei.h"
#include "common/stadiumcode.h"
#include "engine/engine.h"
#include "engine/racecard.h"
#include "platform/programfolder.h"
#include "platform/ui.h"

namespace {

bool loadStadium(Engine& e, int code, const QString& bangumiFolder, MeetingResultsCache* meetingCache, bool backtest)
{
    const auto stadium = StadiumCode::FromNumber(code);
    if (!stadium)
        return false;
    e.ui.SetStatusText(1, QStringLiteral("番組ファイル読み込み中 ... （ボートレース") + KyoteijyoName(code) + QStringLiteral("）"));
    // The flags and the chosen race are reset before the block loads, so a failed load leaves
    // nothing of the previous stadium marked as loaded or chosen.
    e.st.ExhibitionLoaded = false;
    e.st.StartExhibitionLoaded = false;
    e.KekkaLoaded = false;
    e.SelectedRaceNo = 0;
    if (!OkOrShow(e.ui, e.Bangumi.FileLoad(stadium->text()))) {
        // Status slot 1 is emptied on this failing exit as on the normal one.
        e.ui.SetStatusText(1, QString());
        return false;
    }
    // Only the racers of this program are read, from the in-memory image when one is set, else
    // from SENSYU.QVL. A failure is shown but does not stop the load.
    const QStringList racers = e.Bangumi.ParticipationSensyuNoAllGet();
    e.SensyuLoaded = OkOrShow(e.ui, e.SensyuImage ? e.Sensyu.FileLoad(*e.SensyuImage, racers)
                                                  : e.Sensyu.FileLoad(e.folder.AppFilePath(QStringLiteral("SENSYU.QVL")), racers, 0));
    e.ui.SetStatusText(3, e.SensyuLoaded ? QStringLiteral("選手ﾃﾞｰﾀ : ") + e.Sensyu.GetSensyuFileVersion()
                                         : QStringLiteral("選手ﾃﾞｰﾀ : なし"));
    if (backtest) {
        KDataClear(e);
        e.Kekka.DataClear();
    } else {
        KDataLoad(e, code);
        e.KekkaLoaded = LoadRaceResults(e, code, bangumiFolder);
    }
    CollectMeetingStats(e, code, bangumiFolder, meetingCache);
    e.ui.SetStatusText(1, QString());
    return true;
}

} // namespace

bool LoadStadium(Engine& e, int code, const QString& bangumiFolder, MeetingResultsCache* meetingCache)
{
    return loadStadium(e, code, bangumiFolder, meetingCache, false);
}

bool LoadStadiumForBacktest(Engine& e, int code, const QString& bangumiFolder, MeetingResultsCache* meetingCache)
{
    return loadStadium(e, code, bangumiFolder, meetingCache, true);
}

namespace {

bool selectRace(Engine& e, int raceNo, bool forceFixed)
{
    if (raceNo < 1 || raceNo > e.Bangumi.RaceNumbers())
        return false;
    e.SelectedRaceNo = raceNo;
    bool fixed = false;
    // A race whose fixed entry cannot be read counts as not fixed; forceFixed can still set the
    // mark.
    try {
        fixed = e.Bangumi.CourseFix(raceNo);
    } catch (const QvError&) {
    }
    e.SinnyuFixation = fixed || forceFixed;
    return true;
}

} // namespace

int ChooseRace(Engine& e, RaceWindows& w, RaceHooks& hooks, int raceNo, bool forceFixed)
{
    if (!selectRace(e, raceNo, forceFixed))
        return 0;
    RaceDisp(e, w, hooks, raceNo);
    return raceNo;
}

int ChooseRaceFigures(Engine& e, int raceNo, bool forceFixed, RaceMarks* marks)
{
    if (!selectRace(e, raceNo, forceFixed))
        return 0;
    RaceFiguresRefresh(e, raceNo, marks);
    return raceNo;
}

QString RaceListEntry(int raceNo, const QString& raceTitle)
{
    const qsizetype r = raceTitle.indexOf(QStringLiteral("Ｒ"));
    const QString rest = r >= 0 ? raceTitle.mid(r + 1) : raceTitle;
    // For race 1 titled "1Ｒ 予選", the text after "Ｒ" is " 予選", giving " 1", three blanks and " 予選".
    return QStringLiteral("%1").arg(raceNo, 2) + QStringLiteral("   ") + rest;
}
