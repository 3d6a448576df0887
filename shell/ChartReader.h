#pragma once
// Reading values off a drawn chart, as a student does with a plot tool: hovering near a
// point shows the series' title and the point's coordinates in the axes' units, and
// the chart's context menu copies its data (tab-separated, for a spreadsheet) or its
// picture. The values are written to the decimals the report prints for them. The
// keyboard reaches all of it, and a screen reader reads the chart's points.
#include "labs/Chart.h"

#include <QLocale>
#include <QObject>
#include <QString>

#include <vector>

class QCustomPlot;
class QCPGraph;
class QMenu;
class QPoint;

namespace fatigue::gui {

class ChartReader : public QObject {
    Q_OBJECT
public:
    // `plot` draws `chart`, its graphs in the order of the chart's series.
    ChartReader(QCustomPlot* plot, const Chart& chart);

    // The tooltip for the mouse at `pos` (the plot's pixels): the nearest point drawn
    // within a few pixels, or an empty text when there is none.
    QString tipAt(const QPoint& pos) const;
    // Every series: a header row with the series titles and axis names, then one row
    // per point, an x and a y column per series; numbers with the decimal separator
    // of `locale`, so that a spreadsheet of that language reads them as numbers.
    QString dataText(const QLocale& locale = QLocale()) const;
    // What the chart draws, for a reader of the screen: one line per series, its
    // title and its points as the tooltip reads them.
    QString description() const;
    // Makes description() the chart's accessible description (after every refill).
    void describe();
    void copyData() const; // "Копировать данные"
    void copyPicture() const; // "Копировать рисунок"
    QMenu* menu() const { return menu_; }

    // A value as the read-out writes it (decimals, or kAsTyped).
    static QString Reading(double value, int decimals);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Decimals {
        int x = 2;
        int y = 2;
    };
    // The graph and point nearest to `pos` within reach; false when none is.
    bool nearest(const QPoint& pos, int* graph, int* point) const;

    QCustomPlot* plot_;
    std::vector<Decimals> decimals_; // one per graph
    QMenu* menu_;
    QWidget* focusMark_; // drawn round the chart while it has the focus
};

} // namespace fatigue::gui
