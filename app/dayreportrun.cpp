/*
 * Builds a day report by selecting races 1 to the program's race count in turn and adding each.
 * The engine's ReportInProgress flag is set while it runs. The finished report can then be turned
 * into code page 932 bytes for the saved file.
 */
#include "app/dayreportrun.h"

#include "common/cp932.h"
#include "common/errors.h"
#include "display/racewindows.h"
#include "engine/engine.h"
#include "platform/ui.h"

#include <exception>

bool BuildDayReport(Engine& e, RaceWindows& w, const std::function<void(int)>& selectRace, DayReport& report)
{
    e.st.ReportInProgress = true;
    bool complete = false;
    try {
        report.Begin(e);
        for (int r = 1; r <= e.Bangumi.RaceNumbers(); ++r) {
            selectRace(r);
            report.AddRace(e, w, r);
        }
        // Set only after the last race is added, so a caught error makes the function return
        // false.
        complete = true;
    } catch (const QvError& err) {
        e.ui.ShowMessage(err.description(), MsgIcon::Warning);
    } catch (const std::exception&) {
        e.ui.ShowMessage(ErrorDescription(0), MsgIcon::Warning);
    }
    // This is reached after a caught error as well, so a partial report is finished and the flag
    // is cleared.
    report.Finish();
    e.st.ReportInProgress = false;
    return complete;
}

QByteArray DayReportFileBytes(const DayReport& report) { return TextToCp932(report.FileText()); }
