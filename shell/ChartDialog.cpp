#include "shell/ChartDialog.h"

#include "numeric/Faults.h"
#include "report/FileAccess.h"
#include "shell/ChartReader.h"
#include "shell/DialogMetrics.h"
#include "shell/Modal.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPushButton>
#include <QScreen>
#include <qcustomplot.h>

#include <algorithm>

namespace fatigue::gui {
namespace {

QColor Rgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }

QFont ToQFont(const Font& f)
{
    QFont font(QString::fromStdString(f.family), f.pointSize);
    font.setBold(f.bold);
    font.setUnderline(f.underline);
    return font;
}

QCPScatterStyle::ScatterShape Shape(Marker m)
{
    switch (m) {
    case Marker::Rectangle: return QCPScatterStyle::ssSquare;
    case Marker::Circle: return QCPScatterStyle::ssCircle;
    case Marker::TriangleUp: return QCPScatterStyle::ssTriangle;
    case Marker::TriangleDown: return QCPScatterStyle::ssTriangleInverted;
    case Marker::Diamond: return QCPScatterStyle::ssDiamond;
    case Marker::Star: return QCPScatterStyle::ssStar;
    case Marker::Cross: return QCPScatterStyle::ssCross;
    case Marker::Plus: return QCPScatterStyle::ssPlus;
    case Marker::Dot: return QCPScatterStyle::ssDisc;
    case Marker::SmallDot: return QCPScatterStyle::ssDot;
    }
    return QCPScatterStyle::ssSquare;
}

void SetUpAxis(QCPAxis* axis, const Axis& a)
{
    axis->setVisible(true);
    axis->setLabel(QString::fromStdString(a.title));
    axis->setRange(a.min, a.max);
    axis->setTickLabelFont(ToQFont(a.labelFont));
    axis->setTickLabelColor(Rgb(a.labelFont.rgb));
    axis->setLabelFont(ToQFont(a.titleFont));
    axis->setLabelColor(Rgb(a.titleFont.rgb));
}

// A plot that is drawn once as it first shows. A plot queues a replot for the next turn
// of the event loop as it is made, and replots again when it is first sized; the queued
// one is dropped at that first sizing, which draws the plot at its size with its series.
class ChartPlot : public QCustomPlot {
public:
    using QCustomPlot::QCustomPlot;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        if (mReplotQueued)
            QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
        QCustomPlot::resizeEvent(event);
    }
};

} // namespace

