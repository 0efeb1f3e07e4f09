#pragma once
// The racers' own comments on a race and their photos. Today the organizer publishes comments on
// the pit report page of the race-information site (for some graded meetings only); the race
// page of the old mobile site is kept as a second source, chosen by a setting.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <array>

class WebSites;

// The six comments by boat (1..6; element 0 unused). `published` is false when the page gives
// none: not a comments page, another race or day, no comments table, a page cut short.
struct RacerComments {
    bool published = false;
    std::array<QString, 7> comment;
};

// "<race-information site>/owpc/pc/race/pitreport?rno=R&jcd=NN&hd=yyyymmdd".
QString PitReportUrl(const WebSites& sites, const QString& code, int raceNo, const QString& raceDate);

// Reads the pit report page (UTF-8 bytes) of race `raceNo` at stadium `code` ("01".."24") on
// `raceDate` (yyyymmdd). Each comment is taken from the row of its boat in the page's table,
// confidence mark included as the page writes it. Comments come all six or not at all.
RacerComments ReadPitReport(const QByteArray& bytes, const QString& code, int raceNo, const QString& raceDate);

// "<race-information site>/racerphoto/NNNN.jpg".
QString RacerPhotoUrl(const WebSites& sites, const QString& sensyuNo);

// The old mobile race page: "<mobile site>/race/NN_<first day yyyymmdd>.php?day=<race day
// yyyymmdd>&jyo=NN&rno=RR&type=program".
QString MobileCommentUrl(const WebSites& sites, const QString& code, const QDate& firstDay, const QDate& raceDate,
                         int raceNo);
// The old mobile site's photo of a racer: "<mobile site>/profile/<first two digits>/NNNN.jpg".
QString MobilePhotoUrl(const WebSites& sites, const QString& sensyuNo);
// What the old page writes in place of a comment not given: the racer-data site's host name
// with its dots written as underscores.
QString MobilePlaceholderMarker(const WebSites& sites);

// The old page's bytes as text, by the character set the page declares (Shift_JIS, EUC-JP,
// otherwise UTF-8).
QString MobilePageText(const QByteArray& bytes);

// Reads the old page's text by its markers: on a page with "出走表", boat by boat in page order,
// the text after the next "選手コメント" and "autoHeight3" tag up to the closing span, line
// breaks removed; a comment holding `placeholder` is empty. `published` is false without
// "出走表" or when the page breaks off before the sixth comment.
RacerComments ReadMobileComments(const QString& text, const QString& placeholder);
