/*
 * Turns a back-test summary and its races into four text tables (forecasters, entry, bets, races),
 * each with a header, rows of strings and one numeric flag per column, and writes any table as
 * CSV. BacktestTables walks the summary's groups in their stored order. Each group gives one row
 * per forecaster, one entry row and one row per bet list that had bets or refunds. It then adds
 * one row per race, with one cell per bet list. TableCsv quotes fields only where needed, ends
 * each line with CRLF and encodes the text as CP932.
 */
#include "backtest/tables.h"

#include "common/cp932.h"
#include "common/kyotei.h"

// Empty text when `whole` is zero or less, so an empty group shows a blank cell rather than 0.0;
// Percent(3, 8) gives "37.5".
QString Percent(int64_t part, int64_t whole)
{
    return whole > 0 ? QString::number(double(part) * 100.0 / double(whole), 'f', 1) : QString();
}

namespace {

QString num(int64_t v)
{
    return QString::number(v);
}

QString fixed1(double v)
{
    return QString::number(v, 'f', 1);
}

// Hits, bets and payout of one list in one race; 1 hit of 6 bets paying 1230 yen gives "1/6/1230".
QString outcomeText(const ListOutcome& o)
{
    return QStringLiteral("%1/%2/%3").arg(o.Hits).arg(o.Bets).arg(o.Payout);
}

} // namespace

QVector<BacktestTable> BacktestTables(const BacktestSummary& s, const QVector<RaceOutcome>& races)
{
    QVector<BacktestTable> out;

    // The last braces hold one numeric flag per header column, in column order, so adding a column
    // needs a flag as well.
    BacktestTable fc{QStringLiteral("forecasters"), QStringLiteral("予想家"),
                     {QStringLiteral("区分"), QStringLiteral("値"), QStringLiteral("予想家"), QStringLiteral("レース数"),
                      QStringLiteral("◎1着"), QStringLiteral("◎1着率"), QStringLiteral("◎2着内率"), QStringLiteral("◎3着内率")},
                     {}, {false, false, false, true, true, true, true, true}};
    BacktestTable en{QStringLiteral("entry"), QStringLiteral("進入予想"),
                     {QStringLiteral("区分"), QStringLiteral("値"), QStringLiteral("レース数"), QStringLiteral("的中艇率"),
                      QStringLiteral("全艇的中率")},
                     {}, {false, false, true, true, true}};
    BacktestTable bt{QStringLiteral("bets"), QStringLiteral("買い目"),
                     {QStringLiteral("区分"), QStringLiteral("値"), QStringLiteral("買い目"), QStringLiteral("レース数"),
                      QStringLiteral("購入数"), QStringLiteral("的中数"), QStringLiteral("的中率"), QStringLiteral("購入額"),
                      QStringLiteral("払戻額"), QStringLiteral("回収率"), QStringLiteral("回収率下限"), QStringLiteral("回収率上限"),
                      QStringLiteral("最大ドローダウン"), QStringLiteral("最長連敗"), QStringLiteral("返還"), QStringLiteral("特払い")},
                     {}, {false, false, false, true, true, true, true, true, true, true, true, true, true, true, true, true}};
    for (const GroupSummary& g : s.Groups) {
        for (int f = 0; f < kForecasters; ++f) {
            const ForecasterRates& r = g.Forecasters[size_t(f)];
            fc.Rows.append({g.Dimension, g.Key, ForecasterName(f), num(r.Races), num(r.Win), Percent(r.Win, r.Races),
                            Percent(r.TopTwo, r.Races), Percent(r.TopThree, r.Races)});
        }
        en.Rows.append({g.Dimension, g.Key, num(g.Entry.Races), Percent(g.Entry.BoatsRight, g.Entry.Boats),
                        Percent(g.Entry.RacesAllRight, g.Entry.Races)});
        for (int l = 0; l < kBetLists; ++l) {
            const ListSummary& b = g.Lists[size_t(l)];
            // A list with only refunds still gets a row, with 0 bets and a return rate of 0.0.
            if (b.Bets == 0 && b.Refunds == 0)
                continue;
            bt.Rows.append({g.Dimension, g.Key, BetListName(l), num(b.Races), num(b.Bets), num(b.Hits),
                            Percent(b.Hits, b.Bets), num(b.Stake), num(b.Payout), fixed1(b.ReturnRate()), fixed1(b.Low),
                            fixed1(b.High), num(b.MaxDrawdown), num(b.LongestLosingRun), num(b.Refunds), num(b.Specials)});
        }
    }

    BacktestTable rc{QStringLiteral("races"), QStringLiteral("レース"),
                     {QStringLiteral("日付"), QStringLiteral("場"), QStringLiteral("R"), QStringLiteral("グレード"),
                      QStringLiteral("レース型"), QStringLiteral("信頼度"), QStringLiteral("着順"), QStringLiteral("波平◎"),
                      QStringLiteral("舟吉◎"), QStringLiteral("洋助◎"), QStringLiteral("進入的中"), QStringLiteral("状態")},
                     {}, {false, false, true, false, false, true, false, true, true, true, true, false}};
    // The per-list columns follow the twelve fixed ones, in the same list order as the cells
    // appended to each row below.
    for (int l = 0; l < kBetLists; ++l) {
        rc.Header << BetListName(l) + QStringLiteral("(的中/購入/払戻)");
        rc.Numeric << false;
    }
    for (const RaceOutcome& r : races) {
        // A race both cancelled and void shows as cancelled.
        QString state = r.Cancelled ? QStringLiteral("中止") : r.Void ? QStringLiteral("不成立") : QString();
        // Places 1..3 are printed as they are, so an unplaced position shows as 0 ("1-3-0"); a
        // forecaster without ◎ also shows 0.
        QStringList row{r.Date.toString(QStringLiteral("yyyy/MM/dd")), KyoteijyoName(r.Stadium), num(r.RaceNo), r.Grade,
                        r.RaceType, r.Confidence ? num(r.Confidence) : QString(),
                        QStringLiteral("%1-%2-%3").arg(r.Places[1]).arg(r.Places[2]).arg(r.Places[3]),
                        num(r.Honmei[0]), num(r.Honmei[1]), num(r.Honmei[2]),
                        r.EntryKnown ? num(r.EntryBoats) : QString(), state};
        for (int l = 0; l < kBetLists; ++l)
            row << outcomeText(r.Lists[size_t(l)]);
        rc.Rows.append(row);
    }
    out << fc << en << bt << rc;
    return out;
}

QByteArray TableCsv(const BacktestTable& table)
{
    auto field = [](const QString& f) {
        // Only a comma or a double quote makes a field quoted; inner quotes are doubled, so a"b
        // becomes "a""b".
        if (!f.contains(QLatin1Char(',')) && !f.contains(QLatin1Char('"')))
            return f;
        QString q = f;
        q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + q + QLatin1Char('"');
    };
    QString text;
    auto line = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << field(f);
        text += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    line(table.Header);
    for (const QStringList& r : table.Rows)
        line(r);
    // The whole CSV text is converted to CP932 in one step, after every line is built.
    return TextToCp932(text);
}
