/*
 * Identifies the race a page's own race-program link names, and lower-cases page text with a
 * per-character path for the common characters.
 */
#include "net/pagetext.h"

#include <QRegularExpression>

bool PageRaceIdentity(const QString& text, int* raceNo, QString* code, QString* date)
{
    // Accepts "&" or the escaped "&amp;" between parameters; only the first link is read.
    static const QRegularExpression link(
        QStringLiteral("racelist\\?rno=(\\d{1,2})&(?:amp;)?jcd=(\\d{2})&(?:amp;)?hd=(\\d{8})"));
    const QRegularExpressionMatch m = link.match(text);
    if (!m.hasMatch())
        return false;
    *raceNo = m.captured(1).toInt();
    *code = m.captured(2);
    *date = m.captured(3);
    return true;
}

bool PageIsOfRace(const QString& text, int raceNo, const QString& code, const QString& date)
{
    int r = 0;
    QString c, d;
    // A page without the link cannot be placed and is not refused.
    if (!PageRaceIdentity(text, &r, &c, &d))
        return true;
    return r == raceNo && c == code && d == date;
}

QString CompactRaceDate(const QString& raceDate)
{
    // The slashed form is tried first, then the compact one; both give yyyymmdd.
    QDate d = QDate::fromString(raceDate, QStringLiteral("yyyy/MM/dd"));
    if (!d.isValid())
        d = QDate::fromString(raceDate, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

QString PageLower(const QString& text)
{
    QString out(text.size(), Qt::Uninitialized);
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    const char16_t* in = reinterpret_cast<const char16_t*>(text.constData());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = in[i];
        // Only A–Z change, each by 0x20, so every character stays one code unit and the output
        // keeps the input's length.
        if (c < 0x80) {
            o[i] = c >= u'A' && c <= u'Z' ? char16_t(c + 0x20) : c;
        } else if (QChar::isSurrogate(c) || c == 0x130) {
            return text.toLower(); // a pair, or the one letter whose lower case is two
        } else {
            o[i] = char16_t(QChar::toLower(char32_t(c)));
        }
    }
    return out;
}
