#include "backtest/payouts.h"

#include "common/cp932.h"
#include "common/linecursor.h"
#include "common/strutil.h"

#include <QString>
#include <QStringView>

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
    // Every name starts with one of these: most lines are ruled out by one character.
    if (name.size() < 2)
        return false;
    switch (name[0].unicode()) {
    case u'２':
    case u'３':
        return kindIndex(name) >= 0;
    case u'単':
        return name == u"単勝";
    case u'複':
        return name == u"複勝";
    case u'拡':
        return name == u"拡連複";
    default:
        return false;
    }
}

// The blanks of the line patterns: \s of a pattern without Unicode properties.
bool isPatternBlank(QChar c)
{
    return c == QLatin1Char(' ') || (c.unicode() >= u'\t' && c.unicode() <= u'\r');
}

bool isDigit(QChar c)
{
    return c.unicode() >= u'0' && c.unicode() <= u'9';
}

// The number a token gives with QString::toInt: plain digits are read directly.
int toInt(QStringView token, bool* ok)
{
    if (token.size() >= 1 && token.size() <= 9) {
        int value = 0;
        bool plain = true;
        for (QChar c : token) {
            if (!isDigit(c)) {
                plain = false;
                break;
            }
            value = value * 10 + (c.unicode() - u'0');
        }
        if (plain) {
            *ok = true;
            return value;
        }
    }
    return token.toInt(ok);
}

// The first tokens of a text split at blanks (' ' only, empty pieces skipped), as
// QString::split(' ', Qt::SkipEmptyParts) gives them.
struct Tokens {
    QStringView first, second;
    int count = 0; // up to 2
};

Tokens firstTokens(QStringView text)
{
    Tokens t;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (t.count < 2) {
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
        if (i >= n)
            break;
        const qsizetype from = i;
        while (i < n && text[i] != QLatin1Char(' '))
            ++i;
        (t.count == 0 ? t.first : t.second) = text.sliced(from, i - from);
        ++t.count;
    }
    return t;
}

// "6-1-3" -> frames; false for anything else.
bool parseCombination(QStringView token, std::array<int, 3>& frames)
{
    const qsizetype parts = token.count(QLatin1Char('-')) + 1;
    if (parts < 2 || parts > 3)
        return false;
    frames = {};
    qsizetype from = 0;
    for (qsizetype i = 0; i < parts; ++i) {
        qsizetype dash = token.indexOf(QLatin1Char('-'), from);
        if (dash < 0)
            dash = token.size();
        const QStringView part = token.sliced(from, dash - from);
        from = dash + 1;
        bool ok = false;
        const int f = part.size() == 1 && part[0] >= QLatin1Char('1') && part[0] <= QLatin1Char('6')
                          ? (ok = true, part[0].unicode() - u'0')
                          : part.toInt(&ok);
        if (!ok || f < 1 || f > 6)
            return false;
        frames[size_t(i)] = f;
    }
    return true;
}

// A payout text: combination, yen, "人気", rank.
void addLine(KindPayout& kind, QStringView text)
{
    const Tokens tokens = firstTokens(text);
    std::array<int, 3> frames{};
    if (tokens.count < 2 || !parseCombination(tokens.first, frames))
        return;
    bool ok = false;
    const int yen = toInt(tokens.second, &ok);
    if (!ok)
        return;
    kind.status = KindPayout::Status::Paid;
    kind.Lines.append({frames, yen});
}

// The fixed characters of a finisher line ("  01  3 4321 "): "  " order "  " frame " "
// registration " ", the order a capital or digit and then a digit or blank.
bool isResultLine(QStringView line)
{
    if (line.size() < 13)
        return false;
    const QChar o1 = line[2], o2 = line[3];
    if (line[0] != QLatin1Char(' ') || line[1] != QLatin1Char(' ') || line[4] != QLatin1Char(' ')
        || line[5] != QLatin1Char(' ') || line[6] < QLatin1Char('1') || line[6] > QLatin1Char('6')
        || line[7] != QLatin1Char(' ') || line[12] != QLatin1Char(' '))
        return false;
    if (!isDigit(o1) && !(o1 >= QLatin1Char('A') && o1 <= QLatin1Char('Z')))
        return false;
    if (!isDigit(o2) && o2 != QLatin1Char(' '))
        return false;
    return isDigit(line[8]) && isDigit(line[9]) && isDigit(line[10]) && isDigit(line[11]);
}

// A race number before "R": blanks, one or two digits, "R". `at` is where the digits start.
int raceNumberAt(QStringView line, qsizetype at, qsizetype* afterR)
{
    qsizetype i = at;
    while (i < line.size() && i - at < 3 && isDigit(line[i]))
        ++i;
    const qsizetype digits = i - at;
    if (digits < 1 || digits > 2 || i >= line.size() || line[i] != QLatin1Char('R'))
        return -1;
    *afterR = i + 1;
    const int r = line[at].unicode() - u'0';
    return digits == 1 ? r : r * 10 + (line[at + 1].unicode() - u'0');
}

// A payout table row "   1R  1-6-2 ...": blanks, the race, "R", blanks, the rest of the row.
bool tableRow(QStringView line, int* race, QStringView* rest)
{
    qsizetype i = 0;
    while (i < line.size() && isPatternBlank(line[i]))
        ++i;
    qsizetype j = 0;
    if (i == 0 || (*race = raceNumberAt(line, i, &j)) < 0)
        return false;
    const qsizetype blanks = j;
    while (j < line.size() && isPatternBlank(line[j]))
        ++j;
    if (j == blanks)
        return false;
    *rest = line.sliced(j);
    return true;
}

