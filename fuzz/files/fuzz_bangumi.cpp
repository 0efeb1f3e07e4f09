// The race program: conversion of the day file into the working copy, the table of racing
// stadiums, and the block of each stadium, read both from the working copy and straight from
// the input. A model that loaded is read back through every getter.
#include "common/errors.h"
#include "datafiles/bangumifile.h"
#include "fuzzsupport.h"
#include "platform/programfolder.h"
#include "platform/ui.h"

namespace {

void ReadBack(const cBangumiFile& b)
{
    for (int r = 1; r <= cBangumiFile::kMaxRaces; ++r) {
        (void)b.RaceTitle(r);
        (void)b.ClosingHour(r);
        (void)b.VoteType(r);
        (void)b.CourseFix(r);
        for (int w = 1; w <= cBangumiFile::kFrames; ++w) {
            (void)b.SensyuNo(r, w);
            (void)b.SensyuName(r, w);
            (void)b.Seiseki(r, w);
            (void)b.Hayami(r, w);
            (void)b.Tokutenritu(r, w);
            (void)b.TokutenrituOrder(r, w);
            (void)b.Tansyoritu(r, w);
            (void)b.MotorFSyoritu(r, w);
            (void)b.BoatFSyoritu(r, w);
        }
    }
    for (int i = 1; i <= b.ParticipationNumbers(); ++i) {
        (void)b.SensyuNoToIndex(b.ParticipationSenyuNo(i));
        (void)b.IndexToSenyuName(i);
        (void)b.IndexToSenyuClass(i);
        (void)b.IndexToSenyuZenkokuSyoritu(i);
        (void)b.IndexToTokutenritu(i);
    }
}

// Loads every stadium the table names from fileName (empty: the working copy).
void LoadStadiums(cBangumiFile& b, const QString& fileName)
{
    KaisaiTable table;
    QString name = fileName;
    if (!b.KaisaiCheck(table, name))
        return;
    for (int c = 1; c <= 24; ++c) {
        if (table[size_t(c)].isEmpty())
            continue;
        name = fileName;
        try {
            if (b.FileLoad(fuzz::StadiumCode(c), name))
                ReadBack(b);
        } catch (const QvError&) {
            // getters report an index outside the loaded model this way
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ProgramFolder folder(fuzz::ScratchDir());
    const QString input = fuzz::WriteInput(QStringLiteral("B240101.TXT"), data, size);
    cBangumiFile b(folder);
    try {
        if (b.FileConv(input))
            LoadStadiums(b, QString());
        b.Clear();
        LoadStadiums(b, input);
    } catch (const QvError&) {
    }
    return 0;
}
