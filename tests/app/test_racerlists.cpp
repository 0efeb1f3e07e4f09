// The racer lists over the demo folder (its program of 2024-01-06 with 16 stadium blocks,
// 三国's empty, and its racer file): the list sorting, the per-stadium pages and the search.
#include "app/racerlists.h"
#include "datafiles/bangumifile.h"
#include "engine/engine.h"
#include "platform/programfolder.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Copies the demo folder's program file and racer file into a fresh temporary folder, so each test
// can load, search or delete them without touching the demo folder itself.
struct DemoCopy {
    DemoCopy()
    {
        for (const char* name : {"BANGUMI.QVL", "SENSYU.QVL"})
            QFile::copy(TestDataDir() + QStringLiteral("/../../demo/") + QLatin1String(name), tmp.filePath(QLatin1String(name)));
    }
    // tmp is declared before folder because folder is built from tmp.path(); members are set up in
    // declaration order, and the constructor body copies the files only after both exist.
    QTemporaryDir tmp;
    ProgramFolder folder{tmp.path()};
    RecordingUi ui;
};

// Collects one cell per row; QStringList::value returns an empty string for a row shorter than
// col, so short rows give "" instead of reading out of range.
QStringList column(const QVector<QStringList>& rows, int col)
{
    QStringList cells;
    for (const QStringList& r : rows)
        cells << r.value(col);
    return cells;
}

TEST(SortListRows, ModesAndDirections)
{
    // Rows a and c tie on column 1, column 3 differs only by letter case, and row c's date
    // "2024/1/2" has no zero padding, so date order and text order on column 2 disagree.
    const QVector<QStringList> rows{{"a", " 9.50", "2024/01/06", "x"},
                                    {"b", "10.00", "2023/12/31", "y"},
                                    {"c", " 9.50", "2024/1/2", "X"}};
    struct Case {
        int key;
        SortMode mode;
        bool descending;
        QStringList order; // column 0 afterwards
    };
    // Worked orders: numbers ascending are 9.50, 9.50, 10.00, giving a, c, b; descending puts b
    // first while a still stays ahead of c; as dates 2023/12/31 < 2024/1/2 < 2024/01/06, giving b,
    // c, a; as text '0' sorts before '1', so "2024/01/06" comes before "2024/1/2".
    const Case cases[] = {
        {1, SortMode::Number, false, {"a", "c", "b"}}, // equal keys keep their order
        {1, SortMode::Number, true, {"b", "a", "c"}},
        {3, SortMode::Text, false, {"c", "a", "b"}},   // binary: "X" before "x"
        {2, SortMode::Date, false, {"b", "c", "a"}},
        {2, SortMode::Text, false, {"b", "a", "c"}},   // as text "2024/01" < "2024/1/"
    };
    for (const Case& c : cases) {
        // Each case sorts its own copy of rows, so no case starts from another case's order.
        QVector<QStringList> sorted = rows;
        SortListRows(sorted, c.key, c.mode, c.descending);
        EXPECT_EQ(column(sorted, 0), c.order) << c.key << " " << int(c.mode) << " " << c.descending;
    }
}

