#include "app/racedisp.h"

#include "common/errors.h"
#include "display/racecarddisp.h"
#include "display/recommenddisp.h"
#include "engine/engine.h"
#include "engine/mMermaid2.h"
#include "engine/marks.h"
#include "engine/racecard.h"
#include "engine/recommend.h"
#include "platform/ui.h"

#include <exception>

void RaceDisp(Engine& e, RaceWindows& w, RaceHooks& hooks, int raceNo)
{
    hooks.CloseCommentWindow();
    if (raceNo < 1)
        return;
    try {
        e.st.ExhibitionLoaded = false;
        e.st.StartExhibitionLoaded = false;
        RaceCardDisp(e, w, raceNo);
        ExhibitionDisp(e, w, raceNo);
        SensyuDataDisp(e, w, raceNo);
        EntryCourseExpect(e, raceNo, e.SinnyuFixation);
        CourseDataDisp(e, w, raceNo);
        StartChartDisp(e, w, raceNo);
        MarkDisp(e, w, raceNo);
        // Here the bets come before the user index; the periodic refresh has them the other way.
        RecommendDisp(e, w, raceNo, [&hooks](bool visible) { hooks.FocusWindowShown(visible); });
        hooks.ShowUserSisu(raceNo);
        StartExhibitionDisp(e, w, raceNo);
        hooks.ShowCompanionWindows(raceNo);
        if (!e.st.ReportInProgress && e.KekkaLoaded && e.Kekka.RaceDate() == e.Bangumi.RaceDate())
            hooks.ShowResultWindow(raceNo);
    } catch (const QvError& err) {
        ShowEngineError(e, err.description());
    } catch (const std::exception&) {
        ShowEngineError(e, ErrorDescription(0));
    }
}

void RaceFiguresRefresh(Engine& e, int raceNo, RaceMarks* marks)
{
    if (raceNo < 1)
        return;
    try {
        e.st.ExhibitionLoaded = false;
        e.st.StartExhibitionLoaded = false;
        // The race card's own error ends only its part, as there.
        try {
            RaceTypeGet(e, raceNo);
        } catch (const QvError&) {
        } catch (const std::exception&) {
        }
        EntryCourseExpect(e, raceNo, e.SinnyuFixation);
        // The marks are not guarded there: an error in them ends the refresh before the bets.
        const RaceMarks m = RaceMarksGet(e, raceNo);
        if (marks)
            *marks = m;
        try {
            RecommendRank(e, raceNo);
        } catch (...) {
        }
    } catch (const QvError&) {
    } catch (const std::exception&) {
    }
}
