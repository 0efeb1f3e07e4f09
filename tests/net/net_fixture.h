#pragma once
// A race program model for the page readers: a block of one stadium and day whose race `raceNo`
// has the given racers, loaded from a temporary program folder.
#include "datafiles/bangumi_fixture.h"

namespace net_fixture {

using namespace bangumi_fixture;

// Race lines 1..races; race `raceNo` gets `racers` (frames 1..6), the others made-up numbers.
inline QStringList ProgramBlock(const QString& code, const QString& wideDate, int races, int raceNo,
                                const QStringList& racers)
{
    QStringList body;
    for (int r = 1; r <= races; ++r) {
        body << RaceLine(r);
        if (r == raceNo) {
            for (int w = 1; w <= 6; ++w) {
                EntryFields e;
                e.frame = w;
                e.no = racers.value(w - 1, QStringLiteral("4000"));
                body << e.line();
            }
        } else {
            body << SixEntries(4000 + r * 10);
        }
    }
    return QStringList{QStringLiteral("STARTB")} + Block(code, body, QStringLiteral("テスト記念競走"),
                                                        QStringLiteral("          ＧⅢテスト記念競走　　　"),
                                                        QStringLiteral("　３"), wideDate)
        + QStringList{QStringLiteral("FINALB")};
}

// Stadium 24, 25 July 2026, race 4 as on the real before-race page of that race.
inline QStringList Omura20260725()
{
    return ProgramBlock(QStringLiteral("24"), QStringLiteral("２０２６年　７月２５日"), 12, 4,
                        {QStringLiteral("4803"), QStringLiteral("4053"), QStringLiteral("4679"),
                         QStringLiteral("4684"), QStringLiteral("5333"), QStringLiteral("5111")});
}

class ProgramTest : public BangumiTest {
protected:
    void loadProgram(const QStringList& lines, const QString& code)
    {
        writeWorking(lines);
        ASSERT_TRUE(load(code));
    }
};

inline QByteArray RealPage(const QString& relative)
{
    return ReadAll(RealData(QStringLiteral("html/") + relative));
}

} // namespace net_fixture
