#pragma once
// Odds of the races of the selected stadium and the flash result of a finished race. Two
// sources fill the same records: the old single odds page of the data site (EUC-JP, read by
// fixed markers) and today's odds pages of the race-information site (one page per bet type,
// read with an HTML parser). An odds cell that was never set holds empty text.
#include <QByteArray>
#include <QString>
#include <array>

template <typename T>
using Boats = std::array<T, 7>; // index 1..6
using OddsTable2 = Boats<Boats<QString>>;
using OddsTable3 = Boats<Boats<Boats<QString>>>;

struct OddsRec {
    OddsTable2 Exacta;   // [first][second]
    OddsTable2 Quinella; // [a][b] = [b][a]
    OddsTable3 Trifecta; // [first][second][third]
    OddsTable3 Trio;     // the same value under all six orders
    OddsTable2 Wide;     // [a][b] = [b][a], a range "1.2 - 1.5"
    Boats<QString> Win;   // 単勝
    Boats<QString> Place; // 複勝, a range
    QString OddsKyoteijyoCode;
    QString UpdateDate; // yyyymmdd
    QString AsOfText;   // when the odds were taken, as the page says it
    bool FlashKnown = false;
    int FlashFirst = 0;
    int FlashSecond = 0;
    qint32 FlashDividend = 0;

    void ClearOdds(); // every table; the flash result stays
};

// Today's pages of one race, one per bet-type tab.
enum class OddsPageKind { Trifecta, Trio, ExactaQuinella, Wide, WinPlace };
inline constexpr OddsPageKind kOddsPageKinds[] = {OddsPageKind::Trifecta, OddsPageKind::Trio,
                                                  OddsPageKind::ExactaQuinella, OddsPageKind::Wide,
                                                  OddsPageKind::WinPlace};
QString OddsPageName(OddsPageKind kind); // "odds3t", "odds3f", "odds2tf", "oddsk", "oddstf"

class mOdds {
public:
    // Records of races 1..12 (index 0 unused).
    std::array<OddsRec, 13> Odds;

    // The old page: page text (decoded), stadium code, race 1..12 and the race program's date
    // (yyyymmdd). True when odds were read.
    bool ReadOddsPage(const QString& page, const QString& code, int r, const QString& raceDate);

    // One of today's pages (bytes as fetched) for stadium `code`, race r, date yyyymmdd: empties
    // the tables the page carries and fills them. True when the page was of this race and day
    // and its odds were read ("データがありません。" and foreign pages give false and empty tables).
    bool ReadTodayOddsPage(OddsPageKind kind, const QByteArray& html, const QString& code, int r,
                           const QString& raceDate);

    // Today's result page: fills the flash result (first exacta line) when the page shows one.
    // True when it did.
    bool ReadRaceResultPage(const QByteArray& html, const QString& code, int r, const QString& raceDate);

    bool Busy() const { return busy_; }

private:
    void ReadFlashResult(const QString& page, int r);
    void ReadThreeBoatOdds(QString& page, int r);
    void ReadTwoBoatOdds(QString& page, int r);
    void ReadWideOdds(QString& page, int r);
    void readPairs(QString& page, const QString& marker, OddsTable2& table, bool bothOrders, bool wide);

    bool busy_ = false;
};

// The status text of a flash result: "速報：１－２  配当： 1,280円"; empty when none is known.
QString FlashResultText(const OddsRec& rec);
