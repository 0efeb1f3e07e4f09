// Today's odds page readers (every kind) on any bytes, for the race the page itself names.
#include "net/mOdds.h"
#include "net/pagetext.h"
#include "net/webtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    int race = 4;
    QString code = QStringLiteral("24"), date = QStringLiteral("20260725");
    PageRaceIdentity(Utf8ToText(bytes), &race, &code, &date);
    if (race < 1 || race > 12)
        race = 1;
    mOdds odds;
    for (OddsPageKind kind : kOddsPageKinds)
        odds.ReadTodayOddsPage(kind, bytes, code, race, date);
    if (odds.Busy())
        std::abort();
    return 0;
}
