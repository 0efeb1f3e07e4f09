/*
 * Builds StadiumCode values from a number, an index or text, with the range checked once in
 * FromNumber. It formats a code as two-digit text and as its section name.
 */
#include "common/stadiumcode.h"

#include "common/strutil.h"

std::optional<StadiumCode> StadiumCode::FromNumber(int number)
{
    if (number < 1 || number > kStadiumCount)
        return std::nullopt;
    return StadiumCode(number);
}

std::optional<StadiumCode> StadiumCode::FromIndex(int index)
{
    return FromNumber(index + 1);
}

std::optional<StadiumCode> StadiumCode::FromText(QStringView text)
{
    QString t = text.toString();
    if (t.endsWith(QLatin1Char('#')))
        t.chop(1);
    if (!IsNumeric(t))
        return std::nullopt;
    const double v = Val(t);
    // The range is checked before rounding, so "0.6" is refused even though it would round to 1,
    // while "24.4" gives 24.
    if (v < 1 || v > kStadiumCount)
        return std::nullopt;
    return FromNumber(int(RoundHalfEven(v)));
}

QString StadiumCode::text() const
{
    // For example, 7 gives "07".
    return QString::number(number_).rightJustified(2, QLatin1Char('0'));
}

QString StadiumCode::section() const
{
    return text() + QLatin1Char('#');
}
