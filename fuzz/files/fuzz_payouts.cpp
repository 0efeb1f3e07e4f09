// The payouts of a results file as the back-test reads them: every stadium whose start marker
// is in the input, each race settled for one bet of every kind.
#include "backtest/payouts.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (int code = 1; code <= 24; ++code) {
        if (!bytes.contains(QStringLiteral("%1KBGN").arg(code, 2, 10, QLatin1Char('0')).toLatin1()))
            continue;
        const StadiumPayouts pay = ReadStadiumPayouts(bytes, code);
        for (const RacePayout& race : pay.Races)
            for (int kind = 0; kind < kBetKinds; ++kind) {
                const bool three = BetKind(kind) == BetKind::Rentan3 || BetKind(kind) == BetKind::Renfuku3;
                const bool ordered = BetKind(kind) == BetKind::Rentan2 || BetKind(kind) == BetKind::Rentan3;
                (void)SettleBet({1, 2, 3}, three ? 3 : 2, ordered, BetKind(kind), race);
            }
    }
    return 0;
}
