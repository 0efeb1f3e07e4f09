#pragma once
// The editing logic of the two user index dialogs, without widgets: the formula editor's token
// list with its input rules and its check with test values, and the properties dialog's working
// copy of the five definitions.
#include "userindex/mUserSisu.h"

#include <QString>
#include <QStringList>
#include <array>

class UserInterface;

// The formula editor's token list. Keys that break their rule are ignored silently, so every
// formula built here has the blank-separated token form the evaluator expects.
class FormulaTokens {
public:
    static constexpr int kMaxTokens = 32;

    // Loads a stored equation (cut to the first 32 tokens).
    void Load(const QString& equation);

    // One key: a variable letter "A".."X", a digit "0".."9", ".", an operator "+" "-" "*" "/",
    // "(" or ")", "CLR" (the "Ｃ" button: clear all) or "BS" (remove the last input). False
    // when it was ignored.
    bool Press(const QString& key);

    const QStringList& tokens() const { return tokens_; }
    int count() const { return int(tokens_.size()); }
    int openCount() const { return open_; }
    int closeCount() const { return close_; }

    QString Siki() const;      // the tokens joined with blanks: what is stored and checked
    QString SikiLabels() const; // the same with the variables' short labels
    QString CountText() const;  // "n/32"

private:
    QString last() const { return tokens_.isEmpty() ? QString() : tokens_.back(); }
    QStringList tokens_;
    int open_ = 0, close_ = 0;
};

bool IsFormulaNumber(const QString& token);
bool IsFormulaOperator(const QString& token); // "+" "-" "*" "/"; the empty text too
bool IsFormulaVariable(const QString& token); // one letter A..Z

// The check of the editor's "確認": the syntax check, then each variable asked for a test
// value (input box "数値を入力してください。" titled with the variable's long label, default 1),
// then one evaluation whose outcome is shown in a message box.
struct FormulaCheck {
    bool ok = false;     // registering is allowed
    QString statusText;  // status panel 1
    QString testFormula; // the formula with the test values, when one was built
};
FormulaCheck CheckFormulaWithTestValues(const QString& siki, const QString& format, UserInterface& ui);

// The properties dialog's working copy.
class UserSisuProperties {
public:
    explicit UserSisuProperties(const UserSisuSet& set);

    const UserSisuDef& def(int slot) const { return defs_[size_t(slot)]; }
    int defaultNo() const { return defaultNo_; }
    int selected() const { return selected_; }

    // Item texts of the name list: "使用しない", then each slot's name or "未定義 n".
    QString ItemText(int item) const;

    // What the controls show for the selected item.
    struct View {
        bool slotEnabled = false; // bet slots, order box and tie options
        std::array<int, 6> votes{};
        bool ascending = false;
        int equalType = 0;
        QString definition; // the formula with short labels
        QString format;
        bool editEnabled = false;
        bool deleteEnabled = false;
        bool isDefault = false;
    };
    void Select(int item);
    View view() const;

    // Changes of a defined selected slot go into the working copy at once.
    void SetVote(int betSlot, int pairIndex); // betSlot 1..6
    void SetAscending(bool ascending);
    void SetEqualType(int equalType);

    void MakeDefault() { defaultNo_ = selected_; }
    // Asks first; true when the slot was deleted.
    bool Delete(UserInterface& ui, const QString& title);
    // After the editor: a slot defined in `set` takes its name, formula and format.
    void TakeEdited(const UserSisuSet& set);
    // "OK": the default and every slot into `set`, then the file. False when writing failed.
    bool Confirm(UserSisuSet& set, const QString& fileName) const;

private:
    std::array<UserSisuDef, 6> defs_;
    int defaultNo_ = 0;
    int selected_ = 0;
};
