#include "shell/ResultViewer.h"

#include "report/FileAccess.h"
#include "shell/Modal.h"
#include "shell/ReportPrinting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace fatigue::gui {

bool ReportEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source && QPlainTextEdit::canInsertFromMimeData(source);
}

void ReportEdit::insertFromMimeData(const QMimeData* source)
{
    if (source && source->hasText() && !source->text().isEmpty())
        QPlainTextEdit::insertFromMimeData(source);
}

TViewForm::TViewForm(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Просмотр результатов"));
    Memo1 = new ReportEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setFont(ReportFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);

    N1 = new QMenu(QStringLiteral("Р&езультат"), this);
    QAction* Open1 = N1->addAction(QStringLiteral("Открыть"), this, &TViewForm::Open1Click);
    Open1->setShortcut(Qt::Key_F3);
    QAction* Close1 = N1->addAction(QStringLiteral("Закрыть"), this, &TViewForm::Close1Click);
    Close1->setShortcut(Qt::CTRL | Qt::Key_F3);
    N1->addSeparator();
    QAction* Print1 = N1->addAction(QStringLiteral("Печать"), this, &TViewForm::Print1Click);
    Print1->setShortcut(Qt::CTRL | Qt::Key_P);
    QAction* Preview1 = N1->addAction(QStringLiteral("Предварительный просмотр"), this, &TViewForm::PreviewClick);
    Preview1->setObjectName(QStringLiteral("Preview1"));
    QAction* ExportPdf1 = N1->addAction(QStringLiteral("Экспорт в PDF…"), this, &TViewForm::ExportPdfClick);
    ExportPdf1->setObjectName(QStringLiteral("ExportPdf1"));
    N1->addAction(QStringLiteral("Настройка печати ..."), this, &TViewForm::PrintSetupClick);
    N1->addSeparator();
    QAction* Exit1 = N1->addAction(QStringLiteral("Выход"), this, &TViewForm::Exit1Click);
    Exit1->setShortcut(Qt::CTRL | Qt::Key_F4);

    N2 = new QMenu(QStringLiteral("О&кно"), this);
    N2->addAction(QStringLiteral("Черепицей"), this, &TViewForm::N3Click);
    N2->addAction(QStringLiteral("Каскадом"), this, &TViewForm::N4Click);
    N2->addAction(QStringLiteral("Закрыть все"), this, &TViewForm::N6Click);
}

bool TViewForm::load(const QString& fileName, QString* error)
{
    fileName_ = fileName;
    // A relative name is the file in the current directory of this moment, which a
    // later "Открыть" may move.
    absoluteFile_ = QFileInfo(fileName).absoluteFilePath();
    setWindowTitle(fileName);
    // A FIFO or a device chosen in the open dialog never holds the program up, and a
    // file far larger than any report is not read.
    constexpr size_t kLargestShown = size_t(16) << 20;
    std::string bytes;
    const std::string why = ReadRegularFile(QFile::encodeName(fileName).toStdString(), kLargestShown, &bytes);
    if (!why.empty()) {
        if (error)
            *error = QString::fromLocal8Bit(why) + QStringLiteral(": ") + fileName;
        return false;
    }
    const QStringList lines = ReportTextLines(bytes);
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    return true;
}

QStringList TViewForm::lines() const
{
    QStringList out;
    if (Memo1->document()->isEmpty())
        return out;
    for (QTextBlock b = Memo1->document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

QString TViewForm::jobTitle() const { return QFileInfo(windowTitle()).fileName(); }

bool TViewForm::printTo(QPrinter& printer, QString* error, QString* note) const
{
    const ReportJob job = JobOf(printer, jobTitle());
    // "Print to file" of the print dialog: the file is written as every other
    // whole file, never opened by the toolkit itself.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return WriteReportPdf(lines(), Memo1->font(), job, printer.outputFileName(), note, error);
    printer.setDocName(job.title);
    // A turned page holds for this job only.
    const QPageLayout setup = printer.pageLayout();
    const bool printed = PrintReport(printer, lines(), Memo1->font(), job, note, error);
    printer.setPageLayout(setup);
    return printed;
}

void TViewForm::tellOutcome(bool printed, const QString& error, const QString& note)
{
    if (!printed)
        ShowError(error, this);
    else if (!note.isEmpty())
        ShowMessage(MessageKind::Information, note, this);
}

void TViewForm::Close1Click()
{
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()))
        sub->close();
    else
        close();
}

