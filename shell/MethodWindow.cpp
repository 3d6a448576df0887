#include "shell/MethodWindow.h"

#include "labs/LabTable.h"

#include <QDialog>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QKeySequence>
#include <QListWidget>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextTable>

#include <algorithm>

// The pages are a resource of this library; a static library must register it itself.
static void RegisterMethodPages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(method);
        return true;
    }();
    (void)registered;
}

namespace fatigue::gui {

// The pages' look: the browser reads no linked style sheet itself.
static const QString& MethodStyle()
{
    static const QString style = [] {
        RegisterMethodPages();
        QFile file(QStringLiteral(":/method/method.css"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    return style;
}

void PrepareMethodText(int n)
{
    QFile page(QLatin1Char(':') + MethodPage(n).path()); // the resource as a file
    if (!page.open(QIODevice::ReadOnly))
        return;
    QTextDocument document;
    document.setDefaultStyleSheet(MethodStyle());
    document.setHtml(QString::fromUtf8(page.readAll()));
    document.setTextWidth(660); // about the page's width in the window
    // Drawn once too, so that the glyphs of its faces are made and kept.
    QImage drawn(660, 720, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&drawn);
    document.drawContents(&painter, QRectF(drawn.rect())); // lays it out as well
}

QUrl MethodPage(int n)
{
    RegisterMethodPages();
    if (!FindLab(n))
        return QUrl(QStringLiteral("qrc:/method/index.html"));
    return QUrl(QStringLiteral("qrc:/method/lab%1.html").arg(n));
}

MethodWindow::MethodWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    RegisterMethodPages();
    setObjectName(QStringLiteral("MethodWindow"));
    setWindowTitle(QStringLiteral("Методика расчета"));
    auto* layout = new QHBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("MethodList"));
    // Each entry holds the number of its page.
    auto* overview = new QListWidgetItem(QStringLiteral("Общие сведения"), list_);
    overview->setData(Qt::UserRole, 0);
    for (const LabEntry& entry : LabTable()) {
        auto* item = new QListWidgetItem(QString::fromStdString(RunItemCaption(entry)), list_);
        item->setData(Qt::UserRole, entry.number);
    }
    list_->setFixedWidth(list_->sizeHintForColumn(0) + 2 * list_->frameWidth() + 8);
    layout->addWidget(list_);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("MethodPage"));
    browser_->setOpenExternalLinks(false);
    // Every page is longer than the window: with the scroll bar there from the start,
    // a page is laid out once at its width, not again when the bar appears.
    browser_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    browser_->document()->setDefaultStyleSheet(MethodStyle());
    layout->addWidget(browser_, 1);
    resize(960, 720);

    connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (item && item->data(Qt::UserRole).toInt() != page())
            showPage(item->data(Qt::UserRole).toInt());
    });
    connect(browser_, &QTextBrowser::sourceChanged, this, &MethodWindow::followSource);
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void MethodWindow::showPage(int n) { browser_->setSource(MethodPage(n)); }

namespace {

// 0 for the overview, a lab's number for its page, -1 for anything else.
int PageOf(const QUrl& url)
{
    const QString file = url.fileName();
    if (file == QLatin1String("index.html"))
        return 0;
    static const QRegularExpression labPage(QStringLiteral("^lab(\\d+)\\.html$"));
    const QRegularExpressionMatch m = labPage.match(file);
    return m.hasMatch() && FindLab(m.captured(1).toInt()) ? m.captured(1).toInt() : -1;
}

} // namespace

int MethodWindow::page() const { return PageOf(browser_->source()); }

void MethodWindow::followSource(const QUrl& url)
{
    // A link to another page selects it in the list too. (The browser tells the new
    // address before its source() returns it.)
    const QSignalBlocker quiet(list_);
    const int shown = PageOf(url);
    list_->setCurrentRow(-1);
    for (int row = 0; row < list_->count(); ++row)
        if (list_->item(row)->data(Qt::UserRole).toInt() == shown)
            list_->setCurrentRow(row);
}

