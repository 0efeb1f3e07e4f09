#pragma once
// Building the day report: every race of the loaded stadium is selected in turn, which runs
// its full refresh, and the report copies what the windows then show.
#include "report/dayreport.h"

#include <functional>

struct Engine;
struct RaceWindows;
class UserInterface;

// `selectRace(r)` must select race r and return after its full refresh. ReportInProgress is
// set for the whole building. An error stops the building with a warning box showing its
// description; the pages written so far stay. Returns true when every race was added.
bool BuildDayReport(Engine& e, RaceWindows& w, const std::function<void(int)>& selectRace, DayReport& report);

// The report as the saved file holds it: code page 932 text.
QByteArray DayReportFileBytes(const DayReport& report);
