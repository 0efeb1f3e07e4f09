#pragma once
// Small domain helpers shared by the engine, the windows and the report.
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <optional>

// Stadium name of a code 1..24; empty for any other code.
QString KyoteijyoName(int code);
// "①".."⑥" for 1..6; empty otherwise.
QString CircledNumber(int n);
// Frame colours (0x00BBGGRR): background when `back`, else the text colour on that background.
quint32 BoatColor(int frame, bool back);

// The date line of the race program and results files ("   第　３日   ２０２４年　３月　９日
// ... ボートレース大　村"): its last 9 characters hold "ボートレース", or it ends with
// "競艇場" or "競走場".
bool IsDateLine(QStringView line);

struct DateLineValues {
    QString raceDate;              // "yyyy/mm/dd"; empty unless year, month and day are numbers
    std::optional<int> totalDay;   // day of the meeting, when characters 5-6 are a number
};
// The values of a date line: year, month and day from characters 18-21, 23-24 and 26-27 and
// the day of the meeting from 5-6, full-width digits read as digits.
DateLineValues ReadDateLine(QStringView line);
