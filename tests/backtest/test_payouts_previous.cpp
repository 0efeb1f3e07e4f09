// The payouts reader against a copy of the plain reader it replaced: the same payouts, refunds,
// void and cancelled races for every real results file and for thousands of damaged blocks.
#include "backtest/payouts.h"
#include "common/cp932.h"
#include "support/resultsfiles.h"
#include "support/testsupport.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <random>

namespace previous {

// The reader as it was, kept here only to compare against.
namespace {

// Only these four kinds have a slot in Kinds; every other name, including 単勝, gives -1.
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
    // Seven names count as payout lines; the three without a slot are read and then skipped.
    return kindIndex(name) >= 0 || name == u"単勝" || name == u"複勝" || name == u"拡連複";
}

// "6-1-3" -> frames; false for anything else.
bool parseCombination(const QString& token, std::array<int, 3>& frames)
{
    // Only two or three frames from 1 to 6 are accepted; frames is cleared first, so "6-1" leaves
    // {6, 1, 0}.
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
    // The status becomes Paid only when both the combination and the amount parse; a malformed
    // line leaves the kind unchanged. Example: {"1-2", "1230", "人気", "3"} adds {1, 2, 0} = 1230.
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
    // A quick check of the fixed columns of a finisher line: two blanks, the place, two blanks, a
    // frame from 1 to 6, a blank, four digits and a blank at index 12. Most lines fail here before
    // any regular expression runs.
    return line.size() >= 13 && line.at(0) == QLatin1Char(' ') && line.at(1) == QLatin1Char(' ')
        && line.at(4) == QLatin1Char(' ') && line.at(5) == QLatin1Char(' ') && line.at(6) >= QLatin1Char('1')
        && line.at(6) <= QLatin1Char('6') && line.at(7) == QLatin1Char(' ') && line.at(12) == QLatin1Char(' ');
}

} // namespace

StadiumPayouts ReadStadiumPayouts(const QByteArray& bytes, int code)
{
    StadiumPayouts out;
    // Code 5 gives the markers "05KBGN" and "05KEND".
    const QByteArray head = QStringLiteral("%1KBGN").arg(code, 2, 10, QLatin1Char('0')).toLatin1();
    const QByteArray tail = QStringLiteral("%1KEND").arg(code, 2, 10, QLatin1Char('0')).toLatin1();
    const qsizetype begin = bytes.indexOf(head);
    if (begin < 0)
        return out;
    // The end marker is searched from the block start on; without one, the block runs to the end
    // of the bytes.
    qsizetype end = bytes.indexOf(tail, begin);
    if (end < 0)
        end = bytes.size();
    // Found is set as soon as the start marker is seen, even if no race is read afterwards.
    out.Found = true;
    const QString text = Cp932ToText(bytes.constData() + begin, end - begin);
    const QStringList lines = text.split(QLatin1Char('\n'));

    // The static patterns are compiled once and shared by every call.
    static const QRegularExpression tableRow(QStringLiteral("^\\s+(\\d{1,2})R\\s+(.*)$"));
    static const QRegularExpression raceLine(QStringLiteral("^\\s*(\\d{1,2})R\\s"));
    static const QRegularExpression resultLine(QStringLiteral("^  ([0-9A-Z][0-9 ])  ([1-6]) \\d{4} "));
    // inTable, race and last carry state from line to line: the table mode, the race being filled
    // and the kind a dead-heat line would extend.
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
        // Inside the table, a row with 中止 marks its race cancelled, and blank lines keep the table
        // open; any other line ends it and is then read as an ordinary line.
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
        // A race line has its first R within the first six columns; a number outside 1–12 clears
        // race, so lines are ignored until the next valid race line.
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
        // A race is void when the trimmed line reads レース不成立, or when its third character is 着 and
        // the line contains 不成立.
        if (trimmed == u"レース不成立" || (line.mid(2, 1) == u"着" && line.contains(u"不成立"))) {
            race->Void = true;
            continue;
        }
        const auto res = maybeResultLine(line) ? resultLine.match(line) : QRegularExpressionMatch();
        if (res.hasMatch()) {
            // A place of F, L or K refunds that finisher's frame, found in the second capture.
            const QChar c = res.captured(1).at(0);
            if (c == QLatin1Char('F') || c == QLatin1Char('L') || c == QLatin1Char('K'))
                race->Refunded[size_t(res.captured(2).toInt())] = true;
            continue;
        }
        // The kind name sits in columns 8–10.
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
                // The special amount is the first token after 特払い, or 0 when nothing follows.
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

} // namespace previous

