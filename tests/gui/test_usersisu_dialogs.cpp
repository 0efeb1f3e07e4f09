// The user index dialogs: the formula editor by its buttons and by the keyboard, its check
// (unbalanced brackets, division by zero, a passing formula) and registering; the properties
// dialog's selection, deleting the default index, editing and OK / ｷｬﾝｾﾙ.
#include "gui/platform/qtui.h"
#include "gui/windows/frmUserSisu.h"
#include "gui/windows/frmUserSisuSetting.h"
#include "guiapp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The fixture fills a UserSisuSet with rank pairs, defines slot 2 with a name, equation, format
// and votes, and makes it the active index; the property tests expect exactly these values.
class UserSisuDialogTest : public ::testing::Test {
protected:
    UserSisuDialogTest()
    {
        TestApplication();
        ui.scripted = true;
        InitRankPairs(set);
        set.defs[2].Defined = true;
        set.defs[2].Name = QStringLiteral("勝率重視");
        set.defs[2].Equation = QStringLiteral("( A + C ) * 2");
        set.defs[2].Format = QStringLiteral("###0.0");
        set.defs[2].Vote = {0, 1, 7, 0, 0, 0, 0};
        set.ActiveUserSisu = 2;
    }
    // Clicks one button for each space-separated token, so "CLR A / B" is four presses; each token
    // must name an existing button.
    void Click(frmUserSisuSetting& d, const QString& keys)
    {
        for (const QString& k : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            d.keyButton(k)->click();
    }
    // Sends key presses with key code 0 and only text, so the dialog has to map keys by their
    // text; "(c-1.5)/d" still gives "( C - 1.5 ) / D".
    void Type(QWidget& w, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(&w, &press);
        }
    }
    // The definitions file in the temporary folder; a test checks whether the dialog wrote it.
    QString usersFile() const { return tmp.filePath(QStringLiteral("Users.qvl")); }

    QTemporaryDir tmp;
    QtUi ui;
    UserSisuSet set;
};

TEST_F(UserSisuDialogTest, EditorButtonsBuildTheTokenForm)
{
    // Slot 1 is undefined, so the editor opens with a new name and the default format.
    frmUserSisuSetting d(set, 1, ui);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ユーザー予想指数の編集"));
    EXPECT_EQ(d.txtName()->text(), QStringLiteral("新規 1"));
    EXPECT_EQ(d.cboFormat()->currentText(), QStringLiteral("##0.00"));
    EXPECT_EQ(d.keyButton(QStringLiteral("X"))->text(), QStringLiteral("X 今節ＳＴ"));
    EXPECT_EQ(d.keyButton(QStringLiteral("CLR"))->text(), QStringLiteral("Ｃ"));
    // Traced: the ")" straight after "(" and the one after "+" change nothing, and the ")" after B
    // closes the bracket, so the token form is "( A + B ) * 2". OK stays disabled until a check
    // passes.
    Click(d, QStringLiteral("( ) A + ) B ) * 2"));
    EXPECT_EQ(d.lblSiki()->text(), QStringLiteral("( A + B ) * 2"));
    EXPECT_EQ(d.txtSiki()->toPlainText(), QStringLiteral("( 全国勝率 + 全２連率 ) * 2"));
    EXPECT_EQ(d.statusText(2), QStringLiteral("7/32"));
    EXPECT_FALSE(d.cmdOk()->isEnabled());
}

TEST_F(UserSisuDialogTest, KeyboardPressesTheSameButtons)
{
    frmUserSisuSetting d(set, 2, ui);
    EXPECT_EQ(d.lblSiki()->text(), QStringLiteral("( A + C ) * 2"));
    EXPECT_EQ(d.cboFormat()->currentText(), QStringLiteral("###0.0"));
    // Delete clears the whole formula, and Backspace later removes only the last token, D.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(&d, &del);
    EXPECT_EQ(d.lblSiki()->text(), QString());
    Type(d, QStringLiteral("(c-1.5)/d"));
    EXPECT_EQ(d.lblSiki()->text(), QStringLiteral("( C - 1.5 ) / D"));
    QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(&d, &bs);
    EXPECT_EQ(d.lblSiki()->text(), QStringLiteral("( C - 1.5 ) /"));
}

