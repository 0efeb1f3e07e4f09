#include "backtest/payouts.h"

#include "common/cp932.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace {

int kindIndex(QStringView name)
{
    if (name == u"２連単") return int(BetKind::Rentan2);
    if (name == u"３連単") return int(BetKind::Rentan3);
    if (name == u"２連複") return int(BetKind::Renfuku2);
    if (name == u"３連複") return int(BetKind::Renfuku3);
    return -1;
}

bool isPayoutName(QStringView name)
{
    return kindIndex(name) >= 0 || name == u"単勝" || name == u"複勝" || name == u"拡連複";
}

// "6-1-3" -> frames; false for anything else.
bool parseCombination(const QString& token, std::array<int, 3>& frames)
{
    const QStringList parts = token.split(QLatin1Char('-'));
    if (parts.size() < 2 || parts.size() > 3)
        return false;
    frames = {};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const int f = parts.at(i).toInt(&ok);
        if (!ok || f < 1 || f > 6)
            return false;
        frames[size_t(i)] = f;
    }
    return true;
}

void addLine(KindPayout& kind, const QStringList& tokens)
{
    // tokens: combination, yen, "人気", rank
    std::array<int, 3> frames{};
    if (tokens.size() < 2 || !parseCombination(tokens.at(0), frames))
        return;
    bool ok = false;
    const int yen = tokens.at(1).toInt(&ok);
    if (!ok)
        return;
    kind.status = KindPayout::Status::Paid;
    kind.Lines.append({frames, yen});
}

// The fixed characters of a finisher line ("  01  3 4321 ..."), checked before its pattern.
bool maybeResultLine(const QString& line)
{
    return line.size() >= 13 && line.at(0) == QLatin1Char(' ') && line.at(1) == QLatin1Char(' ')
        && line.at(4) == QLatin1Char(' ') && line.at(5) == QLatin1Char(' ') && line.at(6) >= QLatin1Char('1')
        && line.at(6) <= QLatin1Char('6') && line.at(7) == QLatin1Char(' ') && line.at(12) == QLatin1Char(' ');
}

} // namespace