TEST(SensyuList, RowsOfTheDayAndColumnClicksSortAndRenumber)
{
    DemoCopy d;
    Engine e(d.folder, d.ui);
    // The racer file load takes the participating racers' numbers from the program, so the program
    // block of stadium 24 has to be loaded first.
    ASSERT_TRUE(e.Bangumi.FileLoad(QStringLiteral("24")));
    ASSERT_TRUE(e.Sensyu.FileLoad(d.folder.AppFilePath(QStringLiteral("SENSYU.QVL")), e.Bangumi.ParticipationSensyuNoAllGet()));
    SensyuList list;
    list.Load(e);
    const auto& rows = list.Rows();
    // The list holds one row per participating racer, in program order before any column click.
    ASSERT_EQ(rows.size(), e.Bangumi.ParticipationNumbers());
    // 4332 村上彰一: the racer file's birthplace, trimmed; rates padded to their widths.
    const int i = e.Bangumi.SensyuNoToIndex(QStringLiteral("4332"));
    // The index from SensyuNoToIndex counts from 1: row i-1 holds that racer, and its SEQ cell is
    // SensyuListSeq(i).
    const QStringList& r = rows[i - 1];
    EXPECT_EQ(r[0], SensyuListSeq(i));
    EXPECT_EQ(r.mid(1, 6), QStringList({"4332", "村上彰一", "福岡", "B1", " 3.38", " 10.42"}));
    // The win rate " 3.38" is padded to five characters, while the next rate, " 10.42", takes six.
    EXPECT_EQ(r[5].size(), 5);
    // SEQ is a blank followed by two digits, so 7 becomes " 07".
    EXPECT_EQ(SensyuListSeq(7), QStringLiteral(" 07"));

    // 勝率 twice: ascending, then descending; SEQ always counts from the top.
    for (bool ascending : {true, false}) {
        // rows is a reference into list, so it shows the rows as re-sorted by each click; two
        // clicks on column 5 give ascending and then descending order.
        list.ColumnClick(5);
        EXPECT_EQ(list.Ascending(), ascending);
        const QStringList rates = column(rows, 5);
        // For each neighbouring pair, SEQ must equal the position counted from 1, and the rates
        // must be in the clicked direction.
        for (int k = 1; k < rates.size(); ++k) {
            EXPECT_EQ(rows[k][0], SensyuListSeq(k + 1));
            if (ascending)
                EXPECT_LE(rates[k - 1].toDouble(), rates[k].toDouble());
            else
                EXPECT_GE(rates[k - 1].toDouble(), rates[k].toDouble());
        }
    }
    // The flag is shared: the next column's first click sorts ascending again.
    list.ColumnClick(1);
    // The last click on column 5 left the order descending, yet the first click on column 1 sorts
    // ascending again.
    EXPECT_TRUE(list.Ascending());
    // After sorting by racer number ascending, the first row holds the program's first
    // participant.
    EXPECT_EQ(rows.front()[1], e.Bangumi.ParticipationSenyuNo(1));
}

TEST(BangumiPages, PagesOfEveryStadiumAndTheEmptyBlockDisabled)
{
    DemoCopy d;
    // The pages are built straight from the folder's program file, with no Engine.
    const BangumiPages pages = BuildBangumiPages(d.folder, d.ui);
    EXPECT_EQ(pages.shown, 1);
    // enabled and page are indexed by stadium code: 24 and 23 have races.
    EXPECT_TRUE(pages.enabled[24]);
    EXPECT_TRUE(pages.enabled[23]);
    EXPECT_FALSE(pages.enabled[10]); // 三国: a block without races
    EXPECT_TRUE(pages.page[10].isEmpty());
    EXPECT_FALSE(pages.enabled[7]);  // no meeting
    const QStringList lines = pages.page[24].split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines[0], QStringLiteral(" ミッドナイトボートレース１０ＴＨｉｎ大村　　　　　"));
    EXPECT_EQ(lines[1], QStringLiteral(" 1R\t\t 2R\t\t 3R\t\t 4R"));
    // Only the first two race cells are written out; section(..., 2) takes the rest of the line
    // from the third tab field onward, and four cells give three tabs.
    EXPECT_EQ(lines[2], QStringLiteral(" 1 本村　大 B1\t 1 村上彰一 B1\t") + lines[2].section(QLatin1Char('\t'), 2));
    EXPECT_EQ(lines[2].count(QLatin1Char('\t')), 3);
    EXPECT_TRUE(lines[8].isEmpty());
    EXPECT_EQ(lines[9], QStringLiteral(" 5R\t\t 6R\t\t 7R\t\t 8R"));
    EXPECT_EQ(lines[17], QStringLiteral(" 9R\t\t 10R\t\t 11R\t\t 12R"));
}

