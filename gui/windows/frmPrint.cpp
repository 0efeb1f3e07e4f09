/*
 * Shows a day report with one read-only, unwrapped, monospace tab per page, and lets the user
 * print it, save it as text or save it as PDF. PrintCommand and SavePdf both go through
 * printPages, which lays each report page out on a printer-bound QTextDocument and paints it sheet
 * by sheet. SaveCommand writes the report's file text in CP932 into saveFolder_. The outcome of
 * each save is shown through the UserInterface.
 */
#include "gui/windows/frmPrint.h"

#include "common/cp932.h"
#include "gui/platform/qtsurface.h"
#include "platform/ui.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

QFont reportFont()
{
    // The face name goes through MapFontFace, and the monospace style hint lets font matching fall
    // back to a fixed-pitch font when that face is not available.
    QFont f(MapFontFace(QStringLiteral("ＭＳ ゴシック")));
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(7);
    return f;
}

} // namespace

frmPrint::frmPrint(const DayReport& report, bool pagesShown, const QString& saveFolder, const QString& title,
                   UserInterface& ui, QWidget* parent)
    : QDialog(parent), report_(report), saveFolder_(saveFolder), title_(title), ui_(ui)
{
    setWindowTitle(QStringLiteral("印刷"));
    auto* tbToolbar = new QToolBar(this);
    tbToolbar->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* print = tbToolbar->addAction(QStringLiteral("印刷"));
    print->setObjectName(QStringLiteral("Print"));
    QAction* file = tbToolbar->addAction(QStringLiteral("保存"));
    file->setObjectName(QStringLiteral("File"));
    QAction* pdf = tbToolbar->addAction(QStringLiteral("PDFで保存"));
    pdf->setObjectName(QStringLiteral("Pdf"));
    QAction* close = tbToolbar->addAction(QStringLiteral("閉じる"));
    close->setObjectName(QStringLiteral("Close"));
    connect(print, &QAction::triggered, this, &frmPrint::PrintCommand);
    connect(file, &QAction::triggered, this, &frmPrint::SaveCommand);
    connect(pdf, &QAction::triggered, this, [this] {
        // choosePdfPath, when set, replaces the save dialog; otherwise the dialog proposes
        // title_.pdf inside saveFolder_. An empty path, as on cancel, saves nothing.
        const QString path = choosePdfPath ? choosePdfPath()
                                           : QFileDialog::getSaveFileName(this, QStringLiteral("PDFで保存"),
                                                                          QDir(saveFolder_).filePath(title_ + QStringLiteral(".pdf")),
                                                                          QStringLiteral("PDF (*.pdf)"));
        if (!path.isEmpty())
            SavePdf(path);
    });
    connect(close, &QAction::triggered, this, &QDialog::accept);

    stabPage_ = new QTabWidget(this);
    for (int k = 0; k < DayReport::kPages; ++k) {
        auto* text = new QPlainTextEdit(stabPage_);
        text->setObjectName(QStringLiteral("rtxtPrint%1").arg(k));
        text->setReadOnly(true);
        text->setLineWrapMode(QPlainTextEdit::NoWrap);
        text->setFont(reportFont());
        text->setPlainText(report_.Page(k));
        // With pagesShown false each page's text widget is hidden, though its tab is still added.
        text->setVisible(pagesShown);
        rtxtPrint_[k] = text;
        stabPage_->addTab(text, DayReport::kPageTitles[k]);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(tbToolbar);
    layout->addWidget(stabPage_, 1);
    // 10500 x 7000 twips.
    resize(10500 / 15, 7000 / 15);
}

void frmPrint::LayOutForPrinter(QTextDocument& doc, const QString& text, QPrinter& printer)
{
    // Measured on the printer: laid out with the screen's metrics the 7-point text would come
    // out a few pixels high on a 1200 dpi page.
    doc.documentLayout()->setPaintDevice(&printer);
    doc.setDefaultFont(reportFont());
    doc.setPlainText(text);
    // The page size is the printable area in device pixels at the printer's resolution, so
    // pageCount() splits the text into sheets that fit it.
    doc.setPageSize(printer.pageLayout().paintRectPixels(printer.resolution()).size());
    doc.documentLayout(); // lay out before counting pages
}

void frmPrint::printPages(QPrinter& printer, int only)
{
    QPainter painter;
    // When the painter cannot start on the printer, nothing is drawn; SavePdf then finds no file
    // and warns.
    if (!painter.begin(&printer))
        return;
    bool first = true;
    for (int k = 0; k < DayReport::kPages; ++k) {
        if (only >= 0 && k != only)
            continue;
        QTextDocument doc;
        LayOutForPrinter(doc, report_.Page(k), printer);
        const QSizeF page = doc.pageSize();
        // Newpage is called only between sheets, so no blank sheet precedes the first. Each sheet
        // shifts the painter up by p page heights and draws just that band: with pages 9000 pixels
        // high, sheet 1 shows the text from 9000 to 18000 at its top.
        for (int p = 0; p < doc.pageCount(); ++p) {
            if (!first)
                printer.newPage();
            first = false;
            painter.save();
            painter.translate(0, -p * page.height());
            doc.drawContents(&painter, QRectF(0, p * page.height(), page.width(), page.height()));
            painter.restore();
        }
    }
    painter.end();
}

void frmPrint::PrintCommand()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    // Page ranges are turned off and Selection is offered; choosing it prints only the tab
    // currently shown, otherwise every page is printed.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, true);
    if (dialog.exec() != QDialog::Accepted)
        return; // cancelled: nothing to say
    printPages(printer, printer.printRange() == QPrinter::Selection ? stabPage_->currentIndex() : -1);
}

bool frmPrint::SaveCommand()
{
    // The folder may not exist yet on a new installation.
    QDir().mkpath(saveFolder_);
    QFile file(QDir(saveFolder_).filePath(title_ + QStringLiteral(".TXT")));
    // A failure to open, write or flush shows the file's error string as a warning and returns
    // false. Truncate replaces an earlier file of the same name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(TextToCp932(report_.FileText())) < 0
        || !file.flush()) {
        ui_.ShowMessage(file.errorString(), MsgIcon::Warning);
        return false;
    }
    file.close();
    ui_.ShowMessage(QStringLiteral("終了しました。"), MsgIcon::Information);
    return true;
}

bool frmPrint::SavePdf(const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printPages(printer, -1);
    // printPages reports nothing back, so success is judged by the PDF file existing at path
    // afterwards.
    if (!QFile::exists(path)) {
        ui_.ShowMessage(QStringLiteral("PDFファイルを作成できません。") + QStringLiteral("\r\n") + path, MsgIcon::Warning);
        return false;
    }
    ui_.ShowMessage(QStringLiteral("終了しました。"), MsgIcon::Information);
    return true;
}
