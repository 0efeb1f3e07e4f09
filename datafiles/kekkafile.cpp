#include "datafiles/kekkafile.h"

#include "common/cp932.h"
#include "common/errors.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/linecursor.h"
#include "common/strutil.h"
#include "platform/fileio.h"

#include <QFileInfo>
#include <QStringView>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kNoTiming = 1.0e6f; // ranks after every printed timing, flying or late ones included

const QString kErrorTitle = QStringLiteral("結果ファイル読み取りエラー");

// IsNumeric and CDbl of a column in one step; plain numbers ("6.78", " 12") are read without
// building a text.
bool ReadNumber(QStringView s, double* value)
{
    if (PlainNumber(s, value))
        return true;
    const QString text = s.toString();
    if (!IsNumeric(text))
        return false;
    *value = CDbl(text);
    return true;
}

// CDbl of a column: error 13 when it is not a number.
double Number(QStringView s)
{
    double value = 0;
    return PlainNumber(s, &value) ? value : CDbl(s.toString());
}

// One character of the line, 0-based; a NUL past its end.
char16_t At(QStringView line, qsizetype i)
{
    return i < line.size() ? line[i].unicode() : u'\0';
}

// The code as written in the block markers: two digits ("5" -> "05"). Absurd numbers such as
// "1e400" are kept as given; they name no block.
QString BlockCode(const QString& code)
{
    if (!IsNumeric(code))
        return code;
    const double value = CDbl(code);
    return std::fabs(value) < 1e9 ? Format(value, QStringLiteral("00")) : code;
}

enum class Bet { None, Tansyo, Fukusyo, Renfuku, Rentan, SanRenfuku, SanRentan, KakuRenfuku };

Bet BetOf(QStringView name)
{
    // The first character decides which name it can be: most lines are no bet line at all.
    if (name.size() < 2)
        return Bet::None;
    switch (name[0].unicode()) {
    case u'単':
        return name == u"単勝" ? Bet::Tansyo : Bet::None;
    case u'複':
        return name == u"複勝" ? Bet::Fukusyo : Bet::None;
    case u'２':
        return name == u"２連複" ? Bet::Renfuku : name == u"２連単" ? Bet::Rentan : Bet::None;
    case u'３':
        return name == u"３連複" ? Bet::SanRenfuku : name == u"３連単" ? Bet::SanRentan : Bet::None;
    case u'拡':
        return name == u"拡連複" ? Bet::KakuRenfuku : Bet::None;
    default:
        return Bet::None;
    }
}

// Yen amount of a payout column; a column that is not a number is error 13.
int Amount(QStringView column)
{
    return CLng(Number(TrimBlanks(column)));
}

int AmountOrZero(QStringView column)
{
    double value = 0;
    return ReadNumber(column, &value) ? CLng(value) : 0;
}

// Popularity rank: everything behind "人気" (at `p`).
int Popularity(QStringView line, qsizetype p)
{
    return CInt(Number(line.mid(p + 2)));
}

// One of the file's own messages, or a silent failure when the caller asked for none.
Failure message(const QString& text, bool blnNoMessage)
{
    if (blnNoMessage)
        return Failure::Silent();
    return {0, text, kErrorTitle};
}

// A payout with its popularity rank, not "不成立": where "人気" is, else -1.
qsizetype ValidPayout(QStringView line)
{
    const qsizetype p = FindText(line, u"人気");
    return p >= 0 && FindText(line, u"不成立") < 0 ? p : -1;
}

// What IsDateLine needs at the least: "ボ" among the last 9 characters or "場" at the end.
bool MaybeDateLine(QStringView line)
{
    if (line.isEmpty())
        return false;
    if (line.back() == QChar(u'場'))
        return true;
    for (qsizetype i = std::max<qsizetype>(0, line.size() - 9); i < line.size(); ++i)
        if (line[i] == QChar(u'ボ'))
            return true;
    return false;
}

// Runs a read of the model: a run-time error or running out of memory clears the model and is
// returned as the failure.
template <class Read>
Status guardedRead(cKekkaFile& file, Read&& read)
{
    try {
        return read();
    } catch (const QvError& e) {
        file.DataClear();
        return Failure{e.number(), e.description(), {}};
    } catch (const std::bad_alloc&) {
        file.DataClear();
        return Failure{ErrOutOfMemory, ErrorDescription(ErrOutOfMemory), {}};
    }
}

} // namespace

void cKekkaFile::DataClear()
{
    kyoteijyoCode_.clear();
    raceNumbers_ = 0;
    raceDate_.clear();
    totalDay_ = 0;
    races_.fill(Race{});
}