namespace {

// Each stadium's result is flattened into text lines, so a mismatch can be reported as the first
// line that differs.
QStringList Dump(const StadiumPayouts& p)
{
    QStringList out{p.Found ? QStringLiteral("found") : QStringLiteral("none")};
    for (size_t r = 0; r < p.Races.size(); ++r) {
        const RacePayout& race = p.Races[r];
        QString line = QStringLiteral("%1R %2 %3 %4 refunded").arg(r).arg(race.Present).arg(race.Cancelled).arg(race.Void);
        for (bool refunded : race.Refunded)
            line += QLatin1Char(refunded ? '1' : '0');
        out << line;
        for (const KindPayout& kind : race.Kinds) {
            QString k = QStringLiteral("  %1 special %2:").arg(int(kind.status)).arg(kind.SpecialYen);
            for (const KindPayout::Line& l : kind.Lines)
                k += QStringLiteral(" %1-%2-%3=%4").arg(l.Frames[0]).arg(l.Frames[1]).arg(l.Frames[2]).arg(l.Yen);
            out << k;
        }
    }
    return out;
}

std::string Difference(const QByteArray& bytes, int code)
{
    const QStringList now = Dump(ReadStadiumPayouts(bytes, code));
    const QStringList before = Dump(previous::ReadStadiumPayouts(bytes, code));
    for (qsizetype i = 0; i < std::max(now.size(), before.size()); ++i) {
        const QString a = i < now.size() ? now.at(i) : QStringLiteral("<none>");
        const QString b = i < before.size() ? before.at(i) : QStringLiteral("<none>");
        if (a != b)
            return QStringLiteral("line %1: now [%2], before [%3]").arg(i).arg(a, b).toStdString();
    }
    return {};
}

TEST(PayoutsPreviousTest, EveryRealFileReadsAsBefore)
{
    const QVector<NamedBytes> files = RealResultsFiles();
    ASSERT_GE(files.size(), 21); // ten files, their archives and the demo copy at least
    // Codes run from -1 to 25 and then jump by 75 to 100, so codes outside the stadium range are
    // compared too.
    for (const NamedBytes& file : files)
        for (int code = -1; code <= 100; code += code < 25 ? 1 : 75)
            EXPECT_EQ(Difference(file.bytes, code), "") << file.name.toStdString() << " code " << code;
}

TEST(PayoutsPreviousTest, DamagedBlocksReadAsBefore)
{
    const QVector<NamedBytes> blocks = RealResultsBlocks();
    ASSERT_GT(blocks.size(), 100);
    // A fixed seed makes the damaged copies the same on every run.
    std::mt19937 random(20241026);
    int failures = 0;
    // The loop stops after three mismatches to keep the output short.
    for (int i = 0; i < 8000 && failures < 3; ++i) {
        const NamedBytes& block = blocks.at(qsizetype(random() % quint32(blocks.size())));
        const QByteArray damaged = DamagedCopy(block.bytes, random);
        // Each block's name holds its stadium code.
        const std::string difference = Difference(damaged, block.name.toInt());
        if (!difference.empty()) {
            ++failures;
            // Each failure prints the damaged block decoded, so the case can be rebuilt.
            ADD_FAILURE() << "case " << i << " code " << block.name.toStdString() << ": " << difference << "\n"
                          << Cp932ToText(damaged).toStdString();
        }
    }
}

} // namespace
