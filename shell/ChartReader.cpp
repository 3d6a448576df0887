/*
 * Attaches itself to a plot and answers the mouse and keyboard there from the points its graphs
 * hold. The constructor saves the decimals of each series and sets up the event filter, the menu
 * and the focus mark; after that eventFilter() turns hovering into tips through nearest() and
 * tipAt(), and the menu's actions call copyData() and copyPicture(). Tips, copied text and the
 * accessible description write their numbers through Reading() with the same saved decimals. These
 * are matched to graphs by index, so the graphs must keep the order of the chart's series.
 */
#include "shell/ChartReader.h"

#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QToolTip>
#include <qcustomplot.h>

namespace fatigue::gui {
namespace {

// The focus mark round a focused chart: a dotted frame, as round a focused button.
// A widget of its own over the plot, shown while the chart has the focus: pictures
// and copies of the chart are drawn from its items and never show it.
class FocusMark : public QWidget {
public:
    explicit FocusMark(QWidget* plot) : QWidget(plot)
    {
        // The mark covers the whole plot, so mouse events must pass through it, or the plot would
        // get no hovering and no context menu.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(plot->rect());
        // Hidden explicitly, because a child widget is otherwise shown together with its parent.
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        // The outline is drawn one pixel past the rectangle's width and height, hence the 2 taken
        // off: on a plot 100 pixels wide it runs from 1 to 98, one pixel inside either edge.
        painter.drawRect(rect().adjusted(1, 1, -2, -2));
    }
};

// How near the mouse must come to a point to read it: a little more than a marker.
constexpr double kReach = 8;

QString AxisName(const QCPAxis* axis) { return axis->label(); }

} // namespace

// The plot is the parent of the reader, the menu and the mark, so they are destroyed with it.
// `chart` is read only here and no reference to it is kept.
ChartReader::ChartReader(QCustomPlot* plot, const Chart& chart) : QObject(plot), plot_(plot)
{
    for (const Series& s : chart.series) {
        // A series without y decimals of its own takes those of the axis it is drawn against: with
        // 2 on the left axis and 0 on the right, a right-axis series gets 0.
        const Axis& valueAxis = s.onRightAxis ? chart.right : chart.left;
        decimals_.push_back({chart.bottom.decimals, s.yDecimals.value_or(valueAxis.decimals)});
    }
    plot->installEventFilter(this);

    menu_ = new QMenu(plot);
    QAction* data = menu_->addAction(QStringLiteral("Копировать данные"), this, &ChartReader::copyData);
    data->setObjectName(QStringLiteral("CopyData"));
    QAction* picture = menu_->addAction(QStringLiteral("Копировать рисунок"), this, &ChartReader::copyPicture);
    picture->setObjectName(QStringLiteral("CopyPicture"));
    plot->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(plot, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { menu_->popup(plot_->mapToGlobal(pos)); });

    // From the keyboard too: Tab reaches the chart, which then shows that it has the
    // focus; Ctrl+C copies its data, the menu key and Shift+F10 open the menu.
    plot->setFocusPolicy(Qt::StrongFocus);
    data->setShortcut(QKeySequence::Copy);
    // This shortcut fires only while a widget that holds the action has the focus, so the action
    // is added to the plot as well as to the menu.
    data->setShortcutContext(Qt::WidgetShortcut);
    plot->addAction(data);
    focusMark_ = new FocusMark(plot);
}

void ChartReader::describe() { plot_->setAccessibleDescription(description()); }

QString ChartReader::description() const
{
    QStringList lines;
    // Graphs beyond the saved decimals are left out, as there would be no entry to index.
    const int graphs = std::min(plot_->graphCount(), static_cast<int>(decimals_.size()));
    for (int g = 0; g < graphs; ++g) {
        const QCPGraph* gr = plot_->graph(g);
        QStringList points;
        for (auto it = gr->data()->constBegin(); it != gr->data()->constEnd(); ++it)
            points << AxisName(gr->keyAxis()) + QStringLiteral(": ") + Reading(it->key, decimals_[g].x) +
                          QStringLiteral(", ") + AxisName(gr->valueAxis()) + QStringLiteral(": ") +
                          Reading(it->value, decimals_[g].y);
        lines << gr->name() + QStringLiteral(" — ") + points.join(QStringLiteral("; "));
    }
    return lines.join(QLatin1Char('\n'));
}

QString ChartReader::Reading(double value, int decimals)
{
    return QString::fromStdString(ChartReading(value, decimals));
}

// Tests every visible point by squared distance, which needs no square root. From the mouse at
// (100, 100) a point at (105, 106) gives 25 + 36 = 61, within 64, and one at (106, 106) gives 72
// and is missed. The outputs are written only when a point is found.
bool ChartReader::nearest(const QPoint& pos, int* graph, int* point) const
{
    const QRect plotArea = plot_->axisRect()->rect();
    double best = kReach * kReach;
    bool found = false;
    for (int g = 0; g < plot_->graphCount() && g < static_cast<int>(decimals_.size()); ++g) {
        const QCPGraph* gr = plot_->graph(g);
        int i = 0;
        for (auto it = gr->data()->constBegin(); it != gr->data()->constEnd(); ++it, ++i) {
            const QPointF at = gr->coordsToPixels(it->key, it->value);
            if (!plotArea.contains(at.toPoint())) // clipped: not on show
                continue;
            const QPointF d = at - QPointF(pos);
            const double distance = d.x() * d.x() + d.y() * d.y();
            // Equal distances go to the later point, so where markers coincide the tip names the
            // graph with the higher index.
            if (distance <= best) {
                best = distance;
                *graph = g;
                *point = i;
                found = true;
            }
        }
    }
    return found;
}

QString ChartReader::tipAt(const QPoint& pos) const
{
    int g = 0, i = 0;
    if (!nearest(pos, &g, &i))
        return {};
    const QCPGraph* gr = plot_->graph(g);
    // `i` counts positions in the graph's own data container, so it holds only until the graph is
    // refilled.
    const auto it = gr->data()->at(i);
    return gr->name() + QLatin1Char('\n') + AxisName(gr->keyAxis()) + QStringLiteral(": ") +
           Reading(it->key, decimals_[g].x) + QLatin1Char('\n') + AxisName(gr->valueAxis()) + QStringLiteral(": ") +
           Reading(it->value, decimals_[g].y);
}

QString ChartReader::dataText(const QLocale& locale) const
{
    const QString point = locale.decimalPoint();
    auto number = [&](double v, int decimals) {
        QString text = Reading(v, decimals);
        // Only the decimal point is exchanged; no group separators are added, and the decimals
        // stay as in the tip.
        text.replace(QLatin1Char('.'), point);
        return text;
    };
    const int graphs = std::min(plot_->graphCount(), static_cast<int>(decimals_.size()));
    QStringList header;
    int rows = 0;
    for (int g = 0; g < graphs; ++g) {
        const QCPGraph* gr = plot_->graph(g);
        header << gr->name() + QStringLiteral(": ") + AxisName(gr->keyAxis())
               << gr->name() + QStringLiteral(": ") + AxisName(gr->valueAxis());
        // The longest series sets the number of rows: with series of 3 and 5 points there are 5,
        // and the last two have empty cells for the first series, which keeps the later columns in
        // place.
        rows = std::max(rows, gr->data()->size());
    }
    QString text = header.join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (int r = 0; r < rows; ++r) {
        QStringList cells;
        for (int g = 0; g < graphs; ++g) {
            const QCPGraph* gr = plot_->graph(g);
            if (r < gr->data()->size()) {
                const auto it = gr->data()->at(r);
                cells << number(it->key, decimals_[g].x) << number(it->value, decimals_[g].y);
            } else {
                cells << QString() << QString(); // a shorter series leaves its cells empty
            }
        }
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void ChartReader::copyData() const { QApplication::clipboard()->setText(dataText()); }

void ChartReader::copyPicture() const { QApplication::clipboard()->setPixmap(plot_->toPixmap()); }

bool ChartReader::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != plot_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    // Focus and resize events are only observed: returning false lets the plot handle them as
    // well.
    case QEvent::FocusIn: focusMark_->setVisible(true); return false;
    case QEvent::FocusOut: focusMark_->setVisible(false); return false;
    // No layout manages the mark, so it has to follow the plot's size here.
    case QEvent::Resize: focusMark_->setGeometry(plot_->rect()); return false;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (!menuKey && !shiftF10)
            return false;
        // A key press brings no mouse position, so the menu opens at the middle of the chart.
        menu_->popup(plot_->mapToGlobal(plot_->rect().center()));
        event->accept();
        return true;
    }
    case QEvent::ToolTip: break;
    default: return false;
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    int g = 0, i = 0;
    if (!nearest(help->pos(), &g, &i)) {
        // Away from the points an earlier tip is taken down at once. The event counts as handled
        // either way, so the plot's own tooltip handling does not run.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The tip stays while the mouse is near the same point.
    const QCPGraph* gr = plot_->graph(g);
    const auto it = gr->data()->at(i);
    const QPoint at = gr->coordsToPixels(it->key, it->value).toPoint();
    // The tip's rectangle is centred on the point, not on the mouse: for a point at (200, 120) it
    // starts at (192, 112) and is 16 pixels wide and high.
    const int reach = static_cast<int>(kReach);
    // A series' title may be typed by the student (Lab 1's legends): shown as the
    // text it is, never read as markup.
    QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(tipAt(help->pos()), Qt::WhiteSpacePre), plot_,
                       QRect(at - QPoint(reach, reach), QSize(2 * reach, 2 * reach)));
    return true;
}

} // namespace fatigue::gui
