#include "shell/MethodWindow.h"

#include "labs/LabTable.h"

#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QShortcut>
#include <QTextBrowser>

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
    // The pages' look: the browser reads no linked style sheet itself.
    QFile style(QStringLiteral(":/method/method.css"));
    if (style.open(QIODevice::ReadOnly))
        browser_->document()->setDefaultStyleSheet(QString::fromUtf8(style.readAll()));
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

MethodWindow* ShowMethod(int n, QWidget* from)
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
    window->showPage(n);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace fatigue::gui
