// The racer file in both record layouts: every record, then a list of registration numbers
// taken from the file itself, read back through the per-racer figures and statistics.
#include "common/errors.h"
#include "datafiles/sensyufile.h"
#include "fuzzsupport.h"
#include "platform/ui.h"

#include <algorithm>

namespace {

void ReadBack(const cSensyuFile& s, const QString& no)
{
    (void)s.NameKanji(no);
    (void)s.NameKana(no);
    (void)s.Birthplace(no);
    (void)s.Class(no);
    (void)s.Birth(no);
    (void)s.ClassOld3(no);
    (void)s.Syoritu(no);
    (void)s.StratHatujyun(no);
    (void)s.InSisu(no);
    (void)s.FTimes(no);
    (void)s.LTimes(no);
    (void)s.Rentairitu3(no);
    for (int c = 1; c <= 6; ++c) {
        (void)s.CourseRentairitu3(no, c);
        (void)s.CourseStartHatujyun(no, c);
        (void)s.Nyuchakuritu(no, c);
    }
    (void)s.Nyuchakuritu(no, 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString input = fuzz::WriteInput(QStringLiteral("SENSYU.QVL"), data, size);
    for (int rev = 0; rev <= 1; ++rev) {
        cSensyuFile s;
        QStringList numbers;
        try {
            if (s.FileLoadAll(input, rev)) {
                (void)s.GetSensyuFileVersion();
                for (int i = 1; i <= s.SensyuCount() && i <= 64; ++i) {
                    numbers.append(s.SensyuNo(i));
                    ReadBack(s, s.SensyuNo(i));
                }
            }
        } catch (const QvError&) {
        }
        // A list in another order, with a repeat and a number that is not in the file.
        std::reverse(numbers.begin(), numbers.end());
        if (!numbers.isEmpty())
            numbers.append(numbers.front());
        numbers.append(QStringLiteral("0000"));
        cSensyuFile listed;
        try {
            if (listed.FileLoad(input, numbers, rev)) {
                for (int i = 1; i <= listed.SensyuCount(); ++i)
                    ReadBack(listed, listed.SensyuNo(i));
            }
        } catch (const QvError&) {
        }
    }
    return 0;
}
