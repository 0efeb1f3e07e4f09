/*
 * Editing logic for user index definitions, separate from the widgets. FormulaTokens builds an
 * equation from key presses and keeps counts of "(" and ")" so that ")" is accepted only while an
 * unmatched "(" remains. Siki joins the tokens in the blank-separated form SplitFormula reads
 * back. CheckFormulaWithTestValues first checks the syntax, then asks for a test value for each
 * variable and evaluates the result. UserSisuProperties edits a private copy of the definitions
 * and the default number; Confirm is the only step that writes the copy back into the caller's set
 * and saves it.
 */
#include "userindex/usersisuedit.h"

#include "common/format.h"
#include "common/strutil.h"
#include "platform/ui.h"
#include "userindex/mDirectCalculate.h"

using namespace mDirectCalculate;

bool IsFormulaNumber(const QString& t)
{
    // Any token with a point counts as a number, so the "0." started by the point key is extended
    // by later digits.
    return !t.isEmpty() && (IsNumeric(t) || t.contains(QLatin1Char('.')));
}

bool IsFormulaOperator(const QString& t)
{
    return t.isEmpty() || t == QLatin1String("+") || t == QLatin1String("-") || t == QLatin1String("*")
        || t == QLatin1String("/");
}

bool IsFormulaVariable(const QString& t)
{
    // The test accepts A..Z, but Press accepts only A..X as keys; a Y or Z can come only from a
    // loaded equation.
    return t.size() == 1 && t[0] >= QLatin1Char('A') && t[0] <= QLatin1Char('Z');
}

// ---- formula editor ----

void FormulaTokens::Load(const QString& equation)
{
    tokens_.clear();
    open_ = close_ = 0;
    QStringList all;
    if (!SplitFormula(equation, all))
        return;
    // Tokens past kMaxTokens are dropped, and the parentheses are counted only over the tokens
    // kept. A blank equation leaves the editor empty.
    tokens_ = all.mid(0, kMaxTokens);
    for (const QString& t : tokens_) {
        open_ += t == QLatin1String("(");
        close_ += t == QLatin1String(")");
    }
}

// The return value is true exactly when the tokens changed, and false when the key is refused.
bool FormulaTokens::Press(const QString& key)
{
    const int n = count();
    const QString lastToken = last();
    const bool lastIsNumber = IsFormulaNumber(lastToken);
    // Where a new operand may start: at the beginning, after an operator or after "(".
    const bool operandMayStart = n < kMaxTokens && !lastIsNumber
        && (IsFormulaOperator(lastToken) || lastToken == QLatin1String("("));

    if (key == QLatin1String("CLR")) {
        if (n == 0)
            return false;
        tokens_.clear();
        open_ = close_ = 0;
        return true;
    }
    if (key == QLatin1String("BS")) {
        if (n == 0)
            return false;
        // A number of two or more characters loses only its last character, so "12." becomes "12".
        // A one-character number is removed as a whole token.
        if (lastIsNumber && lastToken.size() >= 2) {
            tokens_.back().chop(1);
            return true;
        }
        open_ -= lastToken == QLatin1String("(");
        close_ -= lastToken == QLatin1String(")");
        tokens_.removeLast();
        if (tokens_.isEmpty())
            open_ = close_ = 0;
        return true;
    }
    if (IsFormulaVariable(key) && key[0] <= QLatin1Char('X')) {
        if (!operandMayStart || IsFormulaVariable(lastToken))
            return false;
        tokens_.append(key);
        return true;
    }
    if (key == QLatin1String("(")) {
        if (!operandMayStart)
            return false;
        tokens_.append(key);
        ++open_;
        return true;
    }
    if (key == QLatin1String(")")) {
        // The close key needs at least three tokens before it, an operand or ")" as the last
        // token, and an unmatched "(". For example, "( A" alone at the start cannot be closed.
        if (n >= kMaxTokens || n <= 2 || IsFormulaOperator(lastToken) || lastToken == QLatin1String("(")
            || close_ >= open_)
            return false;
        tokens_.append(key);
        ++close_;
        return true;
    }
    if (!key.isEmpty() && IsFormulaOperator(key)) {
        // An operator is refused at the start, after another operator, and when fewer than two
        // token places remain, because an operand must still fit after it.
        if (n == 0 || n == kMaxTokens - 1 || n == kMaxTokens || IsFormulaOperator(lastToken))
            return false;
        tokens_.append(key);
        return true;
    }
    const bool digit = key.size() == 1 && key[0] >= QLatin1Char('0') && key[0] <= QLatin1Char('9');
    const bool point = key == QLatin1String(".");
    if (digit || point) {
        // Extending a number adds no token, so it does not count against kMaxTokens. A "0" after a
        // lone "0" is refused, and a second point is refused.
        if (lastIsNumber) {
            if (point && lastToken.contains(QLatin1Char('.')))
                return false;
            if (key == QLatin1String("0") && lastToken == QLatin1String("0"))
                return false;
            tokens_.back() += key;
            return true;
        }
        if (!operandMayStart || IsFormulaVariable(lastToken) || lastToken == QLatin1String(")"))
            return false;
        // A new number cannot follow a variable or ")". The point key starts the number as "0.".
        tokens_.append(point ? QStringLiteral("0.") : key);
        return true;
    }
    return false;
}

