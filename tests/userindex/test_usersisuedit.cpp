// The user index dialogs' logic: the formula editor's keys, its check with test values, and
// the properties dialog's working copy.
#include "userindex/usersisuedit.h"

#include "userindex/mDirectCalculate.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Presses keys written as blank-separated names; returns the formula.
QString Keys(FormulaTokens& f, const QString& keys)
{
    for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        f.Press(k);
    return f.Siki();
}

TEST(FormulaTokens, KeysTable)
{
    struct Case {
        const char* keys;
        const char* formula;
    } cases[] = {
        {"( A + B ) * 2", "( A + B ) * 2"},
        {"( )", "("},                 // ")" right after "("
        {"( A + )", "( A +"},         // ")" after an operator
        {"1 . . 5", "1.5"},
        {". 5", "0.5"},
        {"0 0", "0"},
        {"+ 1", "1"},                 // no leading operator
        {"1 + * 2", "1 + 2"},         // no two operators in a row
        {"A B", "A"},                 // no two variables in a row
        {"A 1", "A"},                 // no digit after a variable
        {"( 1 + 2 ) 3 A (", "( 1 + 2 )"}, // nothing but an operator after ")"
        {"( 1 + 2 ) )", "( 1 + 2 )"}, // no more ")" than "("
        {"( 1 )", "( 1"},             // ")" needs three tokens before it
        {"1 )", "1"},                 // ")" needs three tokens first
        {"( - 3 ) * 2", "( - 3 ) * 2"}, // a sign after "("
        {"Y", ""},                    // not a variable of the editor
        {"1 + 2 CLR", ""},
        {"C + D", "C + D"},           // the letter C is a variable, not the clear key
        {"1 2 . 5 BS BS BS", "1"},
    };
    for (const Case& c : cases) {
        FormulaTokens f;
        EXPECT_EQ(Keys(f, QString::fromLatin1(c.keys)), QString::fromLatin1(c.formula)) << c.keys;
    }
}

TEST(FormulaTokens, BackspaceStepByStep)
{
    FormulaTokens f;
    Keys(f, QStringLiteral("( A + 1 2 . 5"));
    const QStringList expected{QStringLiteral("( A + 12."), QStringLiteral("( A + 12"), QStringLiteral("( A + 1"),
                               QStringLiteral("( A +"), QStringLiteral("( A"), QStringLiteral("(")};
    for (const QString& e : expected) {
        EXPECT_TRUE(f.Press(QStringLiteral("BS")));
        EXPECT_EQ(f.Siki(), e);
    }
    EXPECT_EQ(f.openCount(), 1);
    f.Press(QStringLiteral("BS"));
    EXPECT_EQ(f.count(), 0);
    EXPECT_EQ(f.openCount(), 0);
    EXPECT_FALSE(f.Press(QStringLiteral("BS")));
    // A removed ")" may be entered again.
    Keys(f, QStringLiteral("( 1 + 2 ) BS )"));
    EXPECT_EQ(f.Siki(), QStringLiteral("( 1 + 2 )"));
    EXPECT_EQ(f.closeCount(), 1);
}

TEST(FormulaTokens, AtMostThirtyTwoTokens)
{
    FormulaTokens f;
    for (int i = 0; i < 15; ++i)
        Keys(f, QStringLiteral("1 +"));
    Keys(f, QStringLiteral("A")); // 31 tokens
    EXPECT_EQ(f.count(), 31);
    EXPECT_FALSE(f.Press(QStringLiteral("+"))); // an operator at 31 would leave no room
    EXPECT_FALSE(f.Press(QStringLiteral("*")));
    EXPECT_EQ(f.CountText(), QStringLiteral("31/32"));

    FormulaTokens g;
    Keys(g, QStringLiteral("("));
    for (int i = 0; i < 15; ++i)
        Keys(g, QStringLiteral("1 +"));
    EXPECT_EQ(g.count(), 31);
    EXPECT_TRUE(g.Press(QStringLiteral("2")));
    EXPECT_EQ(g.count(), 32);
    EXPECT_FALSE(g.Press(QStringLiteral(")"))); // full
    EXPECT_TRUE(g.Press(QStringLiteral("5")));  // a digit still joins the last number
}

