/*
 * Bridges the course editor and the engine. One command loads the system's entry prediction into
 * the editor and then puts the engine state back; the other writes the edited entry into the
 * engine and recomputes the race's dependent displays.
 */
#include "app/courseedit.h"

#include "app/racedisp.h"
#include "display/courseeditor.h"
#include "display/racecarddisp.h"
#include "display/recommenddisp.h"
#include "engine/engine.h"
#include "engine/mMermaid2.h"

void SystemCourses(Engine& e, CourseEditor& editor, int raceNo)
{
    EngineState& st = e.st;
    // Copies of the engine state EntryCourseExpect may change. They are restored after the editor
    // is loaded, so a later cancel leaves the engine untouched.
    const auto course = st.ExpectCourse;
    const auto waku = st.ExpectWaku;
    const auto tactics = st.ExpectTactics;
    const auto target = st.CourseTarget;
    const auto score = st.CourseScore;
    const auto power = st.CoursePower;
    const auto inSisu = st.InSisuNet;

    EntryCourseExpect(e, raceNo, false);
    // The editor must be loaded before the restore, while the fresh prediction is still in the
    // state.
    editor.Load(st.ExpectCourse);

    st.ExpectCourse = course;
    st.ExpectWaku = waku;
    st.ExpectTactics = tactics;
    st.CourseTarget = target;
    st.CourseScore = score;
    st.CoursePower = power;
    st.InSisuNet = inSisu;
}

void ApplyEditedCourses(Engine& e, RaceWindows& w, RaceHooks& hooks, const CourseEditor& editor, int raceNo)
{
    editor.Apply(e.st.ExpectCourse, e.st.ExpectWaku);
    TacticsGet(e, raceNo);
    CourseDataDisp(e, w, raceNo);
    StartChartDisp(e, w, raceNo);
    hooks.ShowUserSisu(raceNo);
    RecommendDisp(e, w, raceNo, [&hooks](bool visible) { hooks.FocusWindowShown(visible); });
}
