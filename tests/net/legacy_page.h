/*
 * Builds old-style odds pages as text and as the bytes a site would send, so the odds reader can
 * be tested. legacyPage lays out five tables under their Japanese markers: 120 trifecta cells in
 * five blocks of four rows over the six first boats, 20 trio cells grouped by their lowest boat
 * with rowspans, and three pair tables drawn by one lambda. nthOther decides which boats fill each
 * row, so each combination appears once, and the odds helpers make each value name its cell.
 * flashPage gives a short result page, and ToEucJp turns either page into EUC-JP bytes.
 */
#pragma once
// An old-style odds page built from the markers its reader follows (the organizer no longer
// serves these pages): every trifecta, trio, exacta, quinella and wide cell, with odds that
// name their combination ("123.5" for 1-2-3).
#include <QByteArray>
#include <QString>

#include <iconv.h>

#include <algorithm>
#include <initializer_list>

namespace legacy_page {


// Each bet type has its own decimal digit (.5 trifecta, .1 trio, .2 exacta, quinella and wide), so
// a value read into the wrong table shows it. For example, trioOdds(1,2,3) gives "123.1".
inline QString trifectaOdds(int f, int s, int t) { return QStringLiteral("%1%2%3.5").arg(f).arg(s).arg(t); }
inline QString trioOdds(int a, int b, int c) { return QStringLiteral("%1%2%3.1").arg(a).arg(b).arg(c); }
inline QString exactaOdds(int f, int s) { return QStringLiteral("%1%2.2").arg(f).arg(s); }

// The k-th (1-based) boat of 1..6 other than the given ones.
inline int nthOther(int k, std::initializer_list<int> not_)
{
    // Counts down k over the boats not excluded. For nthOther(2, {1}): 1 is skipped, 2 takes k to
    // 1, and 3 takes it to 0, so the result is 3.
    for (int b = 1; b <= 6; ++b) {
        if (std::find(not_.begin(), not_.end(), b) != not_.end())
            continue;
        if (--k == 0)
            return b;
    }
    // Reached when fewer than k boats are left. For example, k = 6 with one boat excluded gives 0.
    return 0;
}

// The trifecta and trio tables wrap boat numbers in font elements. The pair tables put them in
// plain cells of class "x".
inline QString font(int boat) { return QStringLiteral("<font color=\"#000\">%1</font>").arg(boat); }

inline QString legacyPage(const QString& date = QStringLiteral("20260725"))
{
    // The date only feeds the update-time comment. The time in that comment and in the text line
    // is always 13:46.
    QString p = QStringLiteral("<HTML><!-- update time (") + date + QStringLiteral(" 13:46) -->\n<BODY>")
        + QStringLiteral("このデータは13時46分現在のものです<BR>\n３連単オッズ\n<TABLE border=1>\n");
    // Each block fixes the second boat as the block-th boat other than the first. Its first row
    // gives that second boat a rowspan of 4 cell, followed by the first of the four remaining
    // third boats.
    for (int block = 1; block <= 5; ++block) {
        p += QStringLiteral("<TR>");
        for (int f = 1; f <= 6; ++f) {
            const int s = nthOther(block, {f});
            const int t = nthOther(1, {f, s});
            p += QStringLiteral("<TD rowspan=\"4\">") + font(s) + QStringLiteral("</TD><TD>") + font(t)
                + QStringLiteral("</TD><TD align=\"right\">") + trifectaOdds(f, s, t) + QStringLiteral("</TD>");
        }
        p += QStringLiteral("</TR>\n");
        // Rows 2 to 4 of a block list only the third boat and the odds. Together with row 1 they
        // cover all four thirds, so each block has 6 × 4 cells and the page has 120 in all.
        for (int row = 2; row <= 4; ++row) {
            p += QStringLiteral("<TR>");
            for (int h = 1; h <= 6; ++h) {
                const int s = nthOther(block, {h});
                const int t = nthOther(row, {h, s});
                p += QStringLiteral("<TD>") + font(t) + QStringLiteral("</TD><TD align=\"right\">") + trifectaOdds(h, s, t)
                    + QStringLiteral("</TD>");
            }
            p += QStringLiteral("</TR>\n");
        }
    }
    p += QStringLiteral("</TABLE>\n３連複オッズ\n<TABLE>\n");
    // Index g holds the row count of a group whose lowest boat has g boats above it. For g = 4 the
    // lowest boat is 1, and 1 has 10 pairs among boats 2 to 6.
    const int firstRows[5] = {0, 1, 3, 6, 10};
    for (int g = 4; g >= 1; --g) {
        const int first = 5 - g;
        p += QStringLiteral("<TR><TD rowspan=\"%1\">").arg(firstRows[g]) + font(first) + QStringLiteral("</TD>");
        for (int l = g; l >= 1; --l) {
            // For g = 4 (first = 1), l runs from 4 down to 1 and gives second = 2, 3, 4, 5 with
            // rowspans 4, 3, 2, 1. Each rowspan matches the number of thirds above that second
            // boat.
            const int second = first + (g - l) + 1;
            p += QStringLiteral("<TD rowspan=\"%1\">").arg(l) + font(second) + QStringLiteral("</TD>");
            for (int third = second + 1; third <= 6; ++third)
                p += QStringLiteral("<TD>") + font(third) + QStringLiteral("</TD><TD align=right>") + trioOdds(first, second, third)
                    + QStringLiteral("</TD></TR>\n<TR>");
        }
        p += QStringLiteral("</TR>\n");
    }
    p += QStringLiteral("</TABLE>\n");
    // The exacta, quinella and wide tables share this layout. Column j is the first boat, and row
    // r holds its r-th other boat.
    auto pairs = [&](const QString& marker, bool upperOnly, const QString& sep) {
        p += marker + QStringLiteral("\n<TABLE>\n<TR><TH>1</TH><TH>2</TH></TR>\n");
        for (int row = 1; row <= 5; ++row) {
            p += QStringLiteral("<TR>");
            for (int j = 1; j <= 6; ++j) {
                const int other = nthOther(row, {j});
                // Quinella and wide list each pair once, under its smaller boat. The cell where
                // the other boat is smaller is left blank, which keeps 15 of the 30 cells.
                if (upperOnly && other < j)
                    p += QStringLiteral("<TD class=\"x\">&nbsp;</TD><TD></TD>");
                else
                    p += QStringLiteral("<TD class=\"x\">%1</TD><TD class=\"o\">").arg(other) + exactaOdds(j, other).replace(QStringLiteral("."), sep)
                        + QStringLiteral("</TD>");
            }
            p += QStringLiteral("</TR>\n");
        }
        p += QStringLiteral("</TABLE>\n");
    };
    pairs(QStringLiteral("２連単オッズ"), false, QStringLiteral("."));
    pairs(QStringLiteral("２連複オッズ"), true, QStringLiteral("."));
    // Wide odds reuse the exacta value with the dot swapped for the separator. For example, "12.2"
    // becomes "12&nbsp;-&nbsp;2".
    pairs(QStringLiteral("拡連複オッズ"), true, QStringLiteral("&nbsp;-&nbsp;"));
    return p + QStringLiteral("</BODY></HTML>\n");
}

// Only the race number varies. The page always holds one exacta result row, 3-1, with its payout.
inline QString flashPage(int race)
{
    return QStringLiteral("<html><!-- update time (20260725 15:10) -->\n<body>第%1レース　レース結果<br>\n").arg(race)
        + QStringLiteral("<table><tr><td>２連単</td><td>3-1</td><td>1,280円</td></tr></table></body></html>");
}

// The page as the site sent it: EUC-JP bytes (glibc's converter; empty when it fails).
inline QByteArray ToEucJp(const QString& text)
{
    QByteArray in = text.toUtf8();
    // The output buffer is twice the UTF-8 size plus 16 bytes, and the conversion runs in one
    // iconv call.
    QByteArray out(in.size() * 2 + 16, '\0');
    iconv_t cd = iconv_open("EUC-JP", "UTF-8");
    // iconv_open reports failure as (iconv_t)-1, for example when the converter lacks EUC-JP.
    if (cd == iconv_t(-1))
        return {};
    char* src = in.data();
    char* dst = out.data();
    size_t srcLeft = size_t(in.size());
    size_t dstLeft = size_t(out.size());
    const size_t done = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // Any stop of the conversion, such as an unconvertible character or a full buffer, gives an
    // empty result rather than a partial page.
    if (done == size_t(-1))
        return {};
    // dstLeft is the unused tail of the buffer. Trimming it leaves exactly the bytes written.
    out.resize(out.size() - qsizetype(dstLeft));
    return out;
}

} // namespace legacy_page