TEST(FormulaTokens, LoadCountsBracketsAndLabels)
{
    FormulaTokens f;
    f.Load(QStringLiteral("( A + C ) * 2 - G / 10"));
    EXPECT_EQ(f.openCount(), 1);
    EXPECT_EQ(f.closeCount(), 1);
    EXPECT_EQ(f.SikiLabels(), QStringLiteral("( 全国勝率 + 当地勝率 ) * 2 - 体重 / 10"));
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many << QStringLiteral("1");
    f.Load(many.join(QStringLiteral(" + ")));
    EXPECT_EQ(f.count(), 32);
}

TEST(FormulaCheck, SyntaxTestValuesAndEvaluation)
{
    RecordingUi ui;
    // Unbalanced brackets: the message in the status panel, no question asked.
    FormulaCheck c = CheckFormulaWithTestValues(QStringLiteral("( A + B"), QStringLiteral("##0.00"), ui);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.statusText, QStringLiteral("括弧の数が不正です。"));
    EXPECT_TRUE(ui.messages.isEmpty());

    // A / B with 1 and 0: the division-by-zero box.
    ui.textAnswers = {QStringLiteral("1"), QStringLiteral("0")};
    c = CheckFormulaWithTestValues(QStringLiteral("A / B"), QStringLiteral("##0.00"), ui);
    EXPECT_FALSE(c.ok);
    ASSERT_EQ(ui.messages.size(), 3); // two input boxes, one message
    EXPECT_EQ(ui.messages[0].title, QStringLiteral("全国勝率"));
    EXPECT_EQ(ui.messages[1].title, QStringLiteral("全国２連対率"));
    EXPECT_EQ(ui.messages[1].text, QStringLiteral("数値を入力してください。"));
    EXPECT_EQ(ui.messages[2].title, QStringLiteral("エラー"));
    EXPECT_EQ(ui.messages[2].text, mDirectCalculate::CalcErrorText(11) + QStringLiteral("\n式　: 1 / 0\n"));

    // Success: the result in the chosen format in the title.
    ui.messages.clear();
    ui.textAnswers = {QStringLiteral("6.5"), QStringLiteral("31.25")};
    c = CheckFormulaWithTestValues(QStringLiteral("( A + B ) * 2"), QStringLiteral("###0.0"), ui);
    EXPECT_TRUE(c.ok);
    EXPECT_EQ(c.statusText, QString());
    ASSERT_EQ(ui.messages.size(), 3);
    EXPECT_EQ(ui.messages[2].title, QStringLiteral("結果は 75.5 となりました。"));
    EXPECT_EQ(ui.messages[2].text,
              QStringLiteral("式: ( 6.5 + 31.25 ) * 2\n\n定義式が正しければ「登録」ボタンを押して終了してください。"));

    // Cancel in the input box stops the check.
    ui.messages.clear();
    ui.textAnswers = {QStringLiteral("1"), std::nullopt};
    c = CheckFormulaWithTestValues(QStringLiteral("A + B"), QStringLiteral("##0.00"), ui);
    EXPECT_FALSE(c.ok);
    EXPECT_EQ(c.statusText, QStringLiteral("確認処理を中断しました。"));
    EXPECT_EQ(ui.messages.size(), 2);
}

UserSisuSet SampleSet()
{
    UserSisuSet set;
    InitRankPairs(set);
    set.defs[2].Defined = true;
    set.defs[2].Name = QStringLiteral("勝率重視");
    set.defs[2].Equation = QStringLiteral("A * 2 + C");
    set.defs[2].Format = QStringLiteral("##0.00");
    set.defs[2].Vote = {0, 1, 0, 7, 0, 0, 0};
    set.ActiveUserSisu = 2;
    return set;
}

