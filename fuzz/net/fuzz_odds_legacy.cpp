// The old odds page reader on any EUC-JP bytes.
#include "net/mOdds.h"
#include "net/webtext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = EucToText(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    mOdds odds;
    odds.ReadOddsPage(text, QStringLiteral("24"), 4, QStringLiteral("20260725"));
    if (odds.Busy())
        std::abort(); // the busy flag must be cleared on every way out
    return 0;
}
