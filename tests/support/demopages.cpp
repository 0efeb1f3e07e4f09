/*
 * Rewrites a saved race page as text so that its own race address and its racer numbers name
 * another race, and returns it as UTF-8.
 */
#include "support/demopages.h"

#include <QRegularExpression>

QByteArray MovePage(const QByteArray& page, int raceNo, const QString& code, const QString& date,
                    const QStringList& racers)
{
    QString text = QString::fromUtf8(page);
    // Takes the race number, the two-digit stadium code and the eight-digit day from the first
    // race card link, whether its ampersands are plain or written as "&amp;".
    static const QRegularExpression self(
        QStringLiteral("racelist\\?rno=(\\d{1,2})&(?:amp;)?jcd=(\\d{2})&(?:amp;)?hd=(\\d{8})"));
    const QRegularExpressionMatch m = self.match(text);
    if (m.hasMatch()) {
        const QString r = m.captured(1), c = m.captured(2), d = m.captured(3);
        // The lookahead keeps the other races' links: with r "1", "rno=1&" changes but "rno=12&"
        // does not, and the digit lookaheads below do the same for longer numbers.
        text.replace(QRegularExpression(QStringLiteral("rno=%1(?=&)").arg(r)), QStringLiteral("rno=%1").arg(raceNo));
        text.replace(QRegularExpression(QStringLiteral("jcd=%1(?!\\d)").arg(c)), QStringLiteral("jcd=") + code);
        text.replace(QRegularExpression(QStringLiteral("hd=%1(?!\\d)").arg(d)), QStringLiteral("hd=") + date);
    }
    if (!racers.isEmpty()) {
        static const QRegularExpression toban(QStringLiteral("toban=(\\d{4})"));
        QStringList seen;
        // Distinct four-digit racer numbers in order of first mention, no more than replacements
        // given, so extra racers keep theirs.
        for (auto it = toban.globalMatch(text); it.hasNext() && seen.size() < racers.size();) {
            const QString n = it.next().captured(1);
            if (!seen.contains(n))
                seen << n;
        }
        // Through a placeholder, so that a racer who appears in both lists is not moved twice.
        for (int i = 0; i < seen.size(); ++i)
            text.replace(QStringLiteral("toban=") + seen[i], QStringLiteral("toban=\x01%1\x01").arg(i));
        for (int i = 0; i < seen.size(); ++i)
            text.replace(QStringLiteral("toban=\x01%1\x01").arg(i), QStringLiteral("toban=") + racers[i]);
    }
    return text.toUtf8();
}