TEST_F(UserSisuDialogTest, CheckRefusesUnbalancedBracketsAndDivisionByZero)
{
    frmUserSisuSetting d(set, 1, ui);
    // An unbalanced formula is rejected in the status line, without a message box.
    Click(d, QStringLiteral("( A + B"));
    d.cmdCheck()->click();
    EXPECT_EQ(d.statusText(1), QStringLiteral("括弧の数が不正です。"));
    EXPECT_TRUE(ui.shown.isEmpty());
    EXPECT_FALSE(d.cmdOk()->isEnabled());

    Click(d, QStringLiteral("CLR A / B"));
    // One value is asked for each variable, so the two answers and the error make three messages;
    // 1 / 0 fails and OK stays disabled.
    ui.textAnswers = {QStringLiteral("1"), QStringLiteral("0")};
    d.cmdCheck()->click();
    ASSERT_EQ(ui.shown.size(), 3);
    EXPECT_EQ(ui.shown[2].title, QStringLiteral("エラー"));
    EXPECT_TRUE(ui.shown[2].text.endsWith(QStringLiteral("式　: 1 / 0\n")));
    EXPECT_FALSE(d.cmdOk()->isEnabled());
}

TEST_F(UserSisuDialogTest, RegisterAfterAPassingCheck)
{
    frmUserSisuSetting d(set, 4, ui);
    // "1" and "0" join into the single token "10"; with U = 3 the result 30.00 is shown in the
    // default format.
    Click(d, QStringLiteral("U * 1 0"));
    ui.textAnswers = {QStringLiteral("3")};
    d.cmdCheck()->click();
    ASSERT_EQ(ui.shown.size(), 2);
    EXPECT_EQ(ui.shown[1].title, QStringLiteral("結果は 30.00 となりました。"));
    EXPECT_TRUE(d.cmdOk()->isEnabled());

    // A name of spaces is refused with a message, and slot 4 stays undefined.
    d.txtName()->setText(QStringLiteral("  "));
    d.cmdOk()->click();
    EXPECT_EQ(ui.shown.back().text, QStringLiteral("定義名を付けてください。"));
    EXPECT_FALSE(set.defs[4].Defined);

    // A change after the check must be checked again.
    Click(d, QStringLiteral("BS"));
    EXPECT_FALSE(d.cmdOk()->isEnabled());
    Click(d, QStringLiteral("0"));
    ui.textAnswers = {QStringLiteral("3")};
    d.cmdCheck()->click();
    // The name is trimmed, and format index 0 gives "#####0".
    d.txtName()->setText(QStringLiteral(" 進入重視 "));
    d.cboFormat()->setCurrentIndex(0);
    d.cmdOk()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(set.defs[4].Defined);
    EXPECT_EQ(set.defs[4].Name, QStringLiteral("進入重視"));
    EXPECT_EQ(set.defs[4].Equation, QStringLiteral("U * 10"));
    EXPECT_EQ(set.defs[4].Format, QStringLiteral("#####0"));
}

