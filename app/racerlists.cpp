/*
 * Builds the racer list, the program page text and the racer search of the program window from the
 * working copies in the program folder. SensyuList keeps its rows as string lists: Load fills them
 * from e.Bangumi and e.Sensyu, and ColumnClick re-sorts them through SortListRows.
 * BuildBangumiPages reads the meeting table and renders each stadium whose block loads as
 * tab-separated text. FindRacer turns a typed name or number into a registration number, then
 * scans BANGUMI.QVL for the stadium block that lists it.
 */
#include "app/racerlists.h"

#include "common/cp932.h"
#include "common/format.h"
#include "common/kyotei.h"
#include "common/strutil.h"
#include "datafiles/bangumifile.h"
#include "engine/engine.h"
#include "platform/programfolder.h"
#include "platform/ui.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// rightJustified is called without truncation, so a text longer than width comes back whole.
QString padLeft(const QString& text, int width) { return text.rightJustified(width, QLatin1Char(' ')); }

QDate dateOf(const QString& text)
{
    const QString t = text.trimmed();
    // The patterns are tried in this order and the first valid date wins; a text that fits none
    // gives an invalid date.
    for (const char* pattern : {"yyyy/MM/dd", "yyyy/M/d", "yyyyMMdd", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(pattern));
        if (d.isValid())
            return d;
    }
    return QDate();
}

QByteArray readAll(const QString& path, bool& ok)
{
    QFile f(path);
    ok = f.open(QIODevice::ReadOnly);
    return ok ? f.readAll() : QByteArray();
}

} // namespace

void SortListRows(QVector<QStringList>& rows, int key, SortMode mode, bool descending)
{
    // value() gives an empty cell when a row is shorter than the key column.
    const auto cell = [key](const QStringList& row) { return row.value(key); };
    const auto less = [&](const QStringList& a, const QStringList& b) {
        switch (mode) {
        case SortMode::Number:
            return Val(cell(a)) < Val(cell(b));
        case SortMode::Date: {
            const QDate da = dateOf(cell(a)), db = dateOf(cell(b));
            // Invalid dates sort before valid ones and compare equal among themselves, so
            // stable_sort keeps their original order.
            if (!da.isValid() || !db.isValid())
                return !da.isValid() && db.isValid();
            return da < db;
        }
        case SortMode::Text:
            break;
        }
        return cell(a) < cell(b);
    };
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // order in both directions.
    if (descending)
        std::stable_sort(rows.begin(), rows.end(), [&](const QStringList& a, const QStringList& b) { return less(b, a); });
    else
        std::stable_sort(rows.begin(), rows.end(), less);
}

const QStringList& SensyuList::Titles()
{
    static const QStringList titles{QStringLiteral("SEQ"),  QStringLiteral("登録番号"), QStringLiteral("選手名"),
                                    QStringLiteral("出身"), QStringLiteral("級"),       QStringLiteral("勝率"),
                                    QStringLiteral("２連率"), QStringLiteral("平均ST"), QStringLiteral("S発順"),
                                    QStringLiteral("能力指数"), QStringLiteral("得点率")};
    return titles;
}

// For example, 7 becomes "07", padded to " 07".
QString SensyuListSeq(int i) { return padLeft(Format(i, QStringLiteral("00")), 3); }

void SensyuList::Load(const Engine& e)
{
    rows_.clear();
    // Load resets the flag, so the first ColumnClick after it sorts ascending.
    ascending_ = false;
    const cBangumiFile& b = e.Bangumi;
    const cSensyuFile& s = e.Sensyu;
    // One row per participating racer, with i running from 1 to ParticipationNumbers; with no
    // racers the list stays empty.
    for (int i = 1; i <= b.ParticipationNumbers(); ++i) {
        const QString no = b.ParticipationSenyuNo(i);
        rows_ << QStringList{SensyuListSeq(i),
                             no,
                             b.IndexToSenyuName(i),
                             s.Birthplace(no).trimmed(),
                             b.IndexToSenyuClass(i),
                             padLeft(Format(b.IndexToSenyuZenkokuSyoritu(i), QStringLiteral("0.00")), 5),
                             padLeft(Format(b.IndexToSenyuZenkokuFSyoritu(i), QStringLiteral("0.00")), 6),
                             Format(s.StartTiming(no), QStringLiteral("0.00")),
                             Format(s.StratHatujyun(no), QStringLiteral("0.0")),
                             QString::number(s.Ability(no)),
                             padLeft(Format(b.IndexToTokutenritu(i), QStringLiteral("0.00")), 5)};
    }
}

void SensyuList::ColumnClick(int column)
{
    ascending_ = !ascending_;
    // Columns 2..4 (name, birthplace, class) are compared as text, and every other column as a
    // number through Val.
    const SortMode mode = column >= 2 && column <= 4 ? SortMode::Text : SortMode::Number;
    SortListRows(rows_, column, mode, !ascending_);
    // After each sort the SEQ column is renumbered 1, 2, ... in the new order, so it shows the
    // row's position.
    for (int i = 0; i < rows_.size(); ++i)
        rows_[i][0] = SensyuListSeq(i + 1);
}