TEST(FindRacer, NumbersAndKanaInEveryWidth)
{
    struct Case {
        QString typed;
        QString question; // empty: no question
        QString message;  // empty: no message
    };
    // The two questions are built from the racer's name and the stadium where that racer is due to
    // race.
    const QString omura = QStringLiteral("村上彰一 選手は大村競艇場に出場予定です。\r\nこの競艇場を選択しますか。");
    const QString yamada = QStringLiteral("山田竜一 選手は平和島競艇場に出場予定です。\r\nこの競艇場を選択しますか。");
    // A number or kana in half width, full width or hiragana finds the same racer. A name in the
    // racer file but not in the program gives the no-appearance message with its number (5104). An
    // unknown number is echoed as typed, and a kana name missing from the racer file is named in
    // the message.
    const Case cases[] = {
        {QStringLiteral("4332"), omura, {}},
        {QStringLiteral("４３３２ "), omura, {}},
        {QStringLiteral("ﾔﾏﾀﾞ"), yamada, {}}, // the first ﾔﾏﾀﾞ of the file, 3505
        {QStringLiteral("ヤマダ"), yamada, {}},
        {QStringLiteral("やまだ"), yamada, {}},
        {QStringLiteral("ムラカミ　ショウ"), omura, {}}, // full-width blank and small kana
        {QStringLiteral("ﾔﾏﾀﾞ ｼﾞｮｳ"), {}, QStringLiteral("出場予定はありません。\r\n登録番号: 5104")},
        {QStringLiteral("9999"), {}, QStringLiteral("出場予定はありません。\r\n登録番号: 9999")},
        {QStringLiteral("ｱｱｱ"), {}, QStringLiteral("ｱｱｱ 選手は選手ファイルに見つかりません。")},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh copy, so its RecordingUi starts with no messages and no queued
        // answers.
        DemoCopy d;
        EXPECT_EQ(FindRacer(d.folder, d.ui, c.typed), 0) << c.typed.toStdString(); // answered No
        // Each search shows exactly one dialog, either a question or an information message.
        ASSERT_EQ(d.ui.messages.size(), 1) << c.typed.toStdString();
        const RecordedMessage& m = d.ui.messages.front();
        if (!c.question.isEmpty()) {
            EXPECT_EQ(m.kind, QStringLiteral("question"));
            EXPECT_EQ(m.text, c.question);
        } else {
            EXPECT_EQ(m.text, c.message);
            EXPECT_EQ(m.icon, MsgIcon::Information);
        }
    }
}

TEST(FindRacer, YesSwitchesAndMissingFilesAreReported)
{
    {
        DemoCopy d;
        d.ui.yesNoAnswers.push_back(true);
        // A queued Yes answer makes FindRacer return the stadium code of the racer's meeting, 23
        // for racer 4531.
        EXPECT_EQ(FindRacer(d.folder, d.ui, QStringLiteral("4531")), 23);
    }
    {
        DemoCopy d;
        QFile::remove(d.folder.AppFilePath(QStringLiteral("SENSYU.QVL")));
        // A kana search needs the racer file, so without it the search returns 0 with one warning.
        EXPECT_EQ(FindRacer(d.folder, d.ui, QStringLiteral("ﾔﾏﾀﾞ")), 0);
        ASSERT_EQ(d.ui.messages.size(), 1);
        EXPECT_EQ(d.ui.messages[0].text, QStringLiteral("選手ファイルが見つかりません。"));
        EXPECT_EQ(d.ui.messages[0].icon, MsgIcon::Warning);
        // FindAvailable still holds while the program file exists; it fails, and warns, only once
        // that file is gone.
        EXPECT_TRUE(FindAvailable(d.folder, d.ui));
        QFile::remove(d.folder.AppFilePath(QStringLiteral("BANGUMI.QVL")));
        EXPECT_FALSE(FindAvailable(d.folder, d.ui));
        EXPECT_EQ(d.ui.messages.back().text, QStringLiteral("番組ファイルが見つかりません。"));
    }
}

} // namespace