ChartDialog::ChartDialog(const Lab& lab, QWidget* parent) : QDialog(parent), lab_(lab)
{
    setWindowTitle(QStringLiteral("Графики"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("BitBtn1"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("BitBtn2"));
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    saveButton_ = new QPushButton(QStringLiteral("Сохранить…"), this);
    saveButton_->setObjectName(QStringLiteral("BitBtn3"));
    saveButton_->setAutoDefault(false);
    connect(saveButton_, &QPushButton::clicked, this, &ChartDialog::SaveClick);
    // The charts are built at the first activation, from the content of a run: before
    // any run there is nothing to draw (and a logarithm of a life still zero could
    // not even be taken), and start-up stays quick.
}

void ChartDialog::build(const ChartWindow& content)
{
    designedWidth_ = content.width;
    setFixedSize(content.width, content.height);
    for (const Chart& chart : content.charts) {
        auto* plot = new ChartPlot(this);
        // A chart never reaches past the window's edge: one wider than the window is
        // narrowed to it, its legend and axes inside.
        plot->setGeometry(chart.x, chart.y, std::min(chart.width, content.width - chart.x),
                          std::min(chart.height, content.height - chart.y));
        plot->setBackground(Qt::white);
        // Fixed ranges: no dragging, zooming or rescaling.
        plot->setInteractions(QCP::Interactions());
        plot->plotLayout()->insertRow(0);
        auto* title = new QCPTextElement(plot, QString::fromStdString(chart.title), ToQFont(chart.titleFont));
        title->setTextColor(Rgb(chart.titleFont.rgb));
        plot->plotLayout()->addElement(0, 0, title);
        // Seen without depth the walls lie flat behind the curves: the plotting area
        // shows the left wall's colour (a white back or bottom wall would not stand
        // out from the white window anyway).
        plot->axisRect()->setBackground(QBrush(Rgb(chart.leftWallRgb)));
        SetUpAxis(plot->xAxis, chart.bottom);
        SetUpAxis(plot->yAxis, chart.left);
        if (chart.hasRightAxis)
            SetUpAxis(plot->yAxis2, chart.right);
        // The legend stands right of the plotting area, centred beside it, never over
        // the curves: the axis rect and a column holding the legend share the row
        // under the title.
        QCPAxisRect* rect = plot->axisRect();
        rect->insetLayout()->take(plot->legend);
        plot->plotLayout()->take(rect);
        plot->plotLayout()->simplify();
        auto* body = new QCPLayoutGrid;
        plot->plotLayout()->addElement(1, 0, body);
        body->addElement(0, 0, rect);
        auto* legendColumn = new QCPLayoutGrid;
        body->addElement(0, 1, legendColumn);
        body->setColumnStretchFactor(1, 0.001);
        legendColumn->setMargins(QMargins(0, 0, 6, 0));
        legendColumn->addElement(0, 0, new QCPLayoutElement(plot));
        legendColumn->addElement(1, 0, plot->legend);
        legendColumn->addElement(2, 0, new QCPLayoutElement(plot));
        legendColumn->setRowStretchFactors({1, 0.001, 1});
        plot->legend->setVisible(true);
        plot->legend->setFont(ToQFont(chart.legendFont));
        plot->legend->setTextColor(Rgb(chart.legendFont.rgb));
        std::vector<QCPGraph*> graphs;
        for (const Series& s : chart.series) {
            QCPGraph* g = plot->addGraph(plot->xAxis, s.onRightAxis ? plot->yAxis2 : plot->yAxis);
            g->setPen(QPen(Qt::black));
            QPen outline(Qt::black);
            if (s.markerOutline == Outline::Dashed)
                outline.setStyle(Qt::DashLine);
            else if (s.markerOutline == Outline::Dotted)
                outline.setDashPattern({1, 1}); // every other pixel: still dotted on a small marker
            g->setScatterStyle(
                QCPScatterStyle(Shape(s.marker), outline, QBrush(Rgb(s.markerFillRgb)), std::max(s.markerSize, 3) + 2));
            graphs.push_back(g);
        }
        // Named by its title for a reader of the screen; charts of one title in one
        // window by their order too.
        QString name = QString::fromStdString(chart.title).simplified();
        const auto sameTitle = std::count_if(content.charts.begin(), content.charts.end(),
                                             [&](const Chart& other) { return other.title == chart.title; });
        if (sameTitle > 1) {
            const auto place = std::count_if(content.charts.begin(), content.charts.begin() + plots_.size(),
                                             [&](const Chart& other) { return other.title == chart.title; });
            name += QStringLiteral(" (%1)").arg(place + 1);
        }
        plot->setAccessibleName(name);
        readers_.push_back(new ChartReader(plot, chart));
        plots_.push_back(plot);
        graphs_.push_back(std::move(graphs));
    }
    for (const ChartWindow::Note& n : content.notes) {
        auto* label = new QLabel(QString::fromStdString(n.text), this);
        label->setFont(ToQFont(n.font));
        label->move(n.x, n.y);
        if (n.wrapWidth > 0) {
            label->setWordWrap(true);
            label->setFixedWidth(n.wrapWidth);
        }
        label->adjustSize();
        notes_.push_back(label);
    }
    buttonsAtLeft_ = content.buttonsAtLeft;
    fitNotes();
    if (!content.centred)
        place_ = QPoint(content.left, content.top);
    drawn_.resize(plots_.size());
}

QCPGraph* ChartDialog::graph(int c, int s) const { return graphs_.at(c).at(s); }

void ChartDialog::FillSeries(QCPGraph* graph, const Series& series)
{
    graph->data()->clear();
    graph->setName(QString::fromStdString(series.title));
    for (const auto& [x, y] : series.points)
        graph->addData(x, y); // kept in ascending x
}

void ChartDialog::refill()
{
    ChartWindow content;
    try {
        content = lab_.chartWindow();
    } catch (const std::exception& fault) {
        // Drawing needs values the last run left unusable (a run that failed part-way).
        ShowError(QString::fromUtf8(fault.what()), this);
        return;
    }
    const bool first = !built_;
    if (first) {
        build(content);
        built_ = true;
    }
    for (size_t c = 0; c < content.charts.size() && c < plots_.size(); ++c) {
        const Chart& chart = content.charts[c];
        // A chart whose series are as last drawn is not drawn again: the window is
        // activated far more often than a lab runs.
        if (!first && chart.series == drawn_[c])
            continue;
        for (size_t s = 0; s < chart.series.size() && s < graphs_[c].size(); ++s)
            FillSeries(graphs_[c][s], chart.series[s]);
        drawn_[c] = chart.series;
        readers_[c]->describe();
        // Made while the window is being shown, a plot draws itself as it first shows
        // (sized then): drawing it here too would draw it twice.
        if (!first || !isVisible())
            plots_[c]->replot();
    }
    if (first) {
        // Built while the window is being shown: what is made now must be shown too,
        // the plots with their series already in.
        for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            child->show();
    }
    for (size_t i = 0; i < content.notes.size() && i < notes_.size(); ++i) {
        notes_[i]->setText(QString::fromStdString(content.notes[i].text));
        notes_[i]->adjustSize();
    }
    fitNotes();
}

void ChartDialog::fitNotes()
{
    // The window is as wide as its widest note needs, the note's left margin kept on
    // its right too: a line of text is never cut at the window's edge. OK and Cancel
    // stand centred in the window or at its left, "Сохранить…" right of them.
    const QSize ok = ButtonSize(okButton_), cancel = ButtonSize(cancelButton_), save = ButtonSize(saveButton_);
    const int pastCancel = 21 + save.width() + kMargin; // Cancel's right edge to the window's
    int width = std::max(designedWidth_, buttonsAtLeft_ ? 8 + ok.width() + 21 + cancel.width() + pastCancel
                                                        : 2 * (10 + cancel.width() + pastCancel));
    for (QLabel* note : notes_)
        width = std::max(width, note->geometry().right() + 1 + note->x());
    setFixedSize(width, height());
    const int y = height() - 34;
    okButton_->setGeometry(QRect(QPoint(buttonsAtLeft_ ? 8 : width / 2 - 10 - ok.width(), y), ok));
    cancelButton_->setGeometry(QRect(QPoint(okButton_->geometry().right() + 21, y), cancel));
    saveButton_->setGeometry(QRect(QPoint(cancelButton_->geometry().right() + 21, y), save));
}

void ChartDialog::paintPicture(QCPPainter& painter)
{
    painter.fillRect(QRect(QPoint(0, 0), size()), palette().color(QPalette::Window));
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!part->isVisibleTo(this) || qobject_cast<QAbstractButton*>(part))
            continue;
        if (auto* plot = qobject_cast<QCustomPlot*>(part)) {
            // Drawn afresh from the plot's items, so a PDF keeps lines and text as such.
            painter.save();
            painter.translate(plot->pos());
            plot->toPainter(&painter, plot->width(), plot->height());
            painter.restore();
        } else {
            part->render(&painter, part->pos(), QRegion(), QWidget::DrawChildren);
        }
    }
}

