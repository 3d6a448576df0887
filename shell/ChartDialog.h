#pragma once
// The chart window every lab shares: a modal "Графики" dialog with the lab's charts
// and OK, Cancel and "Сохранить…" below them. Every activation empties and refills every series
// from what the lab's last run kept (ranges stay fixed; points outside are clipped).
#include "labs/Lab.h"

#include <QDialog>
#include <QPoint>

#include <optional>
#include <vector>

class QCustomPlot;
class QCPGraph;
class QCPPainter;
class QLabel;
class QPushButton;

namespace fatigue::gui {

class ChartReader;

class ChartDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChartDialog(const Lab& lab, QWidget* parent = nullptr);

    const std::vector<QCustomPlot*>& plots() const { return plots_; }
    // The graph that draws series `s` of chart `c`, in the order of the series.
    QCPGraph* graph(int c, int s) const;
    // The tooltip and the context menu of chart `c` (reading values, copying).
    ChartReader* reader(int c) const { return readers_.at(c); }
    // Empties a graph, sets its title and adds the series' points.
    static void FillSeries(QCPGraph* graph, const Series& series);
    // Rebuilds every series and note from the lab's current chart content; a fault
    // while computing it is shown in the standard error box.
    void refill();

    // Saves what the window shows, its charts and the lines under them (not the
    // buttons), as a picture of the window's size: PNG or PDF by the file name's
    // extension. Only a regular file is written: anything else there is refused and
    // left as it is; a picture whose writing failed is removed. Returns false with
    // the message, naming the file and the cause, in *error.
    bool saveTo(const QString& fileName, QString* error);
    // "Сохранить…": asks for a file and saves; a failure shows the error box.
    void SaveClick();
    QPushButton* saveButton() const { return saveButton_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void build(const ChartWindow& content);
    // Widens the window to its notes and places the buttons.
    void fitNotes();
    // Draws the picture: the white window with every visible part but the buttons.
    void paintPicture(QCPPainter& painter);

    const Lab& lab_;
    std::vector<QCustomPlot*> plots_;
    std::vector<std::vector<QCPGraph*>> graphs_;
    std::vector<ChartReader*> readers_;
    std::vector<std::vector<Series>> drawn_; // each chart's series as last drawn
    std::vector<QLabel*> notes_;
    int designedWidth_ = 0;
    bool buttonsAtLeft_ = false;
    bool built_ = false; // the charts are made at the first activation
    std::optional<QPoint> place_; // where the window opens when it is not centred
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
};

} // namespace fatigue::gui