TEST_F(UserSisuDialogTest, PropertiesShowTheSelectedSlot)
{
    frmUserSisu d(set, usersFile(), ui);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("ユーザー指数のプロパティ"));
    // Six entries: "使用しない" at index 0, then the slots; the current entry is the active index, 2.
    EXPECT_EQ(d.cboName()->count(), 6);
    EXPECT_EQ(d.cboName()->itemText(0), QStringLiteral("使用しない"));
    EXPECT_EQ(d.cboName()->itemText(3), QStringLiteral("未定義 3"));
    EXPECT_EQ(d.cboName()->currentIndex(), 2);
    EXPECT_FALSE(d.lblDefault()->isHidden());
    EXPECT_EQ(d.lblDefinition()->text(), QStringLiteral("( 全国勝率 + 当地勝率 ) * 2"));
    EXPECT_EQ(d.lblFormat()->text(), QStringLiteral("###0.0"));
    EXPECT_EQ(d.cboUserKaime(0)->currentText(), QStringLiteral("1- 2"));
    EXPECT_EQ(d.cboUserKaime(1)->currentText(), QStringLiteral("2- 3"));
    EXPECT_EQ(d.cboUserKaime(0)->count(), 31);

    // An undefined slot disables the bets, the ascending box and Delete, but keeps Edit; "使用しない"
    // also disables Edit and clears the definition.
    d.cboName()->setCurrentIndex(3);
    EXPECT_TRUE(d.lblDefault()->isHidden());
    EXPECT_FALSE(d.cboUserKaime(0)->isEnabled());
    EXPECT_FALSE(d.chkAscending()->isEnabled());
    EXPECT_TRUE(d.optEqualType(0)->isChecked());
    EXPECT_TRUE(d.cmdEdit()->isEnabled());
    EXPECT_FALSE(d.cmdDelete()->isEnabled());
    d.cboName()->setCurrentIndex(0);
    EXPECT_FALSE(d.cmdEdit()->isEnabled());
    EXPECT_EQ(d.lblDefinition()->text(), QString());
}

TEST_F(UserSisuDialogTest, DeletingTheDefaultWarnsAndOkStores)
{
    frmUserSisu d(set, usersFile(), ui);
    d.cboUserKaime(5)->setCurrentIndex(30);
    d.chkAscending()->setChecked(true);
    ui.yesNoAnswers = {true};
    // Deleting the default index asks first and names it; only the dialog's working copy changes
    // until OK, which then writes both the set and the file.
    d.cmdDelete()->click();
    ASSERT_EQ(ui.shown.size(), 1);
    EXPECT_EQ(ui.shown[0].text, QStringLiteral("標準設定になっていますが、このユーザー予想指数を削除しますか。\n勝率重視"));
    EXPECT_EQ(d.cboName()->itemText(2), QStringLiteral("未定義 2"));
    EXPECT_FALSE(d.cmdDelete()->isEnabled());
    EXPECT_TRUE(set.defs[2].Defined); // not before OK

    d.cmdOk()->click();
    EXPECT_FALSE(set.defs[2].Defined);
    EXPECT_EQ(set.ActiveUserSisu, 2);
    UserSisuSet again;
    ASSERT_TRUE(LoadUserSisuDefs(again, usersFile()));
    EXPECT_EQ(again.ActiveUserSisu, 2);
    EXPECT_FALSE(again.defs[2].Defined);
}

TEST_F(UserSisuDialogTest, EditThenCancelKeepsTheFileButNotTheWorkingCopy)
{
    frmUserSisu d(set, usersFile(), ui);
    d.cboName()->setCurrentIndex(5);
    // runEditor replaces the editor's modal run with scripted clicks; its OK registers slot 5 in
    // set at once, but Cancel in the properties dialog drops the new default and writes no file.
    d.runEditor = [this](frmUserSisuSetting& editor) {
        Click(editor, QStringLiteral("A - B"));
        ui.textAnswers = {QStringLiteral("5"), QStringLiteral("2")};
        editor.cmdCheck()->click();
        editor.cmdOk()->click();
    };
    d.cmdEdit()->click();
    EXPECT_EQ(d.cboName()->itemText(5), QStringLiteral("新規 5"));
    EXPECT_EQ(d.lblDefinition()->text(), QStringLiteral("全国勝率 - 全２連率"));
    EXPECT_TRUE(d.cboUserKaime(0)->isEnabled());
    d.cmdDefault()->click();
    EXPECT_FALSE(d.lblDefault()->isHidden());
    d.cmdCancel()->click();
    EXPECT_EQ(set.ActiveUserSisu, 2);
    EXPECT_TRUE(set.defs[5].Defined); // registered by the editor, kept until the program ends
    EXPECT_FALSE(QFile::exists(usersFile()));
}

} // namespace
