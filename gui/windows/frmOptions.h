#pragma once
// The options dialog ("設定"), modal: two tabs of preferences and the three internet-voting
// credentials. "更新" and "OK" hand the new values to the owner (applied()); "初期設定に戻す"
// forgets the saved window placement at once (placementReset()), also when the dialog is then
// cancelled. The decisions live in app/options.h.
#include "app/options.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmOptions : public QDialog {
    Q_OBJECT
public:
    explicit frmOptions(const OptionsValues& current, QWidget* parent = nullptr);

    const OptionsValues& values() const { return current_; }

    QTabWidget* tabs() const { return tabs_; }
    QComboBox* cboStartUpFormSize() const { return cboStartUpFormSize_; }
    QCheckBox* chkStartUpLoad() const { return chkStartUpLoad_; }
    QPushButton* cmdInitialize() const { return cmdInitialize_; }
    QRadioButton* optDispStyle(int i) const { return optDispStyle_[size_t(i)]; }
    QCheckBox* chkFocusPos() const { return chkFocusPos_; }
    QCheckBox* chkPrintDir() const { return chkPrintDir_; }
    QCheckBox* chkNoMessage() const { return chkNoMessage_; }
    QLineEdit* txtIdNo() const { return txtIdNo_; }
    QLineEdit* txtNinsyoNo() const { return txtNinsyoNo_; }
    QLineEdit* txtAnsyoNo() const { return txtAnsyoNo_; }
    QPushButton* cmdOK() const { return cmdOK_; }
    QPushButton* cmdCancel() const { return cmdCancel_; }
    QPushButton* cmdApply() const { return cmdApply_; }

Q_SIGNALS:
    void applied(const OptionsValues& values, bool dispStyleChanged);
    void placementReset();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildEnvironmentTab();
    QWidget* buildOtherTab();
    void load();
    void apply();
    void printDirChanged();
    OptionsInput input() const;

    OptionsValues current_;
    bool placementReset_ = false;

    QTabWidget* tabs_ = nullptr;
    QComboBox* cboStartUpFormSize_ = nullptr;
    QCheckBox* chkStartUpLoad_ = nullptr;
    QPushButton* cmdInitialize_ = nullptr;
    std::array<QRadioButton*, 4> optDispStyle_{};
    QCheckBox* chkFocusPos_ = nullptr;
    QCheckBox* chkPrintDir_ = nullptr;
    QCheckBox* chkNoMessage_ = nullptr;
    QLineEdit* txtIdNo_ = nullptr;
    QLineEdit* txtNinsyoNo_ = nullptr;
    QLineEdit* txtAnsyoNo_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QPushButton* cmdApply_ = nullptr;
};
