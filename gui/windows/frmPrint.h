#pragma once
// The day report dialog ("印刷"): the five pages of the report, printed on the printer chosen
// in the print dialog, saved as a code page 932 text file, or saved as PDF laid out as it
// prints. The text is built beforehand (app/dayreportrun); the dialog only shows and outputs it.
#include "report/dayreport.h"

#include <QDialog>
#include <functional>

class QTabWidget;
class QPlainTextEdit;
class QPrinter;
class QTextDocument;
class QAction;
class UserInterface;

class frmPrint : public QDialog {
    Q_OBJECT
public:
    // `saveFolder` is where "保存" writes `title`.TXT.
    frmPrint(const DayReport& report, bool pagesShown, const QString& saveFolder, const QString& title,
             UserInterface& ui, QWidget* parent = nullptr);

    QTabWidget* pages() const { return stabPage_; }
    QPlainTextEdit* page(int k) const { return rtxtPrint_[k]; }

    // Toolbar commands.
    void PrintCommand();
    bool SaveCommand();                      // the .TXT file; false after a message
    bool SavePdf(const QString& path);       // the five pages as PDF
    // A page's text laid out in the report font on the printer's pages.
    static void LayOutForPrinter(QTextDocument& doc, const QString& text, QPrinter& printer);
    // Replaceable for tests: the PDF file dialog.
    std::function<QString()> choosePdfPath;

private:
    void printPages(QPrinter& printer, int only);

    const DayReport& report_;
    QString saveFolder_, title_;
    UserInterface& ui_;
    QTabWidget* stabPage_ = nullptr;
    QPlainTextEdit* rtxtPrint_[DayReport::kPages] = {};
};
