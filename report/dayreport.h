#pragma once
// The day report: the whole day of the loaded stadium as fixed-pitch text, three races to a
// page on pages 1-4 and a summary of the recommended bets on page 5. It computes nothing: after
// the full refresh of each race it copies what the program, the racer file and the windows'
// state show into lines of fixed layout.
#include <QString>
#include <QStringList>

#include <array>

struct Engine;
struct RaceWindows;

class DayReport {
public:
    static constexpr int kPages = 5;
    static inline const QString kBusyText = QStringLiteral("しばらくお待ちください ...");
    static inline const QStringList kPageTitles{QStringLiteral("1ページ"), QStringLiteral("2ページ"),
                                                QStringLiteral("3ページ"), QStringLiteral("4ページ"),
                                                QStringLiteral("推奨舟券")};

    // Starts the report of the loaded stadium: the heading, page 1.
    void Begin(const Engine& e);
    // Adds race `raceNo` right after its full refresh filled `w`. The racer file's course type
    // is looked up through the engine, hence not const.
    void AddRace(Engine& e, const RaceWindows& w, int raceNo);
    // Closes the page being written.
    void Finish();

    // Text of page k (0..4), lines ending in CR LF.
    const QString& Page(int k) const { return pages_[size_t(k)]; }
    QString Heading() const { return heading_; }
    // The saved report: pages 1 to 5 in order, each followed by a line break.
    QString FileText() const;

    // Layout helpers, public for the tests.
    static QString RightAligned(const QString& text, int width);
    static QString ProgramLine(const Engine& e, int raceNo, int frame);
    static QString StatisticsLine(Engine& e, const RaceWindows& w, int raceNo, int frame);
    static QString CourseLine(const Engine& e, const RaceWindows& w, int raceNo, int course);

private:
    void line(const QString& text = QString());
    void extendSummary(const Engine& e, const RaceWindows& w, int raceNo);

    QString heading_;
    QString current_;  // the page being written
    int page_ = 0;
    QString summary_;
    std::array<QString, kPages> pages_;
};