QString BangumiPageText(const cBangumiFile& b)
{
    const QString crlf = QStringLiteral("\r\n");
    const QChar tab = QLatin1Char('\t');
    QString text = QLatin1Char(' ') + b.TitleLong() + crlf;
    // Races are laid out four per block: 12 races give 1-4, 5-8 and 9-12, while 10 races end with
    // a block of 9-10.
    for (int first = 1; first <= b.RaceNumbers(); first += 4) {
        const int last = std::min(first + 3, b.RaceNumbers());
        for (int n = first; n <= last; ++n) {
            text += QLatin1Char(' ') + QString::number(n) + QLatin1Char('R');
            // No tab follows a block's fourth column; the header row takes two tabs per column
            // where racer rows take one.
            if (n - first < 3)
                text += QString(2, tab);
        }
        text += crlf;
        for (int f = 1; f <= 6; ++f) {
            for (int n = first; n <= last; ++n) {
                text += QLatin1Char(' ') + QString::number(f) + QLatin1Char(' ') + b.SensyuName(n, f) + QLatin1Char(' ')
                        + b.SensyuClass(n, f);
                if (n - first < 3)
                    text += tab;
            }
            text += crlf;
        }
        text += crlf;
    }
    return text;
}

BangumiPages BuildBangumiPages(const ProgramFolder& folder, UserInterface& ui)
{
    BangumiPages pages;
    cBangumiFile program(folder);
    KaisaiTable table;
    // Without the meeting table no page is built, and the returned pages keep their defaults.
    if (!OkOrShow(ui, program.KaisaiCheck(table)))
        return pages;
    for (int code = 1; code <= 24; ++code) {
        if (table[size_t(code)].isEmpty())
            continue;
        // The code is padded to two digits, so 3 becomes "03"; a stadium whose block does not load
        // is skipped and keeps its defaults.
        if (!OkOrShow(ui, program.FileLoad(QStringLiteral("%1").arg(code, 2, 10, QLatin1Char('0')))))
            continue;
        pages.page[size_t(code)] = BangumiPageText(program);
        pages.enabled[size_t(code)] = true;
        // shown ends as the first stadium code that loaded, and stays 0 while none has.
        if (!pages.shown)
            pages.shown = code;
    }
    return pages;
}

bool FindAvailable(const ProgramFolder& folder, UserInterface& ui)
{
    if (QFileInfo::exists(folder.AppFilePath(QStringLiteral("BANGUMI.QVL"))))
        return true;
    ui.ShowMessage(QStringLiteral("番組ファイルが見つかりません。"), MsgIcon::Warning);
    return false;
}

QString NarrowKana(const QString& text)
{
    QString kata = text;
    // Shifts hiragana U+3041..U+3096 by 0x60 onto the matching katakana, so U+3042 あ becomes
    // U+30A2 ア before narrowing.
    for (QChar& c : kata)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(c.unicode() + 0x60);
    return StrNarrow(kata);
}

int FindRacer(const ProgramFolder& folder, UserInterface& ui, const QString& typed)
{
    QString text = StrNarrow(typed).trimmed();
    QString number = text;
    if (!IsNumeric(text)) {
        const QString sensyuPath = folder.AppFilePath(QStringLiteral("SENSYU.QVL"));
        bool ok = false;
        // The racer file is read only when it exists; a missing file and one that cannot be opened
        // get separate messages.
        const QByteArray bytes = QFileInfo::exists(sensyuPath) ? readAll(sensyuPath, ok) : QByteArray();
        if (!QFileInfo::exists(sensyuPath)) {
            ui.ShowMessage(QStringLiteral("選手ファイルが見つかりません。"), MsgIcon::Warning);
            return 0;
        }
        if (!ok) {
            ui.ShowMessage(QStringLiteral("選手ファイルを開けません。"), MsgIcon::Warning);
            return 0;
        }
        const QString kana = NarrowKana(text);
        number.clear();
        for (const QByteArray& line : SplitLines(bytes)) {
            const QString l = Cp932ToText(line);
            // An empty kana matches nothing; the first line whose name field starts with the typed
            // kana wins, so a prefix shared by several racers gives the first one in file order.
            if (!kana.isEmpty() && NarrowKana(Mid(l, 13, 15)).startsWith(kana)) {
                number = Left(l, 4);
                break;
            }
        }
        if (number.isEmpty()) {
            ui.ShowMessage(text + QStringLiteral(" 選手は選手ファイルに見つかりません。"), MsgIcon::Information);
            return 0;
        }
    }

    bool ok = false;
    const QByteArray program = readAll(folder.AppFilePath(QStringLiteral("BANGUMI.QVL")), ok);
    if (!ok) {
        ui.ShowMessage(QStringLiteral("番組ファイルが見つかりません。"), MsgIcon::Warning);
        return 0;
    }
    QString stadium;
    QString found;
    // stadium holds the code of the block being scanned: a BBGN line sets it and a BEND line
    // clears it, so a number found outside any block leaves code 0.
    for (const QByteArray& line : SplitLines(program)) {
        const QString l = Cp932ToText(line);
        const QString mark = Mid(l, 3, 4);
        if (mark == QLatin1String("BBGN"))
            stadium = Left(l, 2);
        else if (mark == QLatin1String("BEND"))
            stadium.clear();
        else if (mark == number) {
            found = l;
            break;
        }
    }
    const int code = stadium.toInt();
    // Only the first line that matches counts, and only stadium codes 1..24 lead to the question;
    // anything else ends in the "not entered" message.
    if (!found.isEmpty() && code >= 1 && code <= 24) {
        const QString question = Mid(found, 7, 4) + QStringLiteral(" 選手は") + KyoteijyoName(code)
                                 + QStringLiteral("競艇場に出場予定です。") + QStringLiteral("\r\n")
                                 + QStringLiteral("この競艇場を選択しますか。");
        // Returns the stadium code only when the user answers yes, and 0 otherwise.
        return ui.AskYesNo(question) ? code : 0;
    }
    ui.ShowMessage(QStringLiteral("出場予定はありません。") + QStringLiteral("\r\n") + QStringLiteral("登録番号: ") + number,
                   MsgIcon::Information);
    return 0;
}