namespace {

// Latin capitals and small letters that look like Cyrillic ones, as Cyrillic: a
// dialog may write "B, мм" with a Latin B where the page has "В, мм".
QString FoldLookalikes(QString text)
{
    static const QString latin = QStringLiteral("ABCEHKMOPTXaceopxy");
    static const QString cyrillic = QStringLiteral("АВСЕНКМОРТХасеорху");
    for (QChar& ch : text)
        if (const qsizetype at = latin.indexOf(ch); at >= 0)
            ch = cyrillic.at(at);
    return text.simplified();
}

QString CellText(const QTextTableCell& cell)
{
    QTextCursor text = cell.firstCursorPosition();
    text.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return text.selectedText();
}

// A method window beside a dialog: wide enough to read where the room allows, never
// narrower than kNarrowest, never wider than it opens elsewhere.
constexpr int kComfortable = 480;
constexpr int kNarrowest = 400;
constexpr QSize kPreferred(960, 720);

// The frame the window system puts round `window`.
QMargins FrameOf(const QWidget* window)
{
    const QRect outside = window->frameGeometry(), inside = window->geometry();
    return {inside.left() - outside.left(), inside.top() - outside.top(), outside.right() - inside.right(),
            outside.bottom() - inside.bottom()};
}

// Places `window` beside `dialog` on the dialog's screen, on the side with more room;
// when neither side has room enough to read a page, the dialog moves to the screen's
// left edge first.
void PlaceBeside(QWidget* window, QWidget* dialog)
{
    const QScreen* screen = dialog->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    QRect d = dialog->frameGeometry();
    auto roomLeft = [&] { return d.left() - free.left(); };
    auto roomRight = [&] { return free.right() - d.right(); };
    if (std::max(roomLeft(), roomRight()) < kComfortable && free.width() - d.width() > roomRight()) {
        dialog->move(dialog->pos() + QPoint(free.left() - d.left(), 0));
        d = dialog->frameGeometry();
    }
    const bool right = roomRight() >= roomLeft();
    // Its frame takes its part of the room; before its first show the window has
    // none yet, and the dialog's stands for it.
    const QMargins frame = window->isVisible() ? FrameOf(window) : FrameOf(dialog);
    const int outer = std::clamp(right ? roomRight() : roomLeft(), kNarrowest, kPreferred.width());
    const int outerHeight = std::min(kPreferred.height(), free.height());
    const int x = std::clamp(right ? d.right() + 1 : d.left() - outer, free.left(), free.right() + 1 - outer);
    const int y = std::clamp(d.top(), free.top(), free.bottom() + 1 - outerHeight);
    window->setGeometry(QRect(x, y, outer, outerHeight).marginsRemoved(frame));
}

} // namespace

bool MethodWindow::showRow(const QString& label)
{
    const QString wanted = FoldLookalikes(label);
    if (wanted.isEmpty())
        return false;
    // The pages explain each field in a table row that starts with the field's label.
    for (QTextFrame* frame : browser_->document()->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        for (int row = 0; row < table->rows(); ++row) {
            const QTextTableCell cell = table->cellAt(row, 0);
            if (FoldLookalikes(CellText(cell)) != wanted)
                continue;
            // The label selected, its row at the top of the page on show.
            QTextCursor at = cell.firstCursorPosition();
            at.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            browser_->setTextCursor(at);
            QScrollBar* bar = browser_->verticalScrollBar();
            bar->setValue(bar->value() + browser_->cursorRect(at).top() - browser_->fontMetrics().height());
            return true;
        }
    }
    return false;
}

MethodWindow* ShowMethod(int n, QWidget* from, const QString& fieldLabel)
{
    static QPointer<MethodWindow> window;
    QWidget* owner = from ? from->window() : nullptr;
    if (!window) {
        window = new MethodWindow(owner);
    } else if (window->parentWidget() != owner) {
        // Handed to the asking window; it stays where the student put it.
        const QRect where = window->geometry();
        window->setParent(owner, Qt::Window);
        window->setGeometry(where);
    }
    // Asked from a dialog, it stands beside it: the student reads the method while
    // filling in the fields.
    if (auto* dialog = qobject_cast<QDialog*>(owner);
        dialog && (!window->isVisible() || window->frameGeometry().intersects(dialog->frameGeometry())))
        PlaceBeside(window, dialog);
    window->show();
    window->showPage(n);
    window->showRow(fieldLabel);
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace fatigue::gui