QString FormulaTokens::Siki() const
{
    // Single blanks are the only separator SplitFormula splits on.
    return tokens_.join(QLatin1Char(' '));
}

QString FormulaTokens::SikiLabels() const
{
    QStringList labels;
    for (const QString& t : tokens_)
        labels << VariableShortName(t);
    return labels.join(QLatin1Char(' '));
}

QString FormulaTokens::CountText() const
{
    return QString::number(count()) + QLatin1Char('/') + QString::number(kMaxTokens);
}

FormulaCheck CheckFormulaWithTestValues(const QString& siki, const QString& format, UserInterface& ui)
{
    FormulaCheck out;
    const int c = CheckFormula(siki);
    // statusText is empty on success, because CalcErrorText(0) returns an empty text.
    out.statusText = CalcErrorText(c);
    if (c != 0)
        return out;

    QStringList tokens;
    SplitFormula(siki, tokens);
    QStringList test;
    // Each occurrence of a variable is asked for separately, so a letter used twice is asked for
    // twice. An answer with inner blanks becomes more than one token.
    for (const QString& t : tokens) {
        if (!IsFormulaVariable(t)) {
            test << t;
            continue;
        }
        const std::optional<QString> answer =
            ui.AskText(QStringLiteral("数値を入力してください。"), VariableLongName(t), QStringLiteral("1"));
        // A cancelled or blank answer stops the check, with ok left false.
        if (!answer || answer->trimmed().isEmpty()) {
            out.statusText = QStringLiteral("確認処理を中断しました。");
            return out;
        }
        test << answer->trimmed();
    }
    out.testFormula = test.join(QLatin1Char(' '));

    QString result;
    // The result is shown with the definition's format, and ok is set only after a successful
    // evaluation.
    const int r = Calculate(out.testFormula, result);
    if (r != 0) {
        ui.ShowMessage(CalcErrorText(r) + QStringLiteral("\n式　: ") + out.testFormula + QLatin1Char('\n'),
                       MsgIcon::Warning, QStringLiteral("エラー"));
        return out;
    }
    ui.ShowMessage(QStringLiteral("式: ") + out.testFormula
                       + QStringLiteral("\n\n定義式が正しければ「登録」ボタンを押して終了してください。"),
                   MsgIcon::Information,
                   QStringLiteral("結果は ") + Format(result.toDouble(), format) + QStringLiteral(" となりました。"));
    out.ok = true;
    return out;
}

// ---- properties ----

UserSisuProperties::UserSisuProperties(const UserSisuSet& set) : defs_(set.defs)
{
    // An ActiveUserSisu outside 0..5 is read as 0 here rather than raising, and the selection
    // starts at the default.
    defaultNo_ = set.ActiveUserSisu >= 0 && set.ActiveUserSisu <= 5 ? set.ActiveUserSisu : 0;
    selected_ = defaultNo_;
}