Status cKekkaFile::FileLoad(const QString& kyoteijyo_code, const QString& filename, bool blnNoMessage)
{
    DataClear();

    const QFileInfo info(filename);
    if (filename.isEmpty() || !info.isFile())
        return message(QStringLiteral("ファイルが見つかりません。") + QStringLiteral("\r\n") + filename, blnNoMessage);
    return guardedRead(*this, [&] {
        QByteArray bytes;
        if (!ReadFileBytes(filename, &bytes))
            RaiseError(ErrFileAccess);
        return readBlock(bytes, kyoteijyo_code, blnNoMessage);
    });
}

Status cKekkaFile::BytesLoad(const QString& kyoteijyo_code, const QByteArray& bytes, bool blnNoMessage)
{
    DataClear();
    return guardedRead(*this, [&] { return readBlock(bytes, kyoteijyo_code, blnNoMessage); });
}

std::array<bool, 25> cKekkaFile::MarkedStadiums(QByteArrayView bytes)
{
    std::array<bool, 25> marked{};
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* at = begin + std::min<qsizetype>(2, bytes.size()); const char* k = FindBytes(at, end, "KBGN"); at = k + 4) {
        if (k[-2] >= '0' && k[-2] <= '2' && k[-1] >= '0' && k[-1] <= '9') {
            const int code = (k[-2] - '0') * 10 + (k[-1] - '0');
            if (code >= 1 && code <= 24)
                marked[size_t(code)] = true;
        }
    }
    return marked;
}

