/*
 * Builds the day report page by page. Begin resets everything and writes the heading, AddRace
 * appends one race's program, statistics, course and bet lines to the page being written and
 * refreshes the summary page, and Finish stores the last page. Lines are pieces joined with two
 * blanks, cut to 256 characters and trimmed, and each ends in CR LF. Every value is read from the
 * engine's program and racer files or from the windows' grids and captions; a cell outside a grid
 * reads as empty. The calls run Begin, then AddRace from race 1 on, then Finish.
 */
#include "report/dayreport.h"

#include "common/format.h"
#include "common/kyotei.h"
#include "common/strutil.h"
#include "display/racewindows.h"
#include "engine/engine.h"
#include "engine/mMermaid2.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTwo = QStringLiteral("  ");
const QChar kWideSpace(0x3000);
constexpr int kLineBuffer = 256;

const QString kProgramHeader = QStringLiteral(
    "枠 登番  選 手 名  齢  出身  重  級  勝 率  ２連率  M番 ２連率  B番 ２連率  １２３４５６  得  点(順) 早");
const QString kStatisticsHeader = QStringLiteral(
    "枠 勝 率  ２連率  ３連率  能  ＳＴ  S順  1着 2着 出走 優  勝  得\u3000意  Ｆ  Ｌ\u3000ｲﾝ指数  単勝率\u3000Ｕ指数  波舟洋");
const QString kCourseHeader = QStringLiteral(
    "     枠  選 手 名  ＳＴ  S順  出走  ２連率  ３連率  １着  ２着  操法\u3000\u3000      ユーザー舟券");

// A ruled separator of 51 box-drawing characters that closes each race and each summary block.
QString rule() { return QString(51, QChar(0x2500)); }

// A blank form: runs of wide spaces leave empty fields for the finish order, the payout and the
// entry.
QString resultsLine()
{
    return QStringLiteral("   結果：     →        →        配当：") + QString(15, kWideSpace) + QStringLiteral("進入：")
           + QString(12, kWideSpace);
}

// The pieces written one after another into a line of 256 blanks: what passes its end is
// dropped, and the line is trimmed.
QString buffered(const QString& pieces) { return TrimBlanks(pieces.left(kLineBuffer)); }

QString fmt(double value, const char* pattern) { return Format(value, QString::fromLatin1(pattern)); }

// Bounds-checked read: a row or column outside the grid yields an empty string instead of reaching
// CellValue.
QString cell(const cGrid& g, int row, int col)
{
    if (row < 0 || row > g.MaxRow() || col < 0 || col > g.MaxCol())
        return QString();
    return g.CellValue(row, col);
}

} // namespace