bool ChartDialog::saveTo(const QString& fileName, QString* error)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("pdf")) {
        if (error)
            *error = QStringLiteral("A chart is saved as .png or .pdf, not as ") + fileName;
        return false;
    }
    // The picture is drawn into memory first and then written with checked output, so
    // that a failed write (a full disk) is reported with its reason like any other.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The picture has the window's pixels; fonts are sized for the window's screen.
    const int dpi = logicalDpiX();
    bool drawn = false;
    if (suffix == QLatin1String("png")) {
        QImage image(size(), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
        {
            QCPPainter painter(&image);
            painter.setRenderHint(QPainter::TextAntialiasing);
            paintPicture(painter);
        }
        drawn = image.save(&buffer, "PNG");
    } else {
        QPdfWriter writer(&buffer);
        writer.setCreator(windowTitle());
        writer.setTitle(windowTitle());
        // One page of one point per pixel of the window. The writer works at the
        // screen's resolution, so fonts keep their size against the charts.
        writer.setResolution(dpi);
        writer.setPageLayout(QPageLayout(QPageSize(size(), QPageSize::Point, QString(), QPageSize::ExactMatch),
                                         QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QCPPainter painter;
        if (painter.begin(&writer)) {
            painter.setMode(QCPPainter::pmVectorized);
            painter.setMode(QCPPainter::pmNoCaching);
            painter.scale(dpi / 72.0, dpi / 72.0);
            paintPicture(painter);
            drawn = painter.end();
        }
    }
    const std::string path = QFile::encodeName(fileName).toStdString();
    if (!drawn || bytes.isEmpty()) {
        if (error)
            *error = QString::fromStdString(OutputFailure(path, "график не удалось нарисовать"));
        return false;
    }
    // Only a regular file is written (never through a link, into a FIFO or a device);
    // a refused one is left as it was, and a picture cut short is not left behind.
    try {
        WriteWholeFile(path, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
    } catch (const OutputError& e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
    return true;
}

void ChartDialog::SaveClick()
{
    const QString suggested = QString::fromStdString(lab_.fileName());
    const QString name = ChooseSaveFile(this, QFileInfo(suggested).completeBaseName() + QStringLiteral(".png"),
                                        {QStringLiteral("PNG (*.png)"), QStringLiteral("PDF (*.pdf)")});
    if (name.isEmpty())
        return;
    QString error;
    if (!saveTo(name, &error))
        ShowError(error, this);
}

void ChartDialog::showEvent(QShowEvent* event)
{
    const bool first = !built_;
    refill();
    // The dialog centres itself as it shows, unless the window has a place of its own:
    // then it opens there the first time, kept on the screen.
    if (first && place_) {
        if (QScreen* s = screen()) {
            const QRect free = s->availableGeometry();
            move(std::clamp(place_->x(), free.left(), std::max(free.left(), free.right() - width())),
                 std::clamp(place_->y(), free.top(), std::max(free.top(), free.bottom() - height())));
        }
    }
    QDialog::showEvent(event);
}

void ChartDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        refill();
    QDialog::changeEvent(event);
}

} // namespace fatigue::gui
