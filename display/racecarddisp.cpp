/*
 * Fills the race card window's grids and start diagram from the engine's program, racer file,
 * exhibition records and marks. Each display function except MarkDisp runs its work through
 * runDisplay. runDisplay catches QvError and standard exceptions, shows whatever was filled so far
 * and then reports the error with ShowEngineError. Grid writes happen with RefreshFlg(false) and
 * end in a single Refresh. RaceDateOf, RaceTitleColor, MarkText and RaceCardClickRaceNo read only
 * their arguments.
 */
#include "display/racecarddisp.h"

#include "common/errors.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/strutil.h"
#include "engine/engine.h"
#include "engine/mMermaid2.h"
#include "engine/marks.h"
#include "engine/racecard.h"

#include <QStringList>
#include <QTime>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <exception>

namespace {

const QString kSensyuDataDispTitle = QStringLiteral("SensyuDataDispErr");
const QString kCourseDataDispTitle = QStringLiteral("CourseDataDisp");

// Runs one display operation: any run-time error ends it with a warning box. `shown` runs
// first, so that what was filled (a grid, the diagram) is on screen behind the box.
template <class Shown, class Body>
void runDisplay(Engine& e, const QString& title, Shown shown, Body body)
{
    QString description;
    try {
        body();
        // On success `shown` is skipped: the body has already done its own Refresh.
        return;
    } catch (const QvError& err) {
        description = err.description();
    } catch (const std::exception&) {
        // Any other standard exception is reported with the description of error 0.
        description = ErrorDescription(0);
    }
    shown();
    ShowEngineError(e, description, title);
}

auto refreshOf(cGrid& g)
{
    // The lambda holds a reference to the grid, which lives in the window state beyond the call.
    return [&g] { g.Refresh(true); };
}

void checkRaceNo(int raceNo)
{
    // This raises ErrIndexOutOfRange for a race outside 1..12, which ends ExhibitionDisp through
    // runDisplay before any cell is written.
    if (raceNo < 1 || raceNo > 12)
        RaiseError(ErrIndexOutOfRange);
}

// "17:41:00" as "17:41"; a text that is not a time stays as it is.
QString closingHourText(const QString& closingHour)
{
    if (closingHour.isEmpty())
        return QString();
    // "9:05:00" parses as well as "17:41:00"; a text without seconds such as "17:41" fails and is
    // returned unchanged.
    const QTime t = QTime::fromString(closingHour, QStringLiteral("H:mm:ss"));
    return t.isValid() ? FormatTime(t, QStringLiteral("hh:nn")) : closingHour;
}

QString trimSpaces(const QString& text)
{
    qsizetype b = 0, n = text.size();
    // Only half-width spaces are removed here; full-width blanks and tabs are kept.
    while (b < n && text.at(b) == QLatin1Char(' '))
        ++b;
    while (n > b && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return text.mid(b, n - b);
}

// Hundredths of a second of a timing in seconds, in single precision as the figures are kept.
float hundredths(float seconds) { return seconds * 100.0f; }

QString integerText(int value) { return QString::number(value); }

} // namespace

// ---- labels and colours ---------------------------------------------------------------------

QDate RaceDateOf(const QString& raceDate)
{
    const QStringList parts = raceDate.trimmed().split(QLatin1Char('/'));
    if (parts.size() != 3)
        return QDate();
    int v[3];
    for (int i = 0; i < 3; ++i) {
        const QString& p = parts.at(i);
        if (p.isEmpty() || p.size() > 4)
            return QDate();
        // The digit check also rejects "+5" or " 5", which toInt would accept.
        for (const QChar c : p)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return QDate();
        v[i] = p.toInt();
    }
    int year = v[0];
    if (parts.at(0).size() <= 2)
        year += year < 30 ? 2000 : 1900; // two-digit years as the date functions read them
    // An impossible day or month, such as "2024/2/30", gives an invalid QDate.
    return QDate(year, v[1], v[2]);
}

ColorRef RaceTitleColor(const QDate& raceDate, const QString& closingHour, const QDateTime& now)
{
    if (raceDate.isValid() && raceDate < now.date())
        return kRaceTitleClosed;
    // A later day's program (read the evening before) is open whatever its closing time.
    if (raceDate.isValid() && raceDate > now.date())
        return kRaceTitleOpen;
    // A program with no closing time, or with an unreadable date on the current day, stays open.
    if (closingHour.isEmpty())
        return kRaceTitleOpen;
    // This is a text comparison, so it follows time order only when both texts are zero-padded
    // "hh:nn:ss". Example: "17:41:00" <= "17:42:10" counts as closed.
    return closingHour <= FormatDateTime(now, QStringLiteral("hh:nn:ss")) ? kRaceTitleClosed : kRaceTitleOpen;
}

// ---- race card grid -------------------------------------------------------------------------

void RaceCardDisp(Engine& e, RaceWindows& w, int raceNo)
{
    cGrid& g = w.raceCard.flexBangumi;
    runDisplay(e, QString(), refreshOf(g), [&] {
        const cBangumiFile& b = e.Bangumi;
        w.raceCard.lblRaceNoTitle.Caption = b.RaceTitle(raceNo);
        const QString closing = b.ClosingHour(raceNo);
        w.raceCard.lblClosingHour[1].Caption = closingHourText(closing);
        const QDate date = RaceDateOf(b.RaceDate());
        // With an unparsed date the title keeps whatever colour it had before.
        if (date.isValid())
            w.raceCard.lblRaceNoTitle.ForeColor = RaceTitleColor(date, closing, e.now());

        g.RefreshFlg(false);
        for (int f = 1; f <= 6; ++f) {
            g.CellValue(f, 1, b.SensyuNo(raceNo, f));
            g.CellValue(f, 2, b.SensyuName(raceNo, f));
            g.CellValue(f, 3, integerText(b.SensyuAge(raceNo, f)));
            g.CellValue(f, 4, b.SensyuBirthplace(raceNo, f));
            g.CellValue(f, 5, integerText(b.SensyuWeight(raceNo, f)));
            g.CellValue(f, 6, b.SensyuClass(raceNo, f));
            g.CellValue(f, 7, Format(b.SensyuZenkokuSyoritu(raceNo, f), QStringLiteral("0.00")));
            g.CellValue(f, 8, Format(b.SensyuZenkokuFSyoritu(raceNo, f), QStringLiteral("0.00")));
            g.CellValue(f, 9, Format(b.SensyuTochiSyoritu(raceNo, f), QStringLiteral("0.00")));
            g.CellValue(f, 10, Format(b.SensyuTochiFSyoritu(raceNo, f), QStringLiteral("0.00")));
            g.CellValue(f, 11, b.MotorNo(raceNo, f));
            g.CellValue(f, 12, Format(b.MotorFSyoritu(raceNo, f), QStringLiteral("0.00")));
            g.CellValue(f, 13, b.BoatNo(raceNo, f));
            g.CellValue(f, 14, Format(b.BoatFSyoritu(raceNo, f), QStringLiteral("0.00")));
            g.CellValue(f, 15, b.Seiseki(raceNo, f));
            g.CellValue(f, 16, Format(b.Tokutenritu(raceNo, f), QStringLiteral("0.00"))
                                   + Format(b.TokutenrituOrder(raceNo, f), QStringLiteral("(@@)")));
            g.CellValue(f, 22, Format(b.Hayami(raceNo, f), QStringLiteral("##")));
        }
        g.Refresh(true);
        // This runs after the grid refresh, so an error here still leaves the filled grid on
        // screen.
        w.raceCard.lblTanpyo.Caption = RaceTypeGet(e, raceNo);
    });
}

void StartExhibitionDisp(Engine& e, RaceWindows& w, int raceNo)
{
    Q_UNUSED(raceNo);
    cGrid& g = w.raceCard.flexBangumi;
    runDisplay(e, QString(), refreshOf(g), [&] {
        g.RefreshFlg(false);
        for (int f = 1; f <= 6; ++f) {
            const StartExhibitionRecord& rec = e.st.StartExhibitionRec[size_t(f)];
            const bool loaded = e.st.StartExhibitionLoaded;
            // When no start exhibition is loaded, the cells are cleared so the previous race's
            // figures do not remain.
            g.CellValue(f, 17, loaded ? integerText(rec.Course) : QString());
            g.CellValue(f, 18, QString()); // zero-width column
            g.CellValue(f, 19, loaded ? rec.Timing : QString());
        }
        g.Refresh(true);
    });
}

void ExhibitionDisp(Engine& e, RaceWindows& w, int raceNo)
{
    cGrid& g = w.raceCard.flexBangumi;
    runDisplay(e, QString(), refreshOf(g), [&] {
        checkRaceNo(raceNo);
        const int stadium = e.StadiumNumber();
        const bool loaded = e.st.ExhibitionLoaded;
        g.RefreshFlg(false);
        for (int f = 1; f <= 6; ++f) {
            const ExhibitionRecord& rec = e.st.ExhibitionRec[size_t(f)];
            // A time the user typed in wins over the published one; the tilt is always the page's.
            const float typed = e.st.UserTenjiTime.Get(f, raceNo, stadium);
            QString time;
            // Zero means nothing was typed. Example: typed 6.8 shows "6.80"; with nothing typed, a
            // published 999 or more shows "----".
            if (typed != 0)
                time = Format(typed, QStringLiteral("0.00"));
            else if (loaded)
                time = rec.ExhibitionTime >= 999 ? QStringLiteral("----") : Format(rec.ExhibitionTime, QStringLiteral("0.00"));
            QString tilt;
            if (loaded)
                tilt = rec.Tilt >= 999 ? QStringLiteral("----") : Format(rec.Tilt, QStringLiteral("0.0"));
            g.CellValue(f, 20, time);
            g.CellValue(f, 21, tilt);
        }
        g.Refresh(true);
    });
}

// ---- racer table ----------------------------------------------------------------------------

void SensyuDataDisp(Engine& e, RaceWindows& w, int raceNo)
{
    cGrid& g = w.raceCard.flexSensyu;
    runDisplay(e, kSensyuDataDispTitle, refreshOf(g), [&] {
        const cSensyuFile& s = e.Sensyu;
        g.RefreshFlg(false);
        for (int f = 1; f <= 6; ++f) {
            const QString no = e.Bangumi.SensyuNo(raceNo, f);
            // A sex code of 2 marks a woman; any other code is shown as a man.
            const bool woman = s.Sex(no) == 2;
            g.CellValue(f, 0, integerText(f));
            g.CellValue(f, 1, woman ? QStringLiteral("女") : QStringLiteral("男"));
            w.raceCard.flexBangumi.CellForeColor(f, 2, woman ? kWomanNameColor : Rgb(0, 0, 0));
            const QString birth = s.Birth(no);
            // The birth text is cut into pieces of 3, 2 and 2 characters and joined with slashes.
            g.CellValue(f, 2, Mid(birth, 1, 3) + QLatin1Char('/') + Mid(birth, 4, 2) + QLatin1Char('/') + Mid(birth, 6, 2));
            g.CellValue(f, 3, trimSpaces(s.Blood(no)));
            g.CellValue(f, 4, integerText(s.YoseiKi(no)));
            g.CellValue(f, 5, Format(s.Syoritu(no), QStringLiteral("0.00")));
            g.CellValue(f, 6, Format(s.FSyoritu(no), QStringLiteral("0.0")));
            g.CellValue(f, 7, Format(s.Rentairitu3(no), QStringLiteral("0.0")));
            g.CellValue(f, 8, integerText(s.Ability(no)));
            g.CellValue(f, 9, Format(s.Ability(no) - s.AbilityOld(no), QStringLiteral("#")));
            // 0.17 s becomes "17" and 0.05 s becomes "05".
            g.CellValue(f, 10, Format(hundredths(s.StartTiming(no)), QStringLiteral("00")));
            g.CellValue(f, 11, Format(s.StratHatujyun(no), QStringLiteral("0.0")));
            g.CellValue(f, 12, Format(s.OneFinishTimes(no), QStringLiteral("#")));
            g.CellValue(f, 13, Format(s.TwoFinishTimes(no), QStringLiteral("#")));
            g.CellValue(f, 14, Format(s.SyussoTimes(no), QStringLiteral("#")));
            g.CellValue(f, 15, Format(s.YusyutuTimes(no), QStringLiteral("#")));
            g.CellValue(f, 16, Format(s.YusyoTimes(no), QStringLiteral("#")));
            g.CellValue(f, 17, Format(s.FTimes(no), QStringLiteral("#")));
            g.CellValue(f, 18, Format(s.LTimes(no), QStringLiteral("#")));
            g.CellValue(f, 19, TokuiCourseTypeName(TokuiCourseTypeGet(e, no)));
            g.CellValue(f, 20, Format(s.InSisu(no), QStringLiteral("0.00")));
            g.CellValue(f, 21, Format(e.Bangumi.Tansyoritu(raceNo, f), QStringLiteral("0.0")) + QLatin1Char('%'));
            // A racer the racer file does not hold (a newcomer, or no racer file) has no sex, birth
            // date or figures to show: empty cells, not a man born on "//" with zeros. The course
            // type keeps its verdict for a racer without a record.
            if (s.SensyuIndex(no) <= 0)
                for (int c = 1; c <= 20; ++c)
                    if (c != 19)
                        g.CellValue(f, c, QString());
        }
        g.Refresh(true);
    });
}

// ---- marks ----------------------------------------------------------------------------------

QString MarkText(int rank)
{
    switch (rank) {
    case 1: return QStringLiteral("◎");
    case 2: return QStringLiteral("○");
    case 3: return QStringLiteral("△");
    case 4: return QStringLiteral("×");
    default: return QString();
    }
}

void MarkDisp(Engine& e, RaceWindows& w, int raceNo)
{
    // The marks are read before any write, so a failure here leaves the grid untouched; MarkDisp
    // has no runDisplay, so such an error reaches the caller.
    const RaceMarks marks = RaceMarksGet(e, raceNo);
    cGrid& g = w.raceCard.flexSensyu;
    for (int f = 1; f <= 6; ++f) {
        // Ranks 1 to 4 map to ◎ ○ △ ×; any other rank leaves the cell blank.
        g.CellValue(f, 23, MarkText(marks.Namihei[size_t(f)]));
        g.CellValue(f, 24, MarkText(marks.Funakichi[size_t(f)]));
        g.CellValue(f, 25, MarkText(marks.Yosuke[size_t(f)]));
    }
    g.Refresh(false);
}

// ---- course table ---------------------------------------------------------------------------

void CourseDataDisp(Engine& e, RaceWindows& w, int raceNo)
{
    cGrid& g = w.raceCard.flexCourse;
    runDisplay(e, kCourseDataDispTitle, refreshOf(g), [&] {
        const cSensyuFile& s = e.Sensyu;
        g.RefreshFlg(false);
        for (int c = 1; c <= 6; ++c) {
            // Rows here are courses, not frames: ExpectWaku gives the frame expected to take
            // course c.
            const int f = e.st.ExpectWaku[size_t(c)];
            const QString no = e.Bangumi.SensyuNo(raceNo, f); // error 9 for a frame outside 1..6
            g.CellValue(c, 1, integerText(f));
            g.CellValue(c, 2, e.Bangumi.SensyuName(raceNo, f));
            g.CellValue(c, 3, Format(hundredths(s.CourseStartTiming(no, c)), QStringLiteral("00")));
            g.CellValue(c, 4, Format(s.CourseStartHatujyun(no, c), QStringLiteral("0.0")));
            g.CellValue(c, 5, Format(s.CourseSyussoTimes(no, c), QStringLiteral("#")));
            g.CellValue(c, 6, Format(s.CourseFSyoritu(no, c), QStringLiteral("0.0")));
            g.CellValue(c, 7, Format(s.CourseRentairitu3(no, c), QStringLiteral("0.0")));
            g.CellValue(c, 8, Format(s.Course1FinishTimes(no, c), QStringLiteral("#")));
            g.CellValue(c, 9, Format(s.Course2FinishTimes(no, c), QStringLiteral("#")));
            g.CellValue(c, 10, Format(s.Course3FinishTimes(no, c), QStringLiteral("#")));
            g.CellValue(c, 11, e.st.ExpectTactics[size_t(c)]);
        }
        g.Refresh(true);
    });
}

// ---- start-timing diagram -------------------------------------------------------------------

void StartChartDisp(Engine& e, RaceWindows& w, int raceNo)
{
    StartDiagram& pic = w.raceCard.picPool;
    // The diagram is hidden and emptied first; on an error, `shown` makes the partial diagram
    // visible behind the box.
    pic.Visible = false;
    pic.Clear();
    runDisplay(e, QString(), [&pic] { pic.Visible = true; }, [&] {
        constexpr double kTop = 1.3, kLabelY = 0.9;
        pic.lines.append({0.0, kTop, StartDiagram::Bottom, false});
        pic.texts.append({-2.0, kLabelY, QStringLiteral("ST")});
        // Guides at x = -10 to -50, each labelled "10" to "50" two units to its left.
        for (int x = -10; x >= -50; x -= 10) {
            pic.lines.append({double(x), kTop, StartDiagram::Bottom, true});
            pic.texts.append({double(x - 2), kLabelY, Format(std::abs(x), QStringLiteral("00"))});
        }

        for (int f = 1; f <= 6; ++f) {
            const int c = e.st.ExpectCourse[size_t(f)];
            const QString no = e.Bangumi.SensyuNo(raceNo, f);
            const float courseSt = e.Sensyu.CourseStartTiming(no, c); // error 9 for a course outside 1..6
            const float meetingSt = e.Meeting.MeetingAverages(e.Bangumi.SensyuNoToIndex(no)).StartTiming;
            // The meeting's starts so far count as much as the course record.
            const float t = meetingSt <= 0 ? courseSt * 100.0f : (courseSt + meetingSt) * 100.0f / 2.0f;
            const double timing = CInt(t); // halves to even; error 6 for an absurd figure
            StartDiagram::Boat& boat = pic.imgBoat[size_t(f)];
            // With timing 18, the picture starts at -(18 + ImageWidth), so its bow sits at x =
            // -18.
            boat.Left = -(timing + StartDiagram::ImageWidth); // the bow touches x = -timing
            // Course c's boat is centred in the band between y = c and c + 1.
            boat.Top = c + 0.5;
            // A boat is hidden only when a start exhibition is loaded and records course 0 for its
            // frame.
            boat.Visible = !(e.st.StartExhibitionLoaded && e.st.StartExhibitionRec[size_t(f)].Course == 0);
        }
        pic.shpSinnyuKotei = e.SinnyuFixation;
        pic.Visible = true;
    });
}

// ---- clicks ---------------------------------------------------------------------------------

int RaceCardClickRaceNo(int col, const QString& cellText)
{
    if (col != kRaceCardHayamiCol || !IsNumeric(cellText))
        return 0;
    const double v = CDbl(cellText);
    // Texts below 0.5 or above 13.5, or not a number at all, select nothing.
    if (!(v >= 0.5 && v <= 13.5))
        return 0;
    // The race list is indexed from 0: the text less one, rounded, is the entry to select.
    const int race = int(RoundHalfEven(v - 1)) + 1;
    // "13.5" rounds to 13, outside 1..12, and also returns 0.
    return race >= 1 && race <= 12 ? race : 0;
}
