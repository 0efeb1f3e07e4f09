#pragma once
// "ダウンロードのプロパティ": the folder the program and results archives are saved in.
#include <QDialog>
#include <functional>

class QLineEdit;

class frmDownloadProperty : public QDialog {
    Q_OBJECT
public:
    frmDownloadProperty(const QString& folder, const QString& defaultFolder, QWidget* parent = nullptr);

    QString Folder() const; // the folder as entered, blanks trimmed
    QLineEdit* txtFolder() const { return txtFolder_; }

    // Tests replace the folder dialog (returns the chosen folder or empty).
    std::function<QString(const QString& start)> chooseFolder;

private:
    QLineEdit* txtFolder_ = nullptr;
};
