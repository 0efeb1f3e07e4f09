// The comments readers on any bytes: today's pit report page for the race the page itself names,
// and the old mobile page by its markers. Comments come all six or none.
#include "net/racercomments.h"
#include "net/webtext.h"

#include <QRegularExpression>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    int race = 12;
    QString code = QStringLiteral("05"), date = QStringLiteral("20260918");
    static const QRegularExpression tab(QStringLiteral("racelist\\?rno=(\\d{1,2})&(?:amp;)?jcd=(\\d{2})&(?:amp;)?hd=(\\d{8})"));
    const QRegularExpressionMatch m = tab.match(Utf8ToText(bytes));
    if (m.hasMatch()) {
        race = m.captured(1).toInt();
        code = m.captured(2);
        date = m.captured(3);
    }
    const RacerComments today = ReadPitReport(bytes, code, race, date);
    const RacerComments old = ReadMobileComments(MobilePageText(bytes), QStringLiteral("www_boatrace_jp"));
    for (const RacerComments* c : {&today, &old}) {
        if (!c->comment[0].isEmpty())
            std::abort();
        if (!c->published)
            for (const QString& text : c->comment)
                if (!text.isEmpty())
                    std::abort();
    }
    return 0;
}