Status cKekkaFile::readBlock(const QByteArray& bytes, const QString& kyoteijyo_code, bool blnNoMessage)
{
    const QString code = BlockCode(kyoteijyo_code);
    const QByteArray beginMarker = TextToCp932(code + QStringLiteral("KBGN"));
    const QByteArray endMarker = TextToCp932(code + QStringLiteral("KEND"));

    // Only the stadium's own block is decoded; the rest of the day's file is skipped as bytes.
    LineCursor cursor(bytes);
    if (!cursor.skipPastLine(beginMarker))
        return Failure::Silent(); // no results for this stadium yet
    kyoteijyoCode_ = kyoteijyo_code;

    Race* current = nullptr;
    int position = 0;  // result line counter of the current race
    int pairsLeft = 0; // quinella-place pair lines still expected after the 拡連複 line
    QByteArrayView raw;
    QString buffer; // one for every decoded line
    auto isEnd = [&] { return TrimBlanks(raw) == QByteArrayView(endMarker); };
    while (cursor.next(&raw)) {
        if (isEnd())
            break;
        QStringView line = Cp932ToText(raw.data(), raw.size(), &buffer);

        // 1. Payout table header: its first row tells whether the meeting was held.
        if (FindText(line, u"[払戻金]") >= 0) {
            if (!cursor.next(&raw) || isEnd())
                break;
            line = Cp932ToText(raw.data(), raw.size(), &buffer);
            if (line.contains(u"中止") || line.contains(u"中　止"))
                return message(QStringLiteral("開催中止でした。") + QStringLiteral("\r\nCode: ") + kyoteijyo_code
                                   + QLatin1Char('#'),
                               blnNoMessage);
        }

        // 2. Date line.
        if (MaybeDateLine(line) && IsDateLine(line)) {
            const DateLineValues date = ReadDateLine(line);
            if (date.totalDay)
                totalDay_ = *date.totalDay;
            if (!date.raceDate.isEmpty())
                raceDate_ = date.raceDate;
        }

        // 3. Race line: races are numbered by order of appearance.
        if (At(line, 58) == u'波' || At(line, 4) == u'R') {
            if (raceNumbers_ >= kMaxRace)
                return message(QStringLiteral("レース No.がオーバーフローしました。") + QStringLiteral("\r\nRace No: ")
                                   + QString::number(raceNumbers_ + 1),
                               blnNoMessage);
            current = &races_[size_t(raceNumbers_)];
            ++raceNumbers_;
            current->title = TrimBlanks(line).toString();
            position = 0;
            pairsLeft = 0;
        }
        if (!current)
            continue; // nothing before the first race line belongs to a race

        // 4. Heading line with the deciding move.
        if (At(line, 2) == u'着')
            current->finish = FindText(line, u"不成立") >= 0 ? QStringLiteral("レース不成立") : MidView(line, 51, 51).toString();
        // A void race is announced on a line of its own below the result table.
        if (TrimBlanks(line) == u"レース不成立")
            current->finish = QStringLiteral("レース不成立");

        // 5. Payout lines.
        const Bet bet = BetOf(TrimBlanks(MidView(line, 9, 3)));
        if (bet != Bet::None) {
            pairsLeft = 0;
            const qsizetype rank = ValidPayout(line);
            const bool valid = rank >= 0;
            switch (bet) {
            case Bet::Tansyo:
                current->tansyo = AmountOrZero(MidView(line, 24));
                break;
            case Bet::Fukusyo:
                current->fukusyo[0] = AmountOrZero(MidView(line, 24, 7));
                current->fukusyo[1] = AmountOrZero(MidView(line, 40, 7));
                break;
            case Bet::Renfuku:
                current->renfuku = valid ? Amount(MidView(line, 23, 7)) : 0;
                if (valid)
                    current->renfukuOrder = Popularity(line, rank);
                break;
            case Bet::Rentan:
                current->rentan = valid ? Amount(MidView(line, 23, 7)) : 0;
                if (valid)
                    current->rentanOrder = Popularity(line, rank);
                break;
            case Bet::SanRenfuku:
                current->sanrenfuku = valid ? Amount(MidView(line, 22, 8)) : 0;
                if (valid)
                    current->sanrenfukuOrder = Popularity(line, rank);
                break;
            case Bet::SanRentan:
                current->sanrentan = valid ? Amount(MidView(line, 22, 8)) : 0;
                if (valid)
                    current->sanrentanOrder = Popularity(line, rank);
                break;
            case Bet::KakuRenfuku:
                current->kakuRenFuku[0] = valid ? Amount(MidView(line, 23, 7)) : 0;
                if (valid)
                    current->kakuRenFukuOrder[0] = Popularity(line, rank);
                pairsLeft = 2;
                break;
            case Bet::None:
                break;
            }
        } else if (pairsLeft > 0) {
            const size_t index = size_t(3 - pairsLeft);
            --pairsLeft;
            const qsizetype rank = ValidPayout(line);
            const bool valid = rank >= 0;
            current->kakuRenFuku[index] = valid ? Amount(MidView(line, 26, 7)) : 0;
            if (valid)
                current->kakuRenFukuOrder[index] = Popularity(line, rank);
        }

        // 6. Result line of one boat.
        const char16_t frame = At(line, 6);
        if (frame >= u'1' && frame <= u'6' && At(line, 7) == u' ') {
            const int waku = frame - u'0';
            Entry& e = current->entry[size_t(waku - 1)];
            e.order = MidView(line, 3, 2).toString();
            e.sensyuNo = MidView(line, 9, 4).toString();
            double value = 0;
            e.exhibitionRead = ReadNumber(MidView(line, 32, 5), &value);
            e.exhibitionTime = e.exhibitionRead ? float(value) : 0.0f;
            e.course = 0;
            if (ReadNumber(MidView(line, 39, 2), &value) && value > 0) {
                e.course = CInt(value);
                if (e.course < 1 || e.course > kWakuCount)
                    RaiseError(ErrIndexOutOfRange);
                current->courseToWaku[size_t(e.course - 1)] = waku;
            }
            e.startRead = ReadNumber(MidView(line, 44, 5), &value);
            e.startTiming = e.startRead ? float(value) : 0.0f;
            e.raceTime = MidView(line, 53, 7).toString();

            // Finishers come first, winner on top; boats without a placing follow them.
            ++position;
            const bool placed = ReadNumber(e.order, &value);
            if (placed && value == 1.0)
                position = 1;
            else if (!placed && position > kWakuCount)
                position = 1;
            if (position > kWakuCount)
                RaiseError(ErrIndexOutOfRange);
            current->resultToWaku[size_t(position - 1)] = waku;
        }
    }

    rankTimings();
    return {};
}

void cKekkaFile::rankTimings()
{
    for (int r = 0; r < raceNumbers_; ++r) {
        Race& race = races_[size_t(r)];
        for (int kind = 0; kind < 2; ++kind) {
            const bool start = kind == 0;
            std::array<float, kWakuCount> keys{};
            for (int w = 0; w < kWakuCount; ++w) {
                const Entry& e = race.entry[size_t(w)];
                const float time = start ? e.startTiming : e.exhibitionTime;
                float key = float(double(100.0f * time) - e.course / 1000.0);
                if (std::any_of(e.order.cbegin(), e.order.cend(),
                                [](QChar c) { return c == QLatin1Char('F') || c == QLatin1Char('L'); }))
                    key += 100.0f;
                // A boat without the timing (absent, or no time printed) must not look fastest.
                if (!(start ? e.startRead : e.exhibitionRead))
                    key = kNoTiming;
                keys[size_t(w)] = key;
            }
            std::array<float, kWakuCount> sorted = keys;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < kWakuCount; ++i)
                for (int w = 0; w < kWakuCount; ++w)
                    if (keys[size_t(w)] == sorted[size_t(i)]) {
                        Entry& e = race.entry[size_t(w)];
                        (start ? e.startTimingOrder : e.exhibitionTimeOrder) = i + 1;
                    }
        }
    }
}