QString UserSisuProperties::ItemText(int item) const
{
    if (item <= 0 || item > 5)
        return QStringLiteral("使用しない");
    const UserSisuDef& d = defs_[size_t(item)];
    return d.Defined ? d.Name : QStringLiteral("未定義 ") + QString::number(item);
}

void UserSisuProperties::Select(int item)
{
    selected_ = item >= 0 && item <= 5 ? item : 0;
}

// Item 0 gives a view with editing off. The vote, order and tie fields are filled only for a
// defined slot, with the 1-based slots moved to votes[0..5] and pair numbers outside 0..30 shown
// as 0.
UserSisuProperties::View UserSisuProperties::view() const
{
    View v;
    const int i = selected_;
    v.isDefault = i == defaultNo_;
    v.editEnabled = i >= 1;
    if (i == 0)
        return v;
    const UserSisuDef& d = defs_[size_t(i)];
    FormulaTokens t;
    t.Load(d.Equation);
    v.definition = t.SikiLabels();
    v.format = d.Format;
    v.deleteEnabled = d.Defined;
    if (d.Defined) {
        v.slotEnabled = true;
        for (int k = 1; k <= 6; ++k)
            v.votes[size_t(k - 1)] = d.Vote[size_t(k)] >= 0 && d.Vote[size_t(k)] <= 30 ? d.Vote[size_t(k)] : 0;
        v.ascending = d.Ascending;
        v.equalType = d.EqualType ? 1 : 0;
    }
    return v;
}

void UserSisuProperties::SetVote(int betSlot, int pairIndex)
{
    if (selected_ < 1 || betSlot < 1 || betSlot > 6 || !defs_[size_t(selected_)].Defined)
        return;
    // Changes are ignored for item 0 and for undefined slots. A pair number outside 0..30 is
    // stored as 0.
    defs_[size_t(selected_)].Vote[size_t(betSlot)] = pairIndex >= 0 && pairIndex <= 30 ? pairIndex : 0;
}

void UserSisuProperties::SetAscending(bool ascending)
{
    if (selected_ >= 1 && defs_[size_t(selected_)].Defined)
        defs_[size_t(selected_)].Ascending = ascending;
}

void UserSisuProperties::SetEqualType(int equalType)
{
    if (selected_ >= 1 && defs_[size_t(selected_)].Defined)
        defs_[size_t(selected_)].EqualType = equalType ? 1 : 0;
}

bool UserSisuProperties::Delete(UserInterface& ui, const QString& title)
{
    const int i = selected_;
    if (i < 1 || !defs_[size_t(i)].Defined)
        return false;
    QString text = QStringLiteral("ユーザー予想指数を削除しますか。");
    // The confirmation text gets an extra prefix when the slot being deleted is the default.
    if (i == defaultNo_)
        text.prepend(QStringLiteral("標準設定になっていますが、この"));
    if (!ui.AskYesNo(text + QLatin1Char('\n') + ItemText(i), title))
        return false;
    UserSisuDef& d = defs_[size_t(i)];
    // The slot goes back to its defaults with Defined false and the same placeholder name that
    // ItemText shows for undefined slots. defaultNo_ is not changed.
    d = UserSisuDef{};
    d.Name = QStringLiteral("未定義 ") + QString::number(i);
    return true;
}

void UserSisuProperties::TakeEdited(const UserSisuSet& set)
{
    const int i = selected_;
    if (i < 1 || !set.defs[size_t(i)].Defined)
        return;
    // Only the name, equation and format come from the edited set. The votes, sort order and tie
    // rule already in the copy are kept.
    const UserSisuDef& from = set.defs[size_t(i)];
    UserSisuDef& d = defs_[size_t(i)];
    d.Defined = true;
    d.Name = from.Name;
    d.Equation = from.Equation;
    d.Format = from.Format;
}

bool UserSisuProperties::Confirm(UserSisuSet& set, const QString& fileName) const
{
    // The caller's set is overwritten before saving, so it holds the new definitions even when the
    // save fails.
    set.ActiveUserSisu = defaultNo_;
    set.defs = defs_;
    return SaveUserSisuDefs(set, fileName);
}