QString DayReport::RightAligned(const QString& text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

// Clears every page, the summary and the page index, so one object can build several reports; the
// heading then starts page 1.
void DayReport::Begin(const Engine& e)
{
    heading_ = KyoteijyoName(e.StadiumNumber()) + QStringLiteral("競艇場") + QStringLiteral(" - ") + e.Bangumi.Title();
    pages_ = {};
    page_ = 0;
    summary_.clear();
    current_.clear();
    line(heading_);
}

void DayReport::line(const QString& text) { current_ += text + kCrLf; }

QString DayReport::ProgramLine(const Engine& e, int r, int f)
{
    const cBangumiFile& b = e.Bangumi;
    QString s;
    // Each piece is preceded by two blanks; numbers use fixed patterns and right alignment so the
    // columns line up under the program header.
    for (const QString& piece :
         {QString::number(f), b.SensyuNo(r, f), b.SensyuName(r, f), QString::number(b.SensyuAge(r, f)),
          b.SensyuBirthplace(r, f), QString::number(b.SensyuWeight(r, f)), b.SensyuClass(r, f),
          RightAligned(fmt(b.SensyuZenkokuSyoritu(r, f), "#0.00"), 5),
          RightAligned(fmt(b.SensyuZenkokuFSyoritu(r, f), "##0.00"), 6), RightAligned(b.MotorNo(r, f), 2),
          RightAligned(fmt(b.MotorFSyoritu(r, f), "##0.00"), 6), RightAligned(b.BoatNo(r, f), 2),
          RightAligned(fmt(b.BoatFSyoritu(r, f), "##0.00"), 6), b.Seiseki(r, f)})
        s += kTwo + piece;
    s += RightAligned(fmt(b.Tokutenritu(r, f), "#0.00"), 6) + QLatin1Char('(');
    s += RightAligned(QString::number(b.TokutenrituOrder(r, f)), 2) + QStringLiteral(") ");
    const int hayami = b.Hayami(r, f);
    // A zero is shown as two blanks instead of a number.
    s += RightAligned(hayami == 0 ? QString() : fmt(hayami, "##"), 2);
    return buffered(s);
}

QString DayReport::StatisticsLine(Engine& e, const RaceWindows& w, int r, int f)
{
    const cSensyuFile& s = e.Sensyu;
    const QString n = e.Bangumi.SensyuNo(r, f);
    const QString word = TokuiCourseTypeName(TokuiCourseTypeGet(e, n)).leftJustified(3, QLatin1Char(' '));
    QString t;
    for (const QString& piece :
         {QString::number(f), RightAligned(fmt(s.Syoritu(n), "#0.00"), 5), RightAligned(fmt(s.FSyoritu(n), "##0.00"), 6),
          RightAligned(fmt(s.Rentairitu3(n), "##0.00"), 6), RightAligned(QString::number(s.Ability(n)), 2),
          fmt(s.StartTiming(n), "0.00"), fmt(s.StratHatujyun(n), "0.0"),
          RightAligned(QString::number(s.OneFinishTimes(n)), 2), RightAligned(QString::number(s.TwoFinishTimes(n)), 2),
          RightAligned(QString::number(s.SyussoTimes(n)), 3), RightAligned(QString::number(s.YusyutuTimes(n)), 2),
          RightAligned(QString::number(s.YusyoTimes(n)), 2)})
        t += kTwo + piece;
    t += StrWide(word) + kTwo;
    t += kTwo + RightAligned(fmt(s.FTimes(n), "#0"), 2);
    t += kTwo + RightAligned(fmt(s.LTimes(n), "#0"), 2);
    t += kTwo + RightAligned(fmt(s.InSisu(n), "##0.00"), 6);
    t += RightAligned(fmt(e.Bangumi.Tansyoritu(r, f), "##0.00"), 6);
    // Only the racer-file part is cut to the line buffer and trimmed; the user columns after it
    // are appended as they are.
    t = buffered(t) + kTwo;

    const cGrid& g = w.raceCard.flexSensyu;
    const QString user = cell(g, f, 22);
    // An empty user cell prints six dashes and a wide space; a filled one is cut to six characters
    // and followed by two blanks.
    t += user.isEmpty() ? QStringLiteral("------") + kWideSpace : RightAligned(user.left(6), 6) + kTwo;
    // Columns 23 to 25 give one mark each; an empty mark becomes a wide space so that the marks
    // keep their positions.
    for (int col = 23; col <= 25; ++col) {
        const QString mark = cell(g, f, col);
        t += mark.isEmpty() ? QString(kWideSpace) : mark;
    }
    return t;
}

QString DayReport::CourseLine(const Engine& e, const RaceWindows& w, int r, int c)
{
    const int f = e.st.ExpectWaku[size_t(c)];
    const bool known = f >= 1 && f <= 6; // the refresh always predicts a frame for each course
    // For a frame outside 1 to 6 the racer number is empty, so the racer file is asked about an
    // empty number and the name column stays blank.
    const QString n = known ? e.Bangumi.SensyuNo(r, f) : QString();
    const cSensyuFile& s = e.Sensyu;
    QString t = QString::number(c) + QStringLiteral("ｺｰｽ：");
    for (const QString& piece :
         {QString::number(f), known ? e.Bangumi.SensyuName(r, f) : QString(), fmt(s.CourseStartTiming(n, c), "0.00"),
          fmt(s.CourseStartHatujyun(n, c), "0.0"), RightAligned(fmt(s.CourseSyussoTimes(n, c), "#0"), 4),
          RightAligned(fmt(s.CourseFSyoritu(n, c), "##0.00"), 6),
          RightAligned(fmt(s.CourseRentairitu3(n, c), "##0.00"), 6),
          RightAligned(QString::number(s.Course1FinishTimes(n, c)), 4),
          RightAligned(QString::number(s.Course2FinishTimes(n, c)), 4)})
        t += kTwo + piece;
    t += e.st.ExpectTactics[size_t(c)];
    // Courses are 1-based while userBets is 0-based, hence c - 1.
    const UserBetLine& bet = w.raceCard.userBets[size_t(c - 1)];
    t += QString(8, QLatin1Char(' ')) + bet.lblUserFunaken.Caption + QStringLiteral(" - ") + bet.lblUserFunaken2.Caption;
    return buffered(t);
}

void DayReport::extendSummary(const Engine& e, const RaceWindows& w, int r)
{
    const cGrid& g = w.focus.grdFocus;
    const cGrid& g2 = w.focus.grdFocus2;
    // Until the focus grids are ready every cell reads as empty, so the summary still gets its
    // layout.
    const bool ready = w.focus.GridsReady();
    const auto value = [ready](const cGrid& grid, int row, int col) {
        return ready ? TrimBlanks(cell(grid, row, col)) : QString();
    };
    // Race 1 restarts the summary with the heading; every later race appends to it.
    if (r == 1)
        summary_ = heading_ + kCrLf;
    summary_ += e.Bangumi.RaceTitle(r) + QStringLiteral("   ") + w.raceCard.lblTanpyo.Caption + kCrLf;
    for (int row = 0; row <= 6; ++row)
        summary_ += kTwo + value(g, row, 0);
    summary_ += kTwo;
    for (int row = 0; row <= 4; ++row)
        summary_ += kTwo + value(g2, row, 0);
    summary_ += kCrLf;
    // Column 2 holds 13 rows; after row 8 the line breaks, and the remaining rows are indented by
    // three wide spaces and three blanks.
    for (int row = 0; row <= 12; ++row) {
        summary_ += kTwo + value(g, row, 2);
        if (row == 8)
            summary_ += kCrLf + QString(3, kWideSpace) + QStringLiteral("   ");
    }
    summary_ += kCrLf;
    for (int row = 0; row <= 4; ++row)
        summary_ += kTwo + value(g2, row, 2);
    summary_ += kCrLf;
    if (!w.focus.sbStatus.isEmpty())
        summary_ += QString(45, QLatin1Char(' ')) + QStringLiteral("【") + w.focus.sbStatus + QStringLiteral("】");
    summary_ += kCrLf + rule() + kCrLf;
}

void DayReport::AddRace(Engine& e, const RaceWindows& w, int r)
{
    const cBangumiFile& b = e.Bangumi;
    line(b.RaceTitle(r) + QStringLiteral("   【") + w.raceCard.lblTanpyo.Caption + QStringLiteral("】"));
    line(kProgramHeader);
    for (int f = 1; f <= 6; ++f)
        line(ProgramLine(e, r, f));
    line();
    // Without the racer file only the program part and a notice are written, and the summary page
    // is left as it was.
    if (e.SensyuLoaded) {
        line(kStatisticsHeader);
        for (int f = 1; f <= 6; ++f)
            line(StatisticsLine(e, w, r, f));
        line();
        line(kCourseHeader);
        for (int c = 1; c <= 6; ++c)
            line(CourseLine(e, w, r, c));
        line();
        extendSummary(e, w, r);
        // The summary page is rewritten after every race that has a racer file, so it holds the
        // races added so far.
        pages_[4] = summary_;
        QString bets = QStringLiteral("★推奨舟券：");
        for (int row = 1; row <= 6; ++row)
            bets += kTwo + (w.focus.GridsReady() ? cell(w.focus.grdFocus, row, 0) : QString());
        bets += kTwo + w.focus.sbStatus;
        line(bets);
        line();
    } else {
        line(QStringLiteral("選手ファイルがありません"));
        line();
    }
    line(resultsLine());
    line(rule());

    // The page breaks after races 3, 6 and 9 when another race follows, at most three times. With
    // 12 races, pages 1-3 close after races 3, 6 and 9, and races 10-12 stay on page 4; race 12
    // causes no break because no race follows it.
    if (r % 3 == 0 && r < b.RaceNumbers() && page_ < 3) {
        pages_[size_t(page_)] = current_;
        ++page_;
        current_.clear();
        line(heading_);
    }
}

// Stores the page being written at the current index; without this call the last page stays empty.
void DayReport::Finish() { pages_[size_t(page_)] = current_; }

QString DayReport::FileText() const
{
    // Every page, empty ones included, is followed by CR LF.
    QString text;
    for (const QString& p : pages_)
        text += p + kCrLf;
    return text;
}