StadiumPayouts ReadStadiumPayouts(const QByteArray& bytes, int code)
{
    StadiumPayouts out;
    const QByteArray head = QStringLiteral("%1KBGN").arg(code, 2, 10, QLatin1Char('0')).toLatin1();
    const QByteArray tail = QStringLiteral("%1KEND").arg(code, 2, 10, QLatin1Char('0')).toLatin1();
    const qsizetype begin = bytes.indexOf(head);
    if (begin < 0)
        return out;
    qsizetype end = bytes.indexOf(tail, begin);
    if (end < 0)
        end = bytes.size();
    out.Found = true;
    const QString text = Cp932ToText(bytes.constData() + begin, end - begin);
    const QStringList lines = text.split(QLatin1Char('\n'));

    static const QRegularExpression tableRow(QStringLiteral("^\\s+(\\d{1,2})R\\s+(.*)$"));
    static const QRegularExpression raceLine(QStringLiteral("^\\s*(\\d{1,2})R\\s"));
    static const QRegularExpression resultLine(QStringLiteral("^  ([0-9A-Z][0-9 ])  ([1-6]) \\d{4} "));
    bool inTable = false;
    RacePayout* race = nullptr;
    KindPayout* last = nullptr;
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.contains(u"[払戻金]")) {
            inTable = true;
            continue;
        }
        const QString trimmed = line.trimmed();
        // Where the first "R" is decides between a race line and a table row before any pattern
        // is tried: most lines are neither.
        const qsizetype firstR = line.indexOf(QLatin1Char('R'));
        if (inTable) {
            // The payout table lists every race; its rows are indented far beyond a race line.
            const auto m = firstR > 6 ? tableRow.match(line) : QRegularExpressionMatch();
            if (m.hasMatch()) {
                const int r = m.captured(1).toInt();
                if (r >= 1 && r <= 12 && (m.captured(2).contains(u"中止") || m.captured(2).contains(u"中　止")))
                    out.Races[size_t(r)].Cancelled = true;
                continue;
            }
            if (trimmed.isEmpty())
                continue;
            inTable = false;
        }
        const auto rm = firstR >= 0 && firstR <= 5 ? raceLine.match(line) : QRegularExpressionMatch();
        if (rm.hasMatch()) {
            const int r = rm.captured(1).toInt();
            race = r >= 1 && r <= 12 ? &out.Races[size_t(r)] : nullptr;
            if (race)
                race->Present = true;
            last = nullptr;
            continue;
        }
        if (!race)
            continue;
        if (trimmed == u"レース不成立" || (line.mid(2, 1) == u"着" && line.contains(u"不成立"))) {
            race->Void = true;
            continue;
        }
        const auto res = maybeResultLine(line) ? resultLine.match(line) : QRegularExpressionMatch();
        if (res.hasMatch()) {
            const QChar c = res.captured(1).at(0);
            if (c == QLatin1Char('F') || c == QLatin1Char('L') || c == QLatin1Char('K'))
                race->Refunded[size_t(res.captured(2).toInt())] = true;
            continue;
        }
        const QString name = line.mid(8, 3).trimmed();
        if (isPayoutName(name)) {
            const int k = kindIndex(name);
            last = nullptr;
            if (k < 0)
                continue;
            KindPayout& kind = race->Kinds[size_t(k)];
            const QString rest = line.mid(11);
            if (rest.contains(u"不成立")) {
                kind.status = KindPayout::Status::Void;
            } else if (rest.contains(u"特払い")) {
                kind.status = KindPayout::Status::Special;
                const QStringList t = rest.mid(rest.indexOf(u"特払い") + 3).split(QLatin1Char(' '), Qt::SkipEmptyParts);
                kind.SpecialYen = t.isEmpty() ? 0 : t.first().toInt();
            } else {
                addLine(kind, rest.split(QLatin1Char(' '), Qt::SkipEmptyParts));
                last = &kind;
            }
            continue;
        }
        // A dead heat lists a second combination on a line of its own under the first.
        if (last && line.startsWith(QStringLiteral("        ")) && !trimmed.isEmpty())
            addLine(*last, trimmed.split(QLatin1Char(' '), Qt::SkipEmptyParts));
        else
            last = nullptr;
    }
    return out;
}

Settlement SettleBet(const std::array<int, 3>& frames, int count, bool ordered, BetKind kind, const RacePayout& race)
{
    using O = Settlement::Outcome;
    if (!race.Present || race.Cancelled || race.Void)
        return {O::Refund, 0};
    for (int i = 0; i < count; ++i)
        if (frames[size_t(i)] >= 1 && frames[size_t(i)] <= 6 && race.Refunded[size_t(frames[size_t(i)])])
            return {O::Refund, 0};
    const KindPayout& k = race.Kinds[size_t(kind)];
    switch (k.status) {
    case KindPayout::Status::Void:
        return {O::Refund, 0};
    case KindPayout::Status::Special:
        return {O::Special, k.SpecialYen};
    case KindPayout::Status::Missing:
        return {O::Lost, 0};
    case KindPayout::Status::Paid:
        break;
    }
    for (const KindPayout::Line& line : k.Lines) {
        bool hit;
        if (ordered) {
            hit = std::equal(frames.begin(), frames.begin() + count, line.Frames.begin());
        } else {
            // Either order: the same frames, counted (at most three of them).
            hit = true;
            for (int i = 0; i < count && hit; ++i) {
                hit = std::count(frames.begin(), frames.begin() + count, frames[size_t(i)])
                      == std::count(line.Frames.begin(), line.Frames.begin() + count, frames[size_t(i)]);
            }
        }
        if (hit)
            return {O::Hit, line.Yen};
    }
    return {O::Lost, 0};
}