const cKekkaFile::Race& cKekkaFile::race(int intRaceNo) const
{
    if (intRaceNo < 1 || intRaceNo > kMaxRace)
        RaiseError(ErrIndexOutOfRange);
    return races_[size_t(intRaceNo - 1)];
}

const cKekkaFile::Entry& cKekkaFile::entry(int intRaceNo, int intWakuNo) const
{
    const Race& r = race(intRaceNo);
    if (intWakuNo < 1 || intWakuNo > kWakuCount)
        RaiseError(ErrIndexOutOfRange);
    return r.entry[size_t(intWakuNo - 1)];
}

namespace {

template <size_t N>
int At(const std::array<int, N>& a, int index)
{
    if (index < 0 || index >= int(N))
        RaiseError(ErrIndexOutOfRange);
    return a[size_t(index)];
}

} // namespace

QString cKekkaFile::RaceNoTitle(int intRaceNo) const { return race(intRaceNo).title; }
QString cKekkaFile::Finish(int intRaceNo) const { return race(intRaceNo).finish; }
QString cKekkaFile::Order(int intRaceNo, int intWakuNo) const { return entry(intRaceNo, intWakuNo).order; }
QString cKekkaFile::RaceTime(int intRaceNo, int intWakuNo) const { return entry(intRaceNo, intWakuNo).raceTime; }
QString cKekkaFile::SensyuNo(int intRaceNo, int intWakuNo) const { return entry(intRaceNo, intWakuNo).sensyuNo; }
float cKekkaFile::StartTiming(int intRaceNo, int intWakuNo) const { return entry(intRaceNo, intWakuNo).startTiming; }
float cKekkaFile::ExhibitionTime(int intRaceNo, int intWakuNo) const
{
    return entry(intRaceNo, intWakuNo).exhibitionTime;
}
int cKekkaFile::Course(int intRaceNo, int intWakuNo) const { return entry(intRaceNo, intWakuNo).course; }
int cKekkaFile::StartTimingOrder(int intRaceNo, int intWakuNo) const
{
    return entry(intRaceNo, intWakuNo).startTimingOrder;
}
int cKekkaFile::ExhibitionTimeOrder(int intRaceNo, int intWakuNo) const
{
    return entry(intRaceNo, intWakuNo).exhibitionTimeOrder;
}
int cKekkaFile::CourseToWaku(int intRaceNo, int intCourse) const
{
    return At(race(intRaceNo).courseToWaku, intCourse - 1);
}
int cKekkaFile::ResultToWaku(int intRaceNo, int order_no) const
{
    return At(race(intRaceNo).resultToWaku, order_no - 1);
}

int cKekkaFile::DividendTansyo(int intRaceNo) const { return race(intRaceNo).tansyo; }
int cKekkaFile::DividendFukusyo(int intRaceNo, int index) const { return At(race(intRaceNo).fukusyo, index); }
int cKekkaFile::DividendRensyoTansiki(int intRaceNo) const { return race(intRaceNo).rentan; }
int cKekkaFile::DividendRensyoFukusiki(int intRaceNo) const { return race(intRaceNo).renfuku; }
int cKekkaFile::Dividend3RenTan(int intRaceNo) const { return race(intRaceNo).sanrentan; }
int cKekkaFile::Dividend3Renfuku(int intRaceNo) const { return race(intRaceNo).sanrenfuku; }
int cKekkaFile::DividendKakuRenFuku(int intRaceNo, int index) const { return At(race(intRaceNo).kakuRenFuku, index); }
int cKekkaFile::Dividend2RentanOrder(int intRaceNo) const { return race(intRaceNo).rentanOrder; }
int cKekkaFile::Dividend2RenfukuOrder(int intRaceNo) const { return race(intRaceNo).renfukuOrder; }
int cKekkaFile::Dividend3RentanOrder(int intRaceNo) const { return race(intRaceNo).sanrentanOrder; }
int cKekkaFile::Dividend3RenfukuOrder(int intRaceNo) const { return race(intRaceNo).sanrenfukuOrder; }
int cKekkaFile::DividendKakuRenFukuOrder(int intRaceNo, int intIndex) const
{
    return At(race(intRaceNo).kakuRenFukuOrder, intIndex);
}

QString cKekkaFile::SinnyuStyle(int intRaceNo) const
{
    const Race& r = race(intRaceNo);
    QString style;
    for (int waku : r.courseToWaku) {
        if (waku == 0)
            return {};
        style.append(QChar(char16_t(u'0' + waku)));
    }
    return style;
}