void TViewForm::Print1Click()
{
    QPrintDialog dialog(&printer(), this);
    // Pages are counted by the program: no "current page" or "selection" to offer.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    QString error, note;
    const bool printed = printTo(printer(), &error, &note);
    tellOutcome(printed, error, note);
}

void TViewForm::PreviewClick()
{
    QPrintPreviewDialog dialog(&printer(), this);
    QString error;
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this, &error](QPrinter* shown) {
        // The preview shows every page, whatever range a print dialog chose before.
        ReportJob job = JobOf(*shown, jobTitle());
        job.pages = {};
        job.copies = 1;
        if (!PrintReport(*shown, lines(), Memo1->font(), job, nullptr, &error) && error.isEmpty())
            error = QStringLiteral("The preview could not be drawn");
    });
    ExecModal(dialog);
    if (!error.isEmpty())
        ShowError(error, this);
}

QPrinter& TViewForm::printer() const
{
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

bool TViewForm::exportPdf(const QString& pdfFile, QString* error, QString* note) const
{
    // The pages of the printer setup, every page once.
    ReportJob job;
    job.title = jobTitle();
    job.layout = printer().pageLayout();
    return WriteReportPdf(lines(), Memo1->font(), job, pdfFile, note, error);
}

void TViewForm::ExportPdfClick()
{
    // The report's name in the report's folder.
    const QFileInfo report(absoluteFile_.isEmpty() ? QDir::current().absoluteFilePath(windowTitle()) : absoluteFile_);
    const QString suggested = report.dir().filePath(report.completeBaseName() + QStringLiteral(".pdf"));
    const QString name = ChooseSaveFile(this, suggested, {QStringLiteral("PDF (*.pdf)")});
    if (name.isEmpty())
        return;
    QString error, note;
    const bool written = exportPdf(name, &error, &note);
    tellOutcome(written, error, note);
}

void TViewForm::PrintSetupClick()
{
    QPageSetupDialog dialog(&printer(), this);
    ExecModal(dialog);
}

QMdiArea* TViewForm::area() const
{
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* a = qobject_cast<QMdiArea*>(w))
            return a;
    return nullptr;
}

void TViewForm::N3Click()
{
    QMdiArea* a = area();
    if (!a)
        return;
    const QList<QMdiSubWindow*> windows = a->subWindowList();
    if (windows.isEmpty())
        return;
    const QRect r = a->viewport()->rect();
    const int h = r.height() / windows.size();
    int y = 0;
    for (QMdiSubWindow* w : windows) {
        w->showNormal();
        w->setGeometry(0, y, r.width(), h);
        y += h;
    }
}

void TViewForm::N4Click()
{
    QMdiArea* a = area();
    if (!a)
        return;
    // The active window last, on top of the cascade, so that no other covers it.
    QList<QMdiSubWindow*> windows = a->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty())
        return;
    QMdiSubWindow* active = a->activeSubWindow();
    if (active && windows.removeOne(active))
        windows.append(active);
    // Each window keeps most of the area: one title bar's step down and right per
    // window, and the cascade starts again at the top left once the windows would
    // shrink below two thirds of the area.
    const QRect r = a->viewport()->rect();
    const int step = std::max(a->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front()), 16) + 4;
    const int room = std::min(r.width(), r.height()) / 3;
    const int places = int(std::min<qsizetype>(windows.size(), room / step + 1));
    const QSize size(r.width() - step * (places - 1), r.height() - step * (places - 1));
    for (qsizetype i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows[i];
        w->showNormal();
        const int offset = step * int(i % places);
        w->setGeometry(QRect(QPoint(offset, offset), size));
        w->raise();
    }
    if (active)
        a->setActiveSubWindow(active);
}

void TViewForm::N6Click()
{
    if (QMdiArea* a = area())
        a->closeAllSubWindows();
}

} // namespace fatigue::gui
