/*
 * Fills the two record windows for one race from the program, the meeting records and the racer
 * file. RecordDisp gives each frame three rows (order, start timing, entry course) and each
 * earlier day two columns, one per race. It finds a racer's records by matching the racer number
 * among the meeting's participants. RecordByCourseDisp writes one grid per frame with the racer's
 * figures for each entry course 1-6. Both load their window on first use and repaint once at the
 * end.
 */
#include "display/recorddisp.h"

#include "common/format.h"
#include "display/mdiResultState.h"
#include "engine/engine.h"

void RecordDisp(const Engine& e, mdiRecordState& w, int raceNo)
{
    if (!w.Loaded())
        w.Load();
    cGrid& g = w.grdRecord;
    const cBangumiFile& b = e.Bangumi;
    g.RefreshFlg(false);
    // Every cell but the row titles starts empty, so a race shown before leaves nothing behind.
    for (int r = 1; r < mdiRecordState::kRows; ++r) {
        g.CellValue(r, 0, QString());
        for (int c = 2; c < mdiRecordState::kCols; ++c)
            g.CellValue(r, c, QString());
    }
    for (int f = 1; f <= 6; ++f) {
        // Frame f owns rows 3f-2 to 3f, e.g. frame 1 owns rows 1-3 and frame 6 owns rows 16-18.
        const int top = 3 * f - 2;
        g.CellBackColor(top, 0, mdiResultState::FrameBackColor(f));
        g.CellForeColor(top, 0, mdiResultState::FrameForeColor(f));
        g.CellValue(top, 0, b.SensyuName(raceNo, f));
        g.CellValue(top, 1, QStringLiteral("着順"));
        g.CellValue(top + 1, 1, QStringLiteral("ST"));
        g.CellValue(top + 2, 1, QStringLiteral("進入"));
    }
    const QString st = QStringLiteral("0.00");
    // At most TotalDay()-1 days are shown. The cap at kCols/2-1 keeps day c's two columns, 2c and
    // 2c+1, below kCols.
    const int days = std::min(b.TotalDay() - 1, mdiRecordState::kCols / 2 - 1);
    for (int c = 1; c <= days; ++c) {
        for (int f = 1; f <= 6; ++f) {
            const QString no = b.SensyuNo(raceNo, f);
            int found = 0;
            // found is the participant index whose record for day c carries this racer's number.
            // It stays 0 when none does, and then the frame's cells for that day stay empty.
            for (int i = 1; i <= b.ParticipationNumbers() && !found; ++i)
                if (e.Meeting.MeetingRecords(i, c).SensyuNo == no)
                    found = i;
            if (!found)
                continue;
            const MeetingRecord rec = e.Meeting.MeetingRecords(found, c);
            // A day without a first race leaves the frame's cells empty. The second race is
            // written only when it has an order.
            if (rec.Order1.isEmpty())
                continue;
            const int top = 3 * f - 2;
            g.CellValue(top, 2 * c, rec.Order1);
            g.CellValue(top + 1, 2 * c, Format(rec.StartTiming1, st));
            g.CellValue(top + 2, 2 * c, QString::number(rec.Course1));
            if (!rec.Order2.isEmpty()) {
                g.CellValue(top, 2 * c + 1, rec.Order2);
                g.CellValue(top + 1, 2 * c + 1, Format(rec.StartTiming2, st));
                g.CellValue(top + 2, 2 * c + 1, QString::number(rec.Course2));
            }
            // Column 0 shows the meeting averages. They are rewritten with the same values for
            // every day that has a record, and stay empty when no day has one.
            const MeetingAverage avg = e.Meeting.MeetingAverages(found);
            g.CellValue(top + 1, 0, Format(avg.StartTiming, st));
            g.CellValue(top + 2, 0, Format(avg.Course, QStringLiteral("0.0")));
        }
    }
    g.Refresh(true);
}

void RecordByCourseDisp(const Engine& e, mdiRecordByCourseState& w, int raceNo)
{
    if (!w.Loaded())
        w.Load();
    const cSensyuFile& s = e.Sensyu;
    const QString rate = QStringLiteral("0.00");
    for (int f = 1; f <= 6; ++f) {
        // Grid f-1 belongs to frame f. Row 0 holds the name, rows 1-8 hold the figures, and column
        // c is entry course c.
        cGrid& g = w.grdCourse[size_t(f - 1)];
        g.RefreshFlg(false);
        const QString no = e.Bangumi.SensyuNo(raceNo, f);
        g.CellValue(0, 0, e.Bangumi.SensyuName(raceNo, f));
        for (int c = 1; c <= 6; ++c) {
            g.CellValue(1, c, Format(s.CourseStartTiming(no, c), rate));
            g.CellValue(2, c, Format(s.CourseStartHatujyun(no, c), QStringLiteral("0.0")));
            g.CellValue(3, c, QString::number(s.CourseSyussoTimes(no, c)));
            g.CellValue(4, c, Format(s.CourseFSyoritu(no, c), rate));
            g.CellValue(5, c, Format(s.CourseRentairitu3(no, c), rate));
            g.CellValue(6, c, QString::number(s.Course1FinishTimes(no, c)));
            g.CellValue(7, c, QString::number(s.Course2FinishTimes(no, c)));
            g.CellValue(8, c, QString::number(s.Course3FinishTimes(no, c)));
        }
        g.Refresh(true);
    }
}
