#pragma once
// The record windows' contents for one race: the racers' results in the earlier days of the
// meeting and their half-year figures per entry course.
#include "display/mdiRecordState.h"

struct Engine;

// Fill the window for race `raceNo` (loading its grid on first use). An index error of the
// models propagates (QvError) like any error of the refresh.
void RecordDisp(const Engine& e, mdiRecordState& w, int raceNo);
void RecordByCourseDisp(const Engine& e, mdiRecordByCourseState& w, int raceNo);
