#pragma once
// The chart window every lab shares: a modal "Графики" dialog with the lab's charts
// and OK and Cancel below them. Every activation empties and refills every series
// from what the lab's last run kept (ranges stay fixed; points outside are clipped).
#include "labs/Lab.h"

#include <QDialog>

#include <vector>

class QCustomPlot;
class QCPGraph;
class QLabel;

namespace fatigue::gui {

class ChartDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChartDialog(const Lab& lab, QWidget* parent = nullptr);

    const std::vector<QCustomPlot*>& plots() const { return plots_; }
    // The graph that draws series `s` of chart `c`, in the order of the series.
    QCPGraph* graph(int c, int s) const;
    // Empties a graph, sets its title and adds the series' points.
    static void FillSeries(QCPGraph* graph, const Series& series);
    // Rebuilds every series and note from the lab's current chart content; a fault
    // while computing it is shown in the standard error box.
    void refill();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build(const ChartWindow& content);

    const Lab& lab_;
    std::vector<QCustomPlot*> plots_;
    std::vector<std::vector<QCPGraph*>> graphs_;
    std::vector<QLabel*> notes_;
};

} // namespace fatigue::gui
