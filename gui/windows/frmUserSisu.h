#pragma once
// The user index properties ("ユーザー指数のプロパティ"), modal: which definition is the
// default, each definition's ranking direction, tie rule and user bet slots, deleting, and the
// formula editor. "OK" copies the working copy into the definitions and stores "Users.qvl".
#include "userindex/usersisuedit.h"

#include <QDialog>
#include <array>
#include <functional>

class frmUserSisuSetting;

class UserInterface;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmUserSisu : public QDialog {
    Q_OBJECT
public:
    frmUserSisu(UserSisuSet& set, const QString& usersFile, UserInterface& ui, QWidget* parent = nullptr);

    const UserSisuProperties& properties() const { return props_; }
    QComboBox* cboName() const { return cboName_; }
    QLabel* lblDefault() const { return lblDefault_; }
    QLabel* lblDefinition() const { return lblDefinition_; }
    QLabel* lblFormat() const { return lblFormat_; }
    QComboBox* cboUserKaime(int i) const { return cboUserKaime_[size_t(i)]; } // 0..5
    QRadioButton* optEqualType(int i) const { return optEqualType_[size_t(i)]; } // 0, 1
    QCheckBox* chkAscending() const { return chkAscending_; }
    QPushButton* cmdDefault() const { return cmdDefault_; }
    QPushButton* cmdEdit() const { return cmdEdit_; }
    QPushButton* cmdDelete() const { return cmdDelete_; }
    QPushButton* cmdOk() const { return cmdOk_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }

    // The formula editor; replaceable so tests can drive it.
    std::function<void(frmUserSisuSetting&)> runEditor;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void edit();
    void confirm();

    UserSisuSet& set_;
    QString usersFile_;
    UserInterface& ui_;
    UserSisuProperties props_;
    bool rendering_ = false;

    QComboBox* cboName_ = nullptr;
    QLabel* lblDefault_ = nullptr;
    QLabel* lblDefinition_ = nullptr;
    QLabel* lblFormat_ = nullptr;
    std::array<QComboBox*, 6> cboUserKaime_{};
    std::array<QRadioButton*, 2> optEqualType_{};
    QCheckBox* chkAscending_ = nullptr;
    QPushButton* cmdDefault_ = nullptr;
    QPushButton* cmdEdit_ = nullptr;
    QPushButton* cmdDelete_ = nullptr;
    QPushButton* cmdOk_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
};
