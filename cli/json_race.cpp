/*
 * Turns the race screens and the computed race figures into JSON. GridJson dumps every cell of a
 * grid. RaceJson combines the race card and focus window controls with the engine's state and
 * embeds the figures object it is given. FiguresJson serialises a RaceFigures together with the
 * user index values and bets. Arrays that are 1-based in the models pass through oneBased, so
 * element 0 is dropped and JSON index 0 is boat or frame 1, and floats pass through real.
 */
#include "cli/json_race.h"

#include "common/format.h"
#include "display/racewindows.h"
#include "display/recommenddisp.h"
#include "engine/engine.h"
#include "engine/figures.h"

namespace {

QJsonValue real(float v)
{
    // Parsing FloatText's text keeps the printed number at the float's own digits.
    return QJsonValue(FloatText(v).toDouble());
}

// Works with any container that has size() and []. A 7-element array gives 6 values, and a size of
// 0 or 1 gives an empty array.
template <typename T, typename F>
QJsonArray oneBased(const T& arr, F conv)
{
    QJsonArray a;
    for (size_t i = 1; i < arr.size(); ++i)
        a.append(conv(arr[i]));
    return a;
}

} // namespace

// Rows are the outer arrays, and cells are taken from (0, 0) with no row or column skipped.
QJsonArray GridJson(const cGrid& g)
{
    QJsonArray rows;
    for (int r = 0; r < g.Rows(); ++r) {
        QJsonArray row;
        for (int c = 0; c < g.Cols(); ++c)
            row.append(g.CellValue(r, c));
        rows.append(row);
    }
    return rows;
}

QJsonObject RaceJson(const Engine& e, const RaceWindows& w, const QJsonObject& figures)
{
    const EngineState& st = e.st;
    QJsonObject o;
    o.insert(QStringLiteral("flexBangumi"), GridJson(w.raceCard.flexBangumi));
    o.insert(QStringLiteral("flexSensyu"), GridJson(w.raceCard.flexSensyu));
    o.insert(QStringLiteral("flexCourse"), GridJson(w.raceCard.flexCourse));
    o.insert(QStringLiteral("lblRaceNoTitle"), w.raceCard.lblRaceNoTitle.Caption);
    // Only index 1 of the closing-hour labels is output.
    o.insert(QStringLiteral("lblClosingHour"), w.raceCard.lblClosingHour[1].Caption);
    o.insert(QStringLiteral("lblTanpyo"), w.raceCard.lblTanpyo.Caption);
    o.insert(QStringLiteral("ExpectCourse"), oneBased(st.ExpectCourse, [](int v) { return QJsonValue(v); }));
    o.insert(QStringLiteral("ExpectWaku"), oneBased(st.ExpectWaku, [](int v) { return QJsonValue(v); }));
    o.insert(QStringLiteral("ExpectTactics"), oneBased(st.ExpectTactics, [](const QString& v) { return QJsonValue(v); }));
    o.insert(QStringLiteral("RecommendOrder"), oneBased(st.RecommendOrder, [](int v) { return QJsonValue(v); }));
    o.insert(QStringLiteral("RecommendProb"), oneBased(st.RecommendProb, [](float v) { return real(v); }));
    o.insert(QStringLiteral("grdFocus"), GridJson(w.focus.grdFocus));
    o.insert(QStringLiteral("grdFocus2"), GridJson(w.focus.grdFocus2));
    o.insert(QStringLiteral("sbStatus"), w.focus.sbStatus);
    QJsonArray panels;
    // Status panels 1..4 are output and panel 0 is not.
    for (int p = 1; p <= 4; ++p)
        panels.append(w.raceCard.sbStatusBar[p]);
    o.insert(QStringLiteral("raceCardPanels"), panels);
    // The user bets panel: the visible lines as "first-second", with the hit mark.
    QJsonArray userBets;
    // Hidden lines are skipped, so a JSON position need not equal the line's index. Captions "1"
    // and "23" give the bet "1-23".
    for (const UserBetLine& line : w.raceCard.userBets) {
        if (!line.lblUserFunaken.Visible)
            continue;
        userBets.append(QJsonObject{{QStringLiteral("bet"), line.lblUserFunaken.Caption + QLatin1Char('-') + line.lblUserFunaken2.Caption},
                                    {QStringLiteral("hit"), line.lblUserHit.Visible}});
    }
    o.insert(QStringLiteral("userBets"), userBets);
    QJsonArray odds;
    // The forecast odds are six rows by first boat h, each shortened by oneBased. Neither row 0
    // nor column 0 is output.
    for (int h = 1; h <= 6; ++h)
        odds.append(oneBased(st.ForecastOdds[h], [](float v) { return real(v); }));
    o.insert(QStringLiteral("ForecastOdds"), odds);
    o.insert(QStringLiteral("figures"), figures);
    return o;
}