TEST(UserSisuProperties, SelectionView)
{
    UserSisuProperties p(SampleSet());
    EXPECT_EQ(p.selected(), 2);
    EXPECT_EQ(p.ItemText(0), QStringLiteral("使用しない"));
    EXPECT_EQ(p.ItemText(1), QStringLiteral("未定義 1"));
    EXPECT_EQ(p.ItemText(2), QStringLiteral("勝率重視"));

    UserSisuProperties::View v = p.view();
    EXPECT_TRUE(v.slotEnabled && v.deleteEnabled && v.editEnabled && v.isDefault);
    EXPECT_EQ(v.definition, QStringLiteral("全国勝率 * 2 + 当地勝率"));
    EXPECT_EQ(v.votes[0], 1);
    EXPECT_EQ(v.votes[2], 7);

    p.Select(1); // undefined: editable, nothing else
    v = p.view();
    EXPECT_FALSE(v.slotEnabled || v.deleteEnabled || v.isDefault);
    EXPECT_TRUE(v.editEnabled);
    p.Select(0);
    v = p.view();
    EXPECT_FALSE(v.editEnabled || v.deleteEnabled);
    EXPECT_EQ(v.definition, QString());

    // Changes to an undefined slot are not kept.
    p.Select(1);
    p.SetVote(1, 5);
    EXPECT_EQ(p.def(1).Vote[1], 0);
}

TEST(UserSisuProperties, DeleteTheDefaultThenConfirm)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("Users.qvl"));
    UserSisuSet set = SampleSet();
    UserSisuProperties p(set);
    RecordingUi ui;

    ui.yesNoAnswers = {false};
    EXPECT_FALSE(p.Delete(ui, QString()));
    EXPECT_TRUE(p.def(2).Defined);
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("標準設定になっていますが、このユーザー予想指数を削除しますか。\n勝率重視"));

    ui.yesNoAnswers = {true};
    EXPECT_TRUE(p.Delete(ui, QString()));
    EXPECT_FALSE(p.def(2).Defined);
    EXPECT_EQ(p.ItemText(2), QStringLiteral("未定義 2"));
    EXPECT_FALSE(p.view().deleteEnabled);
    EXPECT_TRUE(set.defs[2].Defined); // only the working copy so far

    ASSERT_TRUE(p.Confirm(set, file));
    UserSisuSet again;
    LoadUserSisuDefs(again, file);
    EXPECT_EQ(again.ActiveUserSisu, 2); // still names the deleted slot
    EXPECT_FALSE(again.defs[2].Defined);
}

TEST(UserSisuProperties, EditedSlotAndDefault)
{
    UserSisuSet set = SampleSet();
    UserSisuProperties p(set);
    p.Select(4);
    set.defs[4].Defined = true; // what the editor registers
    set.defs[4].Name = QStringLiteral("新規 4");
    set.defs[4].Equation = QStringLiteral("U");
    set.defs[4].Format = QStringLiteral("#####0");
    p.TakeEdited(set);
    p.SetVote(2, 30);
    p.SetAscending(true);
    p.SetEqualType(1);
    p.MakeDefault();

    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("Users.qvl"));
    UserSisuSet target = SampleSet();
    ASSERT_TRUE(p.Confirm(target, file));
    UserSisuSet again;
    LoadUserSisuDefs(again, file);
    EXPECT_EQ(again.ActiveUserSisu, 4);
    EXPECT_EQ(again.defs[4].Equation, QStringLiteral("U"));
    EXPECT_EQ(again.defs[4].Vote[2], 30);
    EXPECT_TRUE(again.defs[4].Ascending);
    EXPECT_EQ(again.defs[4].EqualType, 1);
    EXPECT_TRUE(again.defs[2].Defined);
}

} // namespace