// A race line "   1R       予選 ...": optional blanks, the race, "R" and a blank.
bool raceLine(QStringView line, int* race)
{
    qsizetype i = 0;
    while (i < line.size() && isPatternBlank(line[i]))
        ++i;
    qsizetype j = 0;
    if ((*race = raceNumberAt(line, i, &j)) < 0)
        return false;
    return j < line.size() && isPatternBlank(line[j]);
}

bool startsWithBlanks(QStringView line, int count)
{
    if (line.size() < count)
        return false;
    for (int i = 0; i < count; ++i)
        if (line[i] != QLatin1Char(' '))
            return false;
    return true;
}

// Reads the block's lines one after the other.
class BlockReader {
public:
    explicit BlockReader(StadiumPayouts& out) : out_(out) {}
    void read(QStringView line);

private:
    StadiumPayouts& out_;
    bool inTable_ = false;
    RacePayout* race_ = nullptr;
    KindPayout* last_ = nullptr;
};

void BlockReader::read(QStringView line)
{
    if (FindText(line, u"[払戻金]") >= 0) {
        inTable_ = true;
        return;
    }
    // Trimmed only where needed: most lines never are.
    QStringView trimmed;
    bool haveTrimmed = false;
    auto trim = [&] {
        if (!haveTrimmed) {
            trimmed = line.trimmed();
            haveTrimmed = true;
        }
        return trimmed;
    };
    // Where the first "R" is decides between a race line and a table row before any pattern
    // is tried: most lines are neither.
    const qsizetype firstR = line.indexOf(QLatin1Char('R'));
    if (inTable_) {
        // The payout table lists every race; its rows are indented far beyond a race line.
        int r = 0;
        QStringView rest;
        if (firstR > 6 && tableRow(line, &r, &rest)) {
            if (r >= 1 && r <= 12 && (FindText(rest, u"中止") >= 0 || FindText(rest, u"中　止") >= 0))
                out_.Races[size_t(r)].Cancelled = true;
            return;
        }
        if (trim().isEmpty())
            return;
        inTable_ = false;
    }
    int r = 0;
    if (firstR >= 0 && firstR <= 5 && raceLine(line, &r)) {
        race_ = r >= 1 && r <= 12 ? &out_.Races[size_t(r)] : nullptr;
        if (race_)
            race_->Present = true;
        last_ = nullptr;
        return;
    }
    if (!race_)
        return;
    if ((line.size() >= 6 && trim() == u"レース不成立")
        || (line.size() > 2 && line[2] == QChar(u'着') && FindText(line, u"不成立") >= 0)) {
        race_->Void = true;
        return;
    }
    if (isResultLine(line)) {
        const QChar c = line[2];
        if (c == QLatin1Char('F') || c == QLatin1Char('L') || c == QLatin1Char('K'))
            race_->Refunded[size_t(line[6].unicode() - u'0')] = true;
        return;
    }
    const QStringView name = line.size() > 8 ? line.sliced(8, std::min<qsizetype>(3, line.size() - 8)).trimmed()
                                             : QStringView();
    if (isPayoutName(name)) {
        const int k = kindIndex(name);
        last_ = nullptr;
        if (k < 0)
            return;
        KindPayout& kind = race_->Kinds[size_t(k)];
        const QStringView rest = line.size() > 11 ? line.sliced(11) : QStringView();
        const qsizetype special = FindText(rest, u"特払い");
        if (FindText(rest, u"不成立") >= 0) {
            kind.status = KindPayout::Status::Void;
        } else if (special >= 0) {
            kind.status = KindPayout::Status::Special;
            const Tokens t = firstTokens(rest.sliced(special + 3));
            kind.SpecialYen = t.count == 0 ? 0 : t.first.toInt();
        } else {
            addLine(kind, rest);
            last_ = &kind;
        }
        return;
    }
    // A dead heat lists a second combination on a line of its own under the first.
    if (last_ && startsWithBlanks(line, 8) && !trim().isEmpty())
        addLine(*last_, trim());
    else
        last_ = nullptr;
}

} // namespace

StadiumPayouts ReadStadiumPayouts(const QByteArray& bytes, int code)
{
    StadiumPayouts out;
    const QByteArray head = QStringLiteral("%1KBGN").arg(code, 2, 10, QLatin1Char('0')).toLatin1();
    const QByteArray tail = QStringLiteral("%1KEND").arg(code, 2, 10, QLatin1Char('0')).toLatin1();
    const char* data = bytes.constData();
    const char* headAt = FindBytes(data, data + bytes.size(), head);
    if (!headAt)
        return out;
    const qsizetype begin = headAt - data;
    const char* tailAt = FindBytes(headAt, data + bytes.size(), tail);
    const qsizetype end = tailAt ? tailAt - data : bytes.size();
    out.Found = true;
    const QString text = Cp932ToText(data + begin, end - begin);

    // Lines end at LF; a CR before it is dropped.
    BlockReader reader(out);
    const QStringView all(text);
    for (qsizetype from = 0;;) {
        const qsizetype lf = all.indexOf(QLatin1Char('\n'), from);
        QStringView line = lf < 0 ? all.sliced(from) : all.sliced(from, lf - from);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        reader.read(line);
        if (lf < 0)
            break;
        from = lf + 1;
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
