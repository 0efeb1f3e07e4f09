// The results reader against a copy of the plain line-by-line reader it replaced: the same
// model, status and messages for every real results file and for thousands of damaged blocks.
#include "common/cp932.h"
#include "common/errors.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/linecursor.h"
#include "common/strutil.h"
#include "datafiles/kekkafile.h"
#include "platform/fileio.h"
#include "support/resultsfiles.h"
#include "support/testsupport.h"

#include <QFileInfo>
#include <QStringView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

namespace previous {

// The reader as it was, kept here only to compare against.
class PreviousKekkaFile {
public:
    static constexpr int kMaxRace = 12;
    static constexpr int kWakuCount = 6;

    // Loads the block of one stadium from a results file ("KEKKA.QVL"). The code may lack its
    // leading zero ("5" finds 05KBGN).
    // A failure with the message titled "結果ファイル読み取りエラー", or silent when
    // blnNoMessage: the file is missing, the meeting was cancelled, or the block holds more
    // than 12 races (the 12 read stay). A silent failure: the file has no block for the
    // stadium (no results yet).
    // Any other failure (an unreadable file, a popularity rank that is not a number, a result
    // line past position 6, ...) is the run-time error: its number, its description as the
    // text and no title. Nothing of a block that failed that way stays in the model.
    Status FileLoad(const QString& kyoteijyo_code, const QString& filename, bool blnNoMessage = false);
    // FileLoad of a file already read into memory: the same result for the same bytes.
    Status BytesLoad(const QString& kyoteijyo_code, const QByteArray& bytes, bool blnNoMessage = false);
    void DataClear();

    QString KyoteijyoCode() const { return kyoteijyoCode_; }
    int RaceNumbers() const { return raceNumbers_; }
    QString RaceDate() const { return raceDate_; }
    int TotalDay() const { return totalDay_; }

    // Per race and frame. Races 1-12, frames, courses and positions 1-6, payout indices from 0;
    // an index outside its range raises QvError 9.
    QString RaceNoTitle(int intRaceNo) const;
    QString Finish(int intRaceNo) const;
    QString Order(int intRaceNo, int intWakuNo) const;
    QString RaceTime(int intRaceNo, int intWakuNo) const;
    QString SensyuNo(int intRaceNo, int intWakuNo) const;
    float StartTiming(int intRaceNo, int intWakuNo) const;
    float ExhibitionTime(int intRaceNo, int intWakuNo) const;
    int Course(int intRaceNo, int intWakuNo) const;
    int StartTimingOrder(int intRaceNo, int intWakuNo) const;
    int ExhibitionTimeOrder(int intRaceNo, int intWakuNo) const;
    int CourseToWaku(int intRaceNo, int intCourse) const;
    int ResultToWaku(int intRaceNo, int order_no) const;

    int DividendTansyo(int intRaceNo) const;
    int DividendFukusyo(int intRaceNo, int index) const; // index 0-1
    int DividendRensyoTansiki(int intRaceNo) const;
    int DividendRensyoFukusiki(int intRaceNo) const;
    int Dividend3RenTan(int intRaceNo) const;
    int Dividend3Renfuku(int intRaceNo) const;
    int DividendKakuRenFuku(int intRaceNo, int index) const; // index 0-2
    int Dividend2RentanOrder(int intRaceNo) const;
    int Dividend2RenfukuOrder(int intRaceNo) const;
    int Dividend3RentanOrder(int intRaceNo) const;
    int Dividend3RenfukuOrder(int intRaceNo) const;
    int DividendKakuRenFukuOrder(int intRaceNo, int intIndex) const; // index 0-2

    // Frames that took courses 1 to 6 as six digits ("123465"); empty when a course was not taken.
    QString SinnyuStyle(int intRaceNo) const;

private:
    struct Entry {
        QString order, sensyuNo, raceTime;
        float exhibitionTime = 0.0f;
        float startTiming = 0.0f;
        bool exhibitionRead = false; // the column held a number
        bool startRead = false;
        int course = 0;
        int startTimingOrder = 0;
        int exhibitionTimeOrder = 0;
    };
    struct Race {
        QString title, finish;
        std::array<Entry, kWakuCount> entry;
        std::array<int, kWakuCount> courseToWaku{};
        std::array<int, kWakuCount> resultToWaku{};
        int tansyo = 0, rentan = 0, renfuku = 0, sanrentan = 0, sanrenfuku = 0;
        std::array<int, 2> fukusyo{};
        std::array<int, 3> kakuRenFuku{};
        int rentanOrder = 0, renfukuOrder = 0, sanrentanOrder = 0, sanrenfukuOrder = 0;
        std::array<int, 3> kakuRenFukuOrder{};
    };

