#pragma once
// TViewForm: a child window of the main window that shows one result file as text,
// prints it line by line (also into a preview or a PDF file), and arranges or closes
// the child windows. Its menus
// ("Результат", "Окно") take their place in the main window's menu bar while it is
// the active child.
#include <QPlainTextEdit>
#include <QPrinter>
#include <QWidget>

#include <memory>

class QMdiArea;
class QMenu;
class QAction;
namespace fatigue::gui {

// The viewer's text box. What the clipboard hands over is checked before it is
// inserted: a clipboard whose owner has gone gives no data, or data that holds no
// text, and that pastes nothing.
class ReportEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

class TViewForm : public QWidget {
    Q_OBJECT
public:
    explicit TViewForm(QWidget* parent = nullptr);

    // Replaces the text by the lines of the file (CR, LF or CR LF end a line; cp1251,
    // or UTF-8 when the file is valid UTF-8) and takes the name as the caption. Returns false, with the reason and the
    // name in *error, when the file can't be read, is no regular file (a FIFO or a device is never waited on) or is
    // above 16 MiB; the caption is set either way.
    bool load(const QString& fileName, QString* error);
    const QString& fileName() const { return fileName_; }
    QPlainTextEdit* memo() const { return Memo1; }
    QStringList lines() const;

    // Prints every line once, one printed line per text line, whole (the font made
    // smaller for a wide line, the page turned for a very wide one), a new page when
    // one is full; the pages and copies the printer's dialog chose. Returns false with
    // a message on a printer error; *note tells of a turned page.
    bool printTo(QPrinter& printer, QString* error, QString* note = nullptr) const;

    QMenu* resultMenu() const { return N1; }
    QMenu* windowMenu() const { return N2; }
    // The viewer's printer and its setup, made at the first print, preview, setup or
    // export: making one asks the print system for its printers and their defaults,
    // which a viewer that is only read never needs.
    QPrinter& printer() const;

    // Prints into a PDF file what printTo prints, on the pages of the printer setup.
    // Returns false with a message when the file can't be written.
    bool exportPdf(const QString& pdfFile, QString* error, QString* note = nullptr) const;

    void Open1Click() { emit openRequested(); } // the main window's open command
    void Close1Click();
    void Print1Click();
    void PreviewClick(); // "Предварительный просмотр": the printed pages on screen
    void ExportPdfClick(); // "Экспорт в PDF…": asks for a file, then exportPdf
    void PrintSetupClick();
    void N3Click(); // tile: each child as wide as the area, stacked top to bottom
    void N4Click(); // cascade
    void N6Click(); // close all
    void Exit1Click() { emit exitRequested(); } // the main window's exit command

signals:
    void openRequested();
    void exitRequested();

private:
    QMdiArea* area() const;
    QString jobTitle() const; // the print job's name: the report's file name
    void tellOutcome(bool printed, const QString& error, const QString& note);

    QString fileName_;
    QString absoluteFile_; // the file as it was found at load
    ReportEdit* Memo1;
    QMenu* N1;
    QMenu* N2;
    mutable std::unique_ptr<QPrinter> printer_;
};

} // namespace fatigue::gui
