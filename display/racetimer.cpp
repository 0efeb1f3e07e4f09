/*
 * Runs one tick of the race card clock. It notes the stadium and race it last saw, refreshes the
 * closing-time label and the title colour from the program, then counts down the ticks until the
 * next network pass. The countdown and the last stadium and race live in w and carry over between
 * calls, so every tick of one window must get the same w.
 */
#include "display/racetimer.h"

#include "common/format.h"
#include "engine/engine.h"
#include "display/racecarddisp.h"

#include <QTime>

namespace {

// "10:25:00" as "10:25"; a text that is not a time is shown as it is.
QString closingLabel(const QString& closingHour)
{
    const QTime t = QTime::fromString(closingHour, QStringLiteral("H:mm:ss"));
    return t.isValid() ? FormatTime(t, QStringLiteral("hh:nn")) : closingHour;
}

} // namespace

bool RaceTimerTick(const Engine& e, mdiMainState& w, int raceNo)
{
    try {
        const QString code = e.Bangumi.KyoteijyoCode();
        if (code != w.RefreshKyoteijyoCode || raceNo != w.RefreshRaceNo) {
            w.RefreshKyoteijyoCode = code;
            w.RefreshRaceNo = raceNo;
            w.RefreshCountdown = 0;
        }

        const QString closing = e.Bangumi.ClosingHour(raceNo); // error 9 without a race
        if (!closing.isEmpty()) {
            LabelState& time = w.lblClosingHour[1];
            // The label holds "hh:nn", so adding ":00" to it matches a closing time on a whole
            // minute: "10:25" against "10:25:00" is left alone. Any other closing text is
            // reformatted.
            if (time.Caption + QStringLiteral(":00") != closing)
                time.Caption = closingLabel(closing);
            const ColorRef color = RaceTitleColor(RaceDateOf(e.Bangumi.RaceDate()), closing, e.now());
            if (w.lblRaceNoTitle.ForeColor != color)
                w.lblRaceNoTitle.ForeColor = color;
        }

        if (w.RefreshCountdown >= 1) {
            --w.RefreshCountdown;
            return false;
        }
        w.RefreshCountdown = kRaceTimerCountdown;
        return true;
    } catch (...) {
        return false;
    }
}
