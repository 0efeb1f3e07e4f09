#pragma once
// Plain substring reading of page text, for the readers whose markers are fixed: a search that
// must succeed throws PageFormatError, which the reader turns into its silent failure.
#include <QDate>
#include <QString>
#include <stdexcept>

struct PageFormatError : std::runtime_error {
    PageFormatError() : std::runtime_error("page format") {}
};

// Position of `what` at or after `from`, -1 when absent.
inline qsizetype FindFrom(const QString& text, const QString& what, qsizetype from)
{
    if (from < 0 || from > text.size())
        return -1;
    return text.indexOf(what, from);
}

// Same, but a missing marker is a format error.
inline qsizetype MustFind(const QString& text, const QString& what, qsizetype from)
{
    const qsizetype p = FindFrom(text, what, from);
    if (p < 0)
        throw PageFormatError();
    return p;
}

// QString::toLower of a page: the same text, without the general case conversion for the
// characters that have no lower case (almost all of a Japanese page).
QString PageLower(const QString& text);

// The race a page says it belongs to, from its own race-program link
// ("racelist?rno=R&amp;jcd=NN&amp;hd=yyyymmdd"); false when the page has no such link.
bool PageRaceIdentity(const QString& text, int* raceNo, QString* code, QString* date);

// True unless the page names a race other than (raceNo, code, date yyyymmdd).
bool PageIsOfRace(const QString& text, int raceNo, const QString& code, const QString& date);

// "yyyy/mm/dd" (the race program's date) to "yyyymmdd"; empty when it is not a date.
QString CompactRaceDate(const QString& raceDate);
