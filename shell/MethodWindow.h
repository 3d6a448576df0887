#pragma once
// The method of each laboratory work, for the student: what it studies, its inputs,
// its formulas in the order of the calculation, its report and its charts. A window
// of its own beside the program's windows, not modal: the list of the works at the
// left, the page of the chosen one at the right. The pages are HTML files built into
// the program.
#include <QUrl>
#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace fatigue::gui {

// The page of lab `n`; 0 (or a number no lab has) is the overview of them all.
QUrl MethodPage(int n);

// Lays the page of lab `n` (0: the overview) out once in a document of the pages'
// style, draws it and forgets it: the faces and glyphs the page uses are then loaded,
// so that the window's first show of it only lays it out. For idle time after
// start-up.
void PrepareMethodText(int n);

class MethodWindow : public QWidget {
    Q_OBJECT
public:
    explicit MethodWindow(QWidget* parent = nullptr);

    void showPage(int n);
    // Scrolls the page to the row that explains the field labelled `label`, the
    // label selected; false when the page has no such row.
    bool showRow(const QString& label);
    // The page on show: 0 for the overview, a lab's number for its page, -1 for none.
    int page() const;
    QTextBrowser* browser() const { return browser_; }
    QListWidget* list() const { return list_; }

private:
    void followSource(const QUrl& url);

    QListWidget* list_;
    QTextBrowser* browser_;
};

// Shows the program's one method window at the page of lab `n` (0: the overview), in
// front of the window of `from`, at the row of the field labelled `fieldLabel` when
// one is named. It belongs to that window, so that it stays usable while `from` is a
// modal dialog (an input dialog asking for F1); beside such a dialog, never over it.
MethodWindow* ShowMethod(int n, QWidget* from, const QString& fieldLabel = {});

} // namespace fatigue::gui
