// Today's result page reader on any bytes, for the race the page itself names.
#include "net/mOdds.h"
#include "net/pagetext.h"
#include "net/webtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Uses the race the page names, or else race 1 at stadium "04". After a successful read, it checks
// the flash fields of that race.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    int race = 1;
    QString code = QStringLiteral("04"), date = QStringLiteral("20260302");
    PageRaceIdentity(Utf8ToText(bytes), &race, &code, &date);
    // A named race outside 1..12 becomes 1, so the Odds index below is one of the twelve races.
    if (race < 1 || race > 12)
        race = 1;
    mOdds odds;
    if (odds.ReadRaceResultPage(bytes, code, race, date)) {
        const OddsRec& r = odds.Odds[size_t(race)];
        // Both flash places must be boats 1 to 6, and the dividend must not be negative.
        if (r.FlashFirst < 1 || r.FlashFirst > 6 || r.FlashSecond < 1 || r.FlashSecond > 6 || r.FlashDividend < 0)
            std::abort();
    }
    return 0;
}
