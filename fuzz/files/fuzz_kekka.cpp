// The results file: the block of every stadium, read back race by race.
#include "common/errors.h"
#include "datafiles/kekkafile.h"
#include "fuzzsupport.h"
#include "platform/ui.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzz::WriteInput(QStringLiteral("KEKKA.QVL"), data, size);
    // Only stadiums whose start marker is in the input: the others read nothing.
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    cKekkaFile k;
    for (int c = 1; c <= 24; ++c) {
        const QString code = fuzz::StadiumCode(c);
        if (!bytes.contains(code.toLatin1() + "KBGN"))
            continue;
        try {
            if (!k.FileLoad(code, input, true))
                continue;
            for (int r = 1; r <= k.RaceNumbers() && r <= cKekkaFile::kMaxRace; ++r) {
                (void)k.Finish(r);
                (void)k.SinnyuStyle(r);
                (void)k.Dividend3RenTan(r);
                for (int w = 1; w <= cKekkaFile::kWakuCount; ++w) {
                    (void)k.Order(r, w);
                    (void)k.StartTimingOrder(r, w);
                    (void)k.ExhibitionTimeOrder(r, w);
                    (void)k.CourseToWaku(r, w);
                    (void)k.ResultToWaku(r, w);
                }
            }
        } catch (const QvError&) {
            // the documented channel for a broken block; the model keeps what was read
        }
    }
    return 0;
}