    const Race& race(int intRaceNo) const;
    const Entry& entry(int intRaceNo, int intWakuNo) const;
    Status readBlock(const QByteArray& bytes, const QString& kyoteijyo_code, bool blnNoMessage);
    void rankTimings();

    QString kyoteijyoCode_;
    int raceNumbers_ = 0;
    QString raceDate_;
    int totalDay_ = 0;
    std::array<Race, kMaxRace> races_;
};

namespace {

constexpr float kNoTiming = 1.0e6f; // ranks after every printed timing, flying or late ones included

const QString kErrorTitle = QStringLiteral("結果ファイル読み取りエラー");

bool Numeric(QStringView s)
{
    return IsNumeric(s.toString());
}

double Number(QStringView s)
{
    return CDbl(s.toString());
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
    if (name == u"単勝") return Bet::Tansyo;
    if (name == u"複勝") return Bet::Fukusyo;
    if (name == u"２連複") return Bet::Renfuku;
    if (name == u"２連単") return Bet::Rentan;
    if (name == u"３連複") return Bet::SanRenfuku;
    if (name == u"３連単") return Bet::SanRentan;
    if (name == u"拡連複") return Bet::KakuRenfuku;
    return Bet::None;
}

// Yen amount of a payout column; a column that is not a number is error 13.
int Amount(QStringView column)
{
    return CLng(Number(TrimBlanks(column)));
}

int AmountOrZero(QStringView column)
{
    return Numeric(column) ? CLng(Number(column)) : 0;
}

// Popularity rank: everything behind "人気".
int Popularity(QStringView line)
{
    const qsizetype p = line.indexOf(u"人気");
    return CInt(Number(line.mid(p + 2)));
}

// One of the file's own messages, or a silent failure when the caller asked for none.
Failure message(const QString& text, bool blnNoMessage)
{
    if (blnNoMessage)
        return Failure::Silent();
    return {0, text, kErrorTitle};
}

bool PayoutValid(QStringView line)
{
    return line.contains(u"人気") && !line.contains(u"不成立");
}

// Runs a read of the model: a run-time error or running out of memory clears the model and is
// returned as the failure.
template <class Read>
Status guardedRead(PreviousKekkaFile& file, Read&& read)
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

void PreviousKekkaFile::DataClear()
{
    kyoteijyoCode_.clear();
    raceNumbers_ = 0;
    raceDate_.clear();
    totalDay_ = 0;
    races_.fill(Race{});
}

Status PreviousKekkaFile::FileLoad(const QString& kyoteijyo_code, const QString& filename, bool blnNoMessage)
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

Status PreviousKekkaFile::BytesLoad(const QString& kyoteijyo_code, const QByteArray& bytes, bool blnNoMessage)
{
    DataClear();
    return guardedRead(*this, [&] { return readBlock(bytes, kyoteijyo_code, blnNoMessage); });
}

Status PreviousKekkaFile::readBlock(const QByteArray& bytes, const QString& kyoteijyo_code, bool blnNoMessage)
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
    auto isEnd = [&] { return TrimBlanks(raw) == QByteArrayView(endMarker); };
    while (cursor.next(&raw)) {
        if (isEnd())
            break;
        QString text = Cp932ToText(raw.data(), raw.size());

        // 1. Payout table header: its first row tells whether the meeting was held.
        if (text.contains(u"[払戻金]")) {
            if (!cursor.next(&raw) || isEnd())
                break;
            text = Cp932ToText(raw.data(), raw.size());
            if (text.contains(u"中止") || text.contains(u"中　止"))
                return message(QStringLiteral("開催中止でした。") + QStringLiteral("\r\nCode: ") + kyoteijyo_code
                                   + QLatin1Char('#'),
                               blnNoMessage);
        }
        const QStringView line(text);

        // 2. Date line.
        if (IsDateLine(line)) {
            const DateLineValues date = ReadDateLine(line);
            if (date.totalDay)
                totalDay_ = *date.totalDay;
            if (!date.raceDate.isEmpty())
                raceDate_ = date.raceDate;
        }

        // 3. Race line: races are numbered by order of appearance.
        if (MidView(line, 59, 1) == u"波" || MidView(line, 5, 1) == u"R") {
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
        if (MidView(line, 3, 1) == u"着")
            current->finish = line.contains(u"不成立") ? QStringLiteral("レース不成立") : MidView(line, 51, 51).toString();
        // A void race is announced on a line of its own below the result table.
        if (TrimBlanks(line) == u"レース不成立")
            current->finish = QStringLiteral("レース不成立");

        // 5. Payout lines.
        const Bet bet = BetOf(TrimBlanks(MidView(line, 9, 3)));
        if (bet != Bet::None) {
            pairsLeft = 0;
            const bool valid = PayoutValid(line);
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
                    current->renfukuOrder = Popularity(line);
                break;
            case Bet::Rentan:
                current->rentan = valid ? Amount(MidView(line, 23, 7)) : 0;
                if (valid)
                    current->rentanOrder = Popularity(line);
                break;
            case Bet::SanRenfuku:
                current->sanrenfuku = valid ? Amount(MidView(line, 22, 8)) : 0;
                if (valid)
                    current->sanrenfukuOrder = Popularity(line);
                break;
            case Bet::SanRentan:
                current->sanrentan = valid ? Amount(MidView(line, 22, 8)) : 0;
                if (valid)
                    current->sanrentanOrder = Popularity(line);
                break;
            case Bet::KakuRenfuku:
                current->kakuRenFuku[0] = valid ? Amount(MidView(line, 23, 7)) : 0;
                if (valid)
                    current->kakuRenFukuOrder[0] = Popularity(line);
                pairsLeft = 2;
                break;
            case Bet::None:
                break;
            }
        } else if (pairsLeft > 0) {
            const size_t index = size_t(3 - pairsLeft);
            --pairsLeft;
            const bool valid = PayoutValid(line);
            current->kakuRenFuku[index] = valid ? Amount(MidView(line, 26, 7)) : 0;
            if (valid)
                current->kakuRenFukuOrder[index] = Popularity(line);
        }

        // 6. Result line of one boat.
        const QStringView frameText = MidView(line, 7, 1);
        if (frameText.size() == 1 && frameText.at(0) >= QLatin1Char('1') && frameText.at(0) <= QLatin1Char('6')
            && MidView(line, 8, 1) == u" ") {
            const int waku = frameText.at(0).unicode() - '0';
            Entry& e = current->entry[size_t(waku - 1)];
            e.order = MidView(line, 3, 2).toString();
            e.sensyuNo = MidView(line, 9, 4).toString();
            const QStringView exhibition = MidView(line, 32, 5);
            e.exhibitionRead = Numeric(exhibition);
            e.exhibitionTime = e.exhibitionRead ? float(Number(exhibition)) : 0.0f;
            const QStringView course = MidView(line, 39, 2);
            e.course = 0;
            if (Numeric(course) && Number(course) > 0) {
                e.course = CInt(Number(course));
                if (e.course < 1 || e.course > kWakuCount)
                    RaiseError(ErrIndexOutOfRange);
                current->courseToWaku[size_t(e.course - 1)] = waku;
            }
            const QStringView start = MidView(line, 44, 5);
            e.startRead = Numeric(start);
            e.startTiming = e.startRead ? float(Number(start)) : 0.0f;
            e.raceTime = MidView(line, 53, 7).toString();

            // Finishers come first, winner on top; boats without a placing follow them.
            ++position;
            const bool placed = IsNumeric(e.order);
            if (placed && CDbl(e.order) == 1.0)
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

void PreviousKekkaFile::rankTimings()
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
                if (e.order.contains(QLatin1Char('F')) || e.order.contains(QLatin1Char('L')))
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

const PreviousKekkaFile::Race& PreviousKekkaFile::race(int intRaceNo) const
{
    if (intRaceNo < 1 || intRaceNo > kMaxRace)
        RaiseError(ErrIndexOutOfRange);
    return races_[size_t(intRaceNo - 1)];
}

const PreviousKekkaFile::Entry& PreviousKekkaFile::entry(int intRaceNo, int intWakuNo) const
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

QString PreviousKekkaFile::RaceNoTitle(int intRaceNo) const { return race(intRaceNo).title; }
QString PreviousKekkaFile::Finish(int intRaceNo) const { return race(intRaceNo).finish; }
QString PreviousKekkaFile::Order(int intRaceNo, int intWakuNo) const { return entry(intRaceNo, intWakuNo).order; }
QString PreviousKekkaFile::RaceTime(int intRaceNo, int intWakuNo) const { return entry(intRaceNo, intWakuNo).raceTime; }
QString PreviousKekkaFile::SensyuNo(int intRaceNo, int intWakuNo) const { return entry(intRaceNo, intWakuNo).sensyuNo; }
float PreviousKekkaFile::StartTiming(int intRaceNo, int intWakuNo) const { return entry(intRaceNo, intWakuNo).startTiming; }
float PreviousKekkaFile::ExhibitionTime(int intRaceNo, int intWakuNo) const
{
    return entry(intRaceNo, intWakuNo).exhibitionTime;
}
int PreviousKekkaFile::Course(int intRaceNo, int intWakuNo) const { return entry(intRaceNo, intWakuNo).course; }
int PreviousKekkaFile::StartTimingOrder(int intRaceNo, int intWakuNo) const
{
    return entry(intRaceNo, intWakuNo).startTimingOrder;
}
int PreviousKekkaFile::ExhibitionTimeOrder(int intRaceNo, int intWakuNo) const
{
    return entry(intRaceNo, intWakuNo).exhibitionTimeOrder;
}
int PreviousKekkaFile::CourseToWaku(int intRaceNo, int intCourse) const
{
    return At(race(intRaceNo).courseToWaku, intCourse - 1);
}
int PreviousKekkaFile::ResultToWaku(int intRaceNo, int order_no) const
{
    return At(race(intRaceNo).resultToWaku, order_no - 1);
}

int PreviousKekkaFile::DividendTansyo(int intRaceNo) const { return race(intRaceNo).tansyo; }
int PreviousKekkaFile::DividendFukusyo(int intRaceNo, int index) const { return At(race(intRaceNo).fukusyo, index); }
int PreviousKekkaFile::DividendRensyoTansiki(int intRaceNo) const { return race(intRaceNo).rentan; }
int PreviousKekkaFile::DividendRensyoFukusiki(int intRaceNo) const { return race(intRaceNo).renfuku; }
int PreviousKekkaFile::Dividend3RenTan(int intRaceNo) const { return race(intRaceNo).sanrentan; }
int PreviousKekkaFile::Dividend3Renfuku(int intRaceNo) const { return race(intRaceNo).sanrenfuku; }
int PreviousKekkaFile::DividendKakuRenFuku(int intRaceNo, int index) const { return At(race(intRaceNo).kakuRenFuku, index); }
int PreviousKekkaFile::Dividend2RentanOrder(int intRaceNo) const { return race(intRaceNo).rentanOrder; }
int PreviousKekkaFile::Dividend2RenfukuOrder(int intRaceNo) const { return race(intRaceNo).renfukuOrder; }
int PreviousKekkaFile::Dividend3RentanOrder(int intRaceNo) const { return race(intRaceNo).sanrentanOrder; }
int PreviousKekkaFile::Dividend3RenfukuOrder(int intRaceNo) const { return race(intRaceNo).sanrenfukuOrder; }
int PreviousKekkaFile::DividendKakuRenFukuOrder(int intRaceNo, int intIndex) const
{
    return At(race(intRaceNo).kakuRenFukuOrder, intIndex);
}

QString PreviousKekkaFile::SinnyuStyle(int intRaceNo) const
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

} // namespace previous

namespace {

QString Bits(float value)
{
    quint32 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return QString::number(bits, 16);
}

// The status and every accessor of every race and frame, one text a line; timings as their
// bits, so that a number read a hair differently shows.
template <class Reader>
QStringList Dump(const Status& status, const Reader& k)
{
    QStringList out;
    out << (status.ok() ? QStringLiteral("ok")
                        : QStringLiteral("failed %1 [%2] [%3]")
                              .arg(status.failure().number)
                              .arg(status.failure().text, status.failure().title));
    out << k.KyoteijyoCode() << k.RaceDate() << QString::number(k.TotalDay()) << QString::number(k.RaceNumbers());
    for (int r = 1; r <= cKekkaFile::kMaxRace; ++r) {
        out << k.RaceNoTitle(r) << k.Finish(r) << k.SinnyuStyle(r);
        QStringList money;
        for (int v : {k.DividendTansyo(r), k.DividendFukusyo(r, 0), k.DividendFukusyo(r, 1), k.DividendRensyoTansiki(r),
                      k.DividendRensyoFukusiki(r), k.Dividend3RenTan(r), k.Dividend3Renfuku(r),
                      k.DividendKakuRenFuku(r, 0), k.DividendKakuRenFuku(r, 1), k.DividendKakuRenFuku(r, 2),
                      k.Dividend2RentanOrder(r), k.Dividend2RenfukuOrder(r), k.Dividend3RentanOrder(r),
                      k.Dividend3RenfukuOrder(r), k.DividendKakuRenFukuOrder(r, 0), k.DividendKakuRenFukuOrder(r, 1),
                      k.DividendKakuRenFukuOrder(r, 2)})
            money << QString::number(v);
        out << money.join(QLatin1Char(' '));
        for (int w = 1; w <= cKekkaFile::kWakuCount; ++w)
            out << QStringList{k.Order(r, w), k.RaceTime(r, w), k.SensyuNo(r, w), Bits(k.StartTiming(r, w)),
                               Bits(k.ExhibitionTime(r, w)), QString::number(k.Course(r, w)),
                               QString::number(k.StartTimingOrder(r, w)),
                               QString::number(k.ExhibitionTimeOrder(r, w)), QString::number(k.CourseToWaku(r, w)),
                               QString::number(k.ResultToWaku(r, w))}
                       .join(QLatin1Char('|'));
    }
    return out;
}

// Empty when both dumps agree, else the first line that differs.
std::string Difference(const QStringList& now, const QStringList& before)
{
    for (qsizetype i = 0; i < std::max(now.size(), before.size()); ++i) {
        const QString a = i < now.size() ? now.at(i) : QStringLiteral("<none>");
        const QString b = i < before.size() ? before.at(i) : QStringLiteral("<none>");
        if (a != b)
            return QStringLiteral("line %1: now [%2], before [%3]").arg(i).arg(a, b).toStdString();
    }
    return {};
}

// Loads one block with both readers, each reusing its model as the back-test does.
std::string Compare(cKekkaFile& now, previous::PreviousKekkaFile& before, const QString& code,
                    const QByteArray& bytes, bool silent)
{
    const Status a = now.BytesLoad(code, bytes, silent);
    const Status b = before.BytesLoad(code, bytes, silent);
    return Difference(Dump(a, now), Dump(b, before));
}

TEST(KekkaPreviousTest, EveryRealFileReadsAsBefore)
{
    const QVector<NamedBytes> files = RealResultsFiles();
    ASSERT_GE(files.size(), 21); // ten files, their archives and the demo copy at least
    QStringList codes{QString(), QStringLiteral("x"), QStringLiteral("1e400"), QStringLiteral("5"), QStringLiteral("+7")};
    for (int c = 1; c <= 24; ++c) {
        codes << QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
        if (c < 10)
            codes << QString::number(c); // without its leading zero
    }
    cKekkaFile now;
    previous::PreviousKekkaFile before;
    int loaded = 0;
    for (const NamedBytes& file : files)
        for (const QString& code : codes)
            for (bool silent : {false, true}) {
                const std::string difference = Compare(now, before, code, file.bytes, silent);
                EXPECT_EQ(difference, "") << file.name.toStdString() << " code " << code.toStdString();
                loaded += now.RaceNumbers() > 0;
            }
    EXPECT_GT(loaded, 400);
}

TEST(KekkaPreviousTest, DamagedBlocksReadAsBefore)
{
    const QVector<NamedBytes> blocks = RealResultsBlocks();
    ASSERT_GT(blocks.size(), 100);
    std::mt19937 random(20240103);
    cKekkaFile now;
    previous::PreviousKekkaFile before;
    int failures = 0, errors = 0;
    for (int i = 0; i < 3000 && failures < 3; ++i) {
        const NamedBytes& block = blocks.at(qsizetype(random() % quint32(blocks.size())));
        const QByteArray damaged = DamagedCopy(block.bytes, random);
        const QString code = random() % 8 == 0 ? QString::number(block.name.toInt()) : block.name;
        const bool silent = random() % 2 == 0;
        const std::string difference = Compare(now, before, code, damaged, silent);
        if (!difference.empty()) {
            ++failures;
            ADD_FAILURE() << "case " << i << " code " << code.toStdString() << ": " << difference << "\n"
                          << Cp932ToText(damaged).toStdString();
        }
        errors += now.RaceNumbers() == 0;
    }
    EXPECT_GT(errors, 30); // the damage reaches the error paths too
}

} // namespace