namespace {

// The fixed 7-element arrays give six values, frames 1..6.
QJsonArray intArray(const std::array<int, 7>& a) { return oneBased(a, [](int v) { return QJsonValue(v); }); }

// "frames" holds the first Count frames of the bet. "hit" is added only where the hits vector has
// an entry at the same position, so with an empty vector no bet has the key.
QJsonArray betsJson(const BetList& bets, const QVector<bool>& hits)
{
    QJsonArray a;
    for (qsizetype i = 0; i < bets.size(); ++i) {
        const Bet& b = bets[i];
        QJsonArray frames;
        for (int k = 0; k < b.Count; ++k)
            frames.append(b.Frames[size_t(k)]);
        QJsonObject o{{QStringLiteral("frames"), frames}, {QStringLiteral("main"), b.Main}};
        if (i < hits.size())
            o.insert(QStringLiteral("hit"), bool(hits[i]));
        a.append(o);
    }
    return a;
}

} // namespace

QJsonObject FiguresJson(const RaceFigures& f, const UserSisuValues& userValues, const UserSisuBets& userBets)
{
    QJsonObject o;
    o.insert(QStringLiteral("race"), f.RaceNo);
    o.insert(QStringLiteral("ExpectCourse"), intArray(f.ExpectCourse));
    o.insert(QStringLiteral("ExpectWaku"), intArray(f.ExpectWaku));
    o.insert(QStringLiteral("ExpectTactics"), oneBased(f.ExpectTactics, [](const QString& v) { return QJsonValue(v); }));
    o.insert(QStringLiteral("marks"), QJsonObject{{QStringLiteral("Namihei"), intArray(f.Marks.Namihei)},
                                                  {QStringLiteral("Funakichi"), intArray(f.Marks.Funakichi)},
                                                  {QStringLiteral("Yosuke"), intArray(f.Marks.Yosuke)}});
    o.insert(QStringLiteral("RaceStrength"), oneBased(f.RaceStrength, [](float v) { return real(v); }));
    o.insert(QStringLiteral("RaceType"), f.RaceType);
    o.insert(QStringLiteral("RecommendOrder"), intArray(f.RecommendOrder));
    o.insert(QStringLiteral("RecommendProb"), oneBased(f.RecommendProb, [](float v) { return real(v); }));
    o.insert(QStringLiteral("bets"), QJsonObject{{QStringLiteral("Rentan2"), betsJson(f.Bets.Rentan2, f.Hits.Rentan2)},
                                                 {QStringLiteral("Rentan3"), betsJson(f.Bets.Rentan3, f.Hits.Rentan3)},
                                                 {QStringLiteral("Renfuku2"), betsJson(f.Bets.Renfuku2, f.Hits.Renfuku2)},
                                                 {QStringLiteral("Renfuku3"), betsJson(f.Bets.Renfuku3, f.Hits.Renfuku3)}});
    o.insert(QStringLiteral("confidence"), QJsonObject{{QStringLiteral("frame"), f.TopConfidence.Frame},
                                                       {QStringLiteral("percent"), f.TopConfidence.Percent}});
    QJsonArray odds;
    for (int h = 1; h <= 6; ++h)
        odds.append(oneBased(f.ForecastOdds[size_t(h)], [](float v) { return real(v); }));
    o.insert(QStringLiteral("ForecastOdds"), odds);
    // The first three places are output only for a settled race.
    if (f.Settled)
        o.insert(QStringLiteral("places"), QJsonArray{f.Places[1], f.Places[2], f.Places[3]});
    o.insert(QStringLiteral("userIndex"), oneBased(userValues, [](float v) { return real(v); }));
    QJsonArray bets;
    // Empty user bets and index 0 are skipped, so the array is compacted and its positions are not
    // user index numbers.
    for (size_t i = 1; i < userBets.size(); ++i)
        if (!userBets[i].isEmpty())
            bets.append(userBets[i]);
    o.insert(QStringLiteral("userBets"), bets);
    return o;
}
