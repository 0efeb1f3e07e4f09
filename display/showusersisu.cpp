// Display of the user index in use in the race card window.
#include "display/showusersisu.h"

#include "common/errors.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/strutil.h"
#include "engine/engine.h"
#include "engine/racecard.h"
#include "engine/recommend.h"
#include "platform/ui.h"

#include <cmath>
#include <exception>

namespace {

constexpr int kUserSisuCol = 22;

// The value shown in the racer table; a definition without a pattern shows the plain number.
QString valueText(float value, const QString& pattern)
{
    // An empty Format in the definition selects UserSisuSingleText; any other text is used as the
    // number's format pattern.
    return pattern.isEmpty() ? UserSisuSingleText(value) : Format(double(value), pattern);
}

} // namespace

void ShowUserSisu(Engine& e, mdiMainState& card, const UserSisuSet& set, int raceNo)
{
    try {
        const UserSisuDef* def = ActiveUserSisuDef(set);
        // With no active definition, column 22 and the whole bets panel are emptied and hidden,
        // and panel 2 reports that no index is set.
        if (!def) {
            for (int row = 1; row <= 6; ++row)
                card.flexSensyu.CellValue(row, kUserSisuCol, QString());
            for (UserBetLine& line : card.userBets) {
                line.lblUserFunaken.Caption.clear();
                line.lblUserFunaken2.Caption.clear();
                line.lblUserOdds.Caption.clear();
                line.lblUserFunaken.Visible = false;
                line.lblUserFunaken2.Visible = false;
                line.lblUserOdds.Visible = false;
                line.lblSep1.Visible = false;
                line.lblUserHit.Visible = false;
            }
            e.ui.SetStatusText(2, QStringLiteral("ﾕｰｻﾞｰ指数：未設定"));
            return;
        }

        const UserSisuValues values = CalcUserSisu(e, set, raceNo);
        // values is indexed by frame 1-6; index 0 is not shown.
        for (int w = 1; w <= 6; ++w)
            card.flexSensyu.CellValue(w, kUserSisuCol, valueText(values[size_t(w)], def->Format));
        // The column is repainted before the bets are made, so it shows even when making the bets
        // fails.
        card.flexSensyu.Refresh(false);

        const UserSisuBets bets = MakeUserBets(e, set, values);
        for (UserBetLine& line : card.userBets)
            line.lblUserHit.Visible = false;

        // The hit check needs the results of this very day and a race that was run.
        bool checkHits = false;
        int f1 = 0, f2 = 0, betType = 0;
        // The results must carry the program's date and the race must not be void; otherwise
        // checkHits stays false and no line is marked. A raceNo outside 1-12 also skips the check,
        // so the results are not read for it.
        if (raceNo >= 1 && raceNo <= 12 && e.Kekka.RaceDate() == e.Bangumi.RaceDate()
            && e.Kekka.Finish(raceNo) != QStringLiteral("レース不成立")) {
            checkHits = true;
            f1 = e.Kekka.ResultToWaku(raceNo, 1);
            f2 = e.Kekka.ResultToWaku(raceNo, 2);
            betType = ResultBetType(e, raceNo);
        }

        int hitLine = 0;
        for (int d = 1; d <= 6; ++d) {
            UserBetLine& line = card.userBets[size_t(d - 1)];
            line.lblUserFunaken.Visible = false;
            line.lblUserFunaken2.Visible = false;
            line.lblSep1.Visible = false;
            // The odds labels are hidden here and are not shown again on this path.
            line.lblUserOdds.Visible = false;
            const QString& bet = bets[size_t(d)];
            // Each bet is split into two one-character frame texts through Mid at positions 1 and
            // 3. When either is not numeric, the line stays hidden.
            const QString xs = Mid(bet, 1, 1), ys = Mid(bet, 3, 1);
            if (!IsNumeric(xs) || !IsNumeric(ys))
                continue;
            const int x = xs.toInt(), y = ys.toInt();
            line.lblUserFunaken.Caption = xs;
            line.lblUserFunaken.ForeColor = BoatColor(x, false);
            line.lblUserFunaken.BackColor = BoatColor(x, true);
            line.lblUserFunaken2.Caption = ys;
            line.lblUserFunaken2.ForeColor = BoatColor(y, false);
            line.lblUserFunaken2.BackColor = BoatColor(y, true);
            line.lblUserFunaken.Visible = true;
            line.lblUserFunaken2.Visible = true;
            line.lblSep1.Visible = true;
            // BetMatch compares the line's pair with the first two places under the race's bet
            // type.
            if (checkHits && BetMatch(x, y, f1, f2, betType))
                hitLine = d; // the last hitting line keeps the mark
        }
        if (hitLine > 0)
            card.userBets[size_t(hitLine - 1)].lblUserHit.Visible = true;

        // Panel 2 gets the definition's name only after every step above has succeeded.
        e.ui.SetStatusText(2, def->Name);
    } catch (const QvError& err) {
        ShowEngineError(e, err.description());
    } catch (const std::exception&) {
        ShowEngineError(e, ErrorDescription(0));
    }
}
