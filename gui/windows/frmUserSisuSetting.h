#pragma once
// The formula editor ("ユーザー予想指数の編集"), modal: a formula is built token by token with
// calculator buttons (the keyboard presses the same buttons), checked with test values and
// registered into one slot of the user index definitions. The rules live in FormulaTokens.
#include "userindex/usersisuedit.h"

#include <QDialog>
#include <QHash>
#include <array>

class UserInterface;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class frmUserSisuSetting : public QDialog {
    Q_OBJECT
public:
    // `slot` 1..5; "登録" writes into set.defs[slot].
    frmUserSisuSetting(UserSisuSet& set, int slot, UserInterface& ui, QWidget* parent = nullptr);

    const FormulaTokens& formula() const { return tokens_; }
    // The button of a key ("A".."X", "0".."9", ".", "+", "-", "*", "/", "(", ")", "CLR" for "Ｃ", "BS").
    QPushButton* keyButton(const QString& key) const { return keys_.value(key); }
    QLineEdit* txtName() const { return txtName_; }
    QLabel* lblSiki() const { return lblSiki_; }
    QPlainTextEdit* txtSiki() const { return txtSiki_; }
    QComboBox* cboFormat() const { return cboFormat_; }
    QPushButton* cmdCheck() const { return cmdCheck_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QString statusText(int panel) const; // 1, 2

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addKey(const QString& key, const QString& caption);
    void pressed(const QString& key);
    void refresh();
    void check();
    void registerFormula();

    UserSisuSet& set_;
    int slot_;
    UserInterface& ui_;
    FormulaTokens tokens_;
    QHash<QString, QPushButton*> keys_;
    QLineEdit* txtName_ = nullptr;
    QLabel* lblSiki_ = nullptr;
    QPlainTextEdit* txtSiki_ = nullptr;
    QComboBox* cboFormat_ = nullptr;
    QPushButton* cmdCheck_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    std::array<QLabel*, 2> panels_{};
};

// Both user index dialogs open with their left edge centred and their top at a third of the
// free height of the screen.
void PlaceUserSisuDialog(QWidget* dialog);
