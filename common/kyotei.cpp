/*
 * Gives stadium names, circled frame numbers and frame colours, and parses a program's date line.
 * Numbers in the date line are read through the strutil width and numeric helpers.
 */
#include "common/kyotei.h"

#include "common/format.h"
#include "common/stadiumcode.h"
#include "common/strutil.h"

QString KyoteijyoName(int code)
{
    // The names are in code order, so code n is at index n - 1.
    static const char16_t* const names[] = {u"桐生", u"戸田", u"江戸川", u"平和島", u"多摩川", u"浜名湖",
                                            u"蒲郡", u"常滑", u"津", u"三国", u"びわこ", u"住之江",
                                            u"尼崎", u"鳴門", u"丸亀", u"児島", u"宮島", u"徳山",
                                            u"下関", u"若松", u"芦屋", u"福岡", u"唐津", u"大村"};
    if (code < 1 || code > kStadiumCount)
        return QString();
    return QString::fromUtf16(names[code - 1]);
}

QString CircledNumber(int n)
{
    if (n < 1 || n > 6)
        return QString();
    // For example, 3 gives U+2460 + 2 = U+2462.
    return QString(QChar(char16_t(0x2460 + n - 1)));
}

quint32 BoatColor(int frame, bool back)
{
    // Red goes in the low byte, so rgb(255, 0, 0) is 0x0000FF.
    auto rgb = [](int r, int g, int b) { return quint32(r) | (quint32(g) << 8) | (quint32(b) << 16); };
    switch (frame) {
    case 1: return back ? rgb(255, 255, 255) : rgb(0, 0, 0);
    case 2: return back ? rgb(64, 64, 64) : rgb(255, 255, 255);
    case 3: return back ? rgb(255, 0, 0) : rgb(255, 255, 255);
    case 4: return back ? rgb(0, 0, 255) : rgb(255, 255, 255);
    case 5: return back ? rgb(255, 255, 0) : rgb(0, 0, 0);
    case 6: return back ? rgb(0, 255, 0) : rgb(0, 0, 0);
    // Any other frame gets frame 1's white background and black text.
    default: return back ? rgb(255, 255, 255) : rgb(0, 0, 0);
    }
}

bool IsDateLine(QStringView line)
{
    // A line of 9 characters or fewer is searched whole, and a line shorter than 3 characters is
    // compared whole with the 3-character endings.
    const QStringView last9 = line.size() > 9 ? line.sliced(line.size() - 9) : line;
    const QStringView last3 = line.size() > 3 ? line.sliced(line.size() - 3) : line;
    return last9.contains(u"ボートレース") || last3 == u"競艇場" || last3 == u"競走場";
}

namespace {

bool numericNarrow(QStringView text, double* value)
{
    // Full-width digits are narrowed to ASCII before the test, so "２０２４" reads as 2024.
    const QString narrow = StrNarrow(text.toString());
    if (!IsNumeric(narrow))
        return false;
    *value = CDbl(narrow);
    return true;
}

} // namespace

DateLineValues ReadDateLine(QStringView line)
{
    DateLineValues v;
    double year = 0, month = 0, day = 0, total = 0;
    // MidView positions are 1-based; the date is set only when year, month and day are all
    // numeric.
    if (numericNarrow(MidView(line, 18, 4), &year) && numericNarrow(MidView(line, 23, 2), &month)
        && numericNarrow(MidView(line, 26, 2), &day)) {
        const QString two = QStringLiteral("00");
        v.raceDate = Format(year, two) + QLatin1Char('/') + Format(month, two) + QLatin1Char('/') + Format(day, two);
    }
    if (numericNarrow(MidView(line, 5, 2), &total))
        v.totalDay = CInt(total);
    return v;
}
