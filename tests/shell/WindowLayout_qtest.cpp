// Every window of the program as a student opens it, checked for what a student
// would call broken: a text cut off by its widget (labels, buttons, tabs, combo box
// items, fields, group titles, chart titles and legends), a widget reaching out of
// its parent, two input widgets on top of each other, a label over a field, and a
// field without its label where its form says the label stands. Run once in the
// program's own font and once in a much larger one, which the windows must grow to;
// ctest runs it once more with the screens at twice the scale (QT_SCALE_FACTOR=2),
// where the program's font is a scalable face that must keep every size of 1x.
//
// WINDOW_LAYOUT_SHOTS=folder keeps a picture of every window checked there.
#include "database/FastenerBrowser.h"
#include "labs/LabRun.h"
#include "shell/AboutBox.h"
#include "shell/ChartDialog.h"
#include "shell/FormDialog.h"
#include "shell/IdentityDialog.h"
#include "shell/Lab8Dialog.h"
#include "shell/LabWindows.h"
#include "shell/MainWindow.h"
#include "shell/MethodWindow.h"
#include "shell/Modal.h"
#include "shell/ProgramFont.h"
#include "shell/ResultViewer.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QtTest>
#include <qcustomplot.h>

#include <functional>

using namespace fatigue;
using namespace fatigue::gui;

namespace {

// Widgets whose children are the toolkit's own parts, checked as a whole.
bool IsCompound(const QWidget* w)
{
    // The walk in Parts adds such a widget but does not go into it. QMdiArea and QTableView are
    // scroll areas, so the viewers inside the main window's area are not walked with it; a viewer
    // gets a check of its own. Likewise, the line edit of an editable combo box is reached only
    // through CheckCombo.
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QCustomPlot*>(w);
}

// The widgets of `window` a student sees: visible, and not inside a compound widget.
QList<QWidget*> Parts(QWidget* window)
{
    QList<QWidget*> parts;
    // A lambda cannot name itself, so the recursion goes through a std::function captured by
    // reference. A parent is added before its children.
    std::function<void(QWidget*)> walk = [&](QWidget* w) {
        for (QObject* o : w->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            // Dialogs made with the main window as parent are among its children too, but they are
            // windows of their own and are left out. isVisibleTo leaves out widgets on a notebook
            // page that is not in front, so a window with pages has to be checked once for each
            // page.
            if (!child || child->isWindow() || !child->isVisibleTo(window))
                continue;
            parts << child;
            if (!IsCompound(child))
                walk(child);
        }
    };
    walk(window);
    return parts;
}

QString Describe(const QWidget* w)
{
    // The object name is preferred. Without one, a label is named by the first 40 characters of
    // its text and a button by its whole text, so that a fault can be traced to a widget on the
    // screen.
    QString name = w->objectName();
    if (auto* label = qobject_cast<const QLabel*>(w); label && name.isEmpty())
        name = '"' + label->text().left(40) + '"';
    if (auto* button = qobject_cast<const QAbstractButton*>(w); button && name.isEmpty())
        name = '"' + button->text() + '"';
    return QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()), name);
}

// Positions are relative to the direct parent, so two widgets with different parents can be
// compared only after both are mapped to the window's coordinates.
QRect InWindow(const QWidget* w, const QWidget* window) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); }

QString PlainText(const QLabel* label)
{
    // AutoText leaves the choice to the label, which looks for markup in the text. The same test
    // is made here, so that tags are removed just where the label would not show them.
    if (label->textFormat() == Qt::RichText ||
        (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()))) {
        QTextDocument doc;
        doc.setHtml(label->text());
        return doc.toPlainText();
    }
    return label->text();
}

// Removes each ampersand not followed by another one: "&Open" becomes "Open", and "A && B" becomes
// "A & B", since the second of the pair goes and the first stays. This is the text as the toolkit
// draws it, without the characters that only mark the shortcut.
QString WithoutMnemonic(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// ---- Texts that must fit their widgets ----

void CheckLabel(const QLabel* label, QStringList& faults)
{
    // Uses the device-independent size: a pixmap 300 pixels wide with a ratio of 2 takes 150 units
    // of the label. The rectangle starts at the top left of the contents whatever the alignment,
    // so the test is purely whether the picture is larger than the label's room.
    const QRect picture(label->contentsRect().topLeft(), label->pixmap().deviceIndependentSize().toSize());
    if (!label->pixmap().isNull() && !label->contentsRect().contains(picture))
        faults << QStringLiteral("%1: its picture is cut").arg(Describe(label));
    if (label->text().isEmpty())
        return;
    QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    const QFontMetrics fm = label->fontMetrics();
    // A framed label without an indent of its own keeps half an x from its frame.
    const int indent =
        label->indent() >= 0 ? label->indent() : (label->frameWidth() > 0 ? fm.horizontalAdvance('x') / 2 : 0);
    // The indent comes off the width alone. With contents 100 wide, a margin of 2 and an indent of
    // 3, the text has 100 - 4 - 3 = 93 left.
    room.setWidth(room.width() - indent);
    QSize needed;
    if (label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        // A text document has a margin of its own by default, which would be counted as text and
        // make a label that fits look too small.
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        // Only a wrapping label gets the width limit. Its ideal width then exceeds the room only
        // if something in it cannot be broken, and a lack of room shows as extra height instead.
        // Without wrapping, the ideal width is that of the longest line.
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        needed = QSize(qCeil(doc.idealWidth()), qCeil(doc.size().height()));
    } else {
        // Multiplying by a bool keeps or drops each flag, so exactly one of the two is set: word
        // wrap for a wrapping label, single line for the others.
        const int flags = Qt::TextSingleLine * !label->wordWrap() | Qt::TextWordWrap * label->wordWrap();
        // The rectangle is 10000 high so that height never limits the measurement: wrapped lines
        // may run down as far as they need, and the result is compared with the real height below.
        needed = fm.boundingRect(QRect(0, 0, room.width(), 10000), flags, label->text()).size();
        // The bounding rectangle can be narrower than the advance width, so the larger one counts.
        // For a wrapping label the advance would be that of the whole text laid on one line, hence
        // the 0 there.
        needed.setWidth(std::max(needed.width(), label->wordWrap() ? 0 : fm.horizontalAdvance(label->text())));
    }
    if (needed.width() > room.width() || needed.height() > room.height())
        faults << QStringLiteral("%1: text needs %2 x %3, has %4 x %5")
                      .arg(Describe(label))
                      .arg(needed.width())
                      .arg(needed.height())
                      .arg(room.width())
                      .arg(room.height());
}

void CheckButton(const QAbstractButton* button, QStringList& faults)
{
    // Check boxes, radio buttons and tool buttons are QAbstractButtons too, but the contents
    // rectangle asked for below is that of a push button, so only push buttons are measured.
    if (!qobject_cast<const QPushButton*>(button) || button->text().isEmpty())
        return;
    // The button's own way of filling its style option is protected, so the option is filled by
    // hand from what the button shows. The style then gives the rectangle left inside the bevel
    // for icon and text.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QFontMetrics fm = button->fontMetrics();
    int needed = fm.horizontalAdvance(WithoutMnemonic(button->text()));
    if (!button->icon().isNull())
        needed += button->iconSize().width() + 4;
    if (needed > room.width() || fm.height() > room.height())
        faults << QStringLiteral("%1: text needs %2, has %3 x %4")
                      .arg(Describe(button))
                      .arg(needed)
                      .arg(room.width())
                      .arg(room.height());
}

void CheckLineEdit(const QLineEdit* edit, QStringList& faults)
{
    QStyleOptionFrame option;
    option.initFrom(edit);
    // A line edit without a frame must not lose room to one, so its line width is 0, just as the
    // edit tells the style when it draws itself.
    option.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
    QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    room = room.marginsRemoved(edit->textMargins()).adjusted(2, 1, -2, -1); // the edit's own text margins
    const QFontMetrics fm = edit->fontMetrics();
    // The whole text must fit, not just the part scrolled into view. The 2 added to the height
    // gives back what the adjustment above took at top and bottom: contents 17 high become 15, and
    // a font up to 17 high still passes.
    if (fm.horizontalAdvance(edit->text()) > room.width() || fm.height() > room.height() + 2)
        faults << QStringLiteral("%1: text \"%2\" needs %3 x %4, has %5 x %6")
                      .arg(Describe(edit), edit->text())
                      .arg(fm.horizontalAdvance(edit->text()))
                      .arg(fm.height())
                      .arg(room.width())
                      .arg(room.height());
}

void CheckCombo(QComboBox* box, QStringList& faults)
{
    // The shown text in the closed box.
    if (box->isEditable()) {
        // The walk over the window's parts stops at the combo box, so this is the place where its
        // line edit is measured.
        CheckLineEdit(box->lineEdit(), faults);
    } else {
        QStyleOptionComboBox option;
        option.initFrom(box);
        const QRect room =
            box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        const int needed = box->fontMetrics().horizontalAdvance(box->currentText());
        if (needed > room.width())
            faults
                << QStringLiteral("%1: shown text needs %2, has %3").arg(Describe(box)).arg(needed).arg(room.width());
    }
    // Every item in the open list.
    box->showPopup();
    // The list has its real width only while the popup is open, so the items are measured between
    // showPopup and hidePopup. An item's size hint comes from the list's delegate and so includes
    // the padding it adds round the text.
    QAbstractItemView* list = box->view();
    for (int i = 0; i < box->count(); ++i) {
        const QModelIndex index = box->model()->index(i, box->modelColumn());
        const int needed = list->sizeHintForIndex(index).width();
        const int room = list->viewport()->width();
        if (needed > room)
            faults << QStringLiteral("%1: item \"%2\" needs %3, the list has %4")
                          .arg(Describe(box), box->itemText(i))
                          .arg(needed)
                          .arg(room);
    }
    // Closed again, so that the open list does not stay in front of the window while the remaining
    // widgets are checked and the picture is taken.
    box->hidePopup();
}

void CheckGroupTitle(const QGroupBox* group, QStringList& faults)
{
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    // Only the label and the frame are asked for; the title is placed as for a group box without a
    // check box.
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect room = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    // Blanks round the title take no room: the style draws the title's ink.
    const int needed = group->fontMetrics().boundingRect(group->title()).width();
    // A style may size the label rectangle by the text rather than by the box, so its right edge
    // is tested as well. QRect::right() is the last pixel inside: in a box 100 wide, 99 is still
    // inside and 100 is out.
    if (needed > room.width() || room.right() >= group->width())
        faults << QStringLiteral("%1: title needs %2, has %3").arg(Describe(group)).arg(needed).arg(room.width());
}

void CheckTabs(const QTabBar* tabs, QStringList& faults)
{
    const int space = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    for (int i = 0; i < tabs->count(); ++i) {
        // The style's horizontal tab space is added to the text, so a tab just as wide as its bare
        // text counts as too narrow. The test below also reports a tab whose right edge lies
        // beyond the bar, however wide the tab is.
        const int needed = tabs->fontMetrics().horizontalAdvance(WithoutMnemonic(tabs->tabText(i))) + space;
        if (tabs->tabRect(i).width() < needed || tabs->tabRect(i).right() >= tabs->width())
            faults << QStringLiteral("tab \"%1\": needs %2, has %3")
                          .arg(tabs->tabText(i))
                          .arg(needed)
                          .arg(tabs->tabRect(i).width());
    }
}

// A chart: its title and legend (each entry whole) inside the plot, the plotting
// area inside too.
void CheckPlot(QCustomPlot* plot, QStringList& faults)
{
    // The plot lays out its elements during a replot. Without this one the rectangles below could
    // be those of an earlier size or font.
    plot->replot();
    const QRect all = plot->rect();
    // Two separate faults are looked for: an element placed partly outside the plot, and one that
    // lies inside but was squeezed below the smallest size it asks for.
    auto inside = [&](QCPLayoutElement* element, const QString& what) {
        if (!all.contains(element->outerRect()))
            faults << QStringLiteral("%1: %2 reaches out of the chart").arg(Describe(plot), what);
        const QSize needed = element->minimumOuterSizeHint();
        if (needed.width() > element->outerRect().width() || needed.height() > element->outerRect().height())
            faults << QStringLiteral("%1: %2 needs %3 x %4, has %5 x %6")
                          .arg(Describe(plot), what)
                          .arg(needed.width())
                          .arg(needed.height())
                          .arg(element->outerRect().width())
                          .arg(element->outerRect().height());
    };
    // A cell of the layout may be empty or hold something other than a title, such as the axis
    // rectangle. The cast gives null for both, and they are passed over.
    for (int i = 0; i < plot->plotLayout()->elementCount(); ++i)
        if (auto* title = qobject_cast<QCPTextElement*>(plot->plotLayout()->elementAt(i)))
            inside(title, QStringLiteral("the title"));
    if (plot->legend->visible()) {
        inside(plot->legend, QStringLiteral("the legend"));
        for (int i = 0; i < plot->legend->itemCount(); ++i)
            if (auto* item = qobject_cast<QCPPlottableLegendItem*>(plot->legend->item(i)))
                inside(item, QStringLiteral("legend entry \"%1\"").arg(item->plottable()->name()));
    }
    // The outer rectangle includes the margins, where the tick labels and axis titles are drawn,
    // so this covers them along with the plotting area itself.
    if (!all.contains(plot->axisRect()->outerRect()))
        faults << QStringLiteral("%1: the plotting area reaches out of the chart").arg(Describe(plot));
}

void CheckColumnTitles(const QTableView* grid, QStringList& faults)
{
    const QHeaderView* header = grid->horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int i = 0; i < header->count(); ++i) {
        const QString title = grid->model()->headerData(i, Qt::Horizontal).toString();
        const int needed = header->fontMetrics().horizontalAdvance(title) + 2 * margin;
        // A hidden section has size 0 and would be reported as too narrow for any title, so hidden
        // columns are left out.
        if (!header->isSectionHidden(i) && header->sectionSize(i) < needed)
            faults << QStringLiteral("%1: column \"%2\" needs %3, has %4")
                          .arg(Describe(grid), title)
                          .arg(needed)
                          .arg(header->sectionSize(i));
    }
}

void CheckTexts(QWidget* window, QStringList& faults)
{
    // Parts returns a finished list, so the popups that CheckCombo opens during the loop do not
    // change what is visited. A group box is not compound: its title is checked here, and the
    // widgets inside it come up as parts of their own.
    for (QWidget* w : Parts(window)) {
        if (auto* label = qobject_cast<QLabel*>(w))
            CheckLabel(label, faults);
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            CheckButton(button, faults);
        else if (auto* box = qobject_cast<QComboBox*>(w))
            CheckCombo(box, faults);
        else if (auto* edit = qobject_cast<QLineEdit*>(w))
            CheckLineEdit(edit, faults);
        else if (auto* tabs = qobject_cast<QTabBar*>(w))
            CheckTabs(tabs, faults);
        else if (auto* plot = qobject_cast<QCustomPlot*>(w))
            CheckPlot(plot, faults);
        else if (auto* grid = qobject_cast<QTableView*>(w))
            CheckColumnTitles(grid, faults);
        if (auto* group = qobject_cast<QGroupBox*>(w))
            CheckGroupTitle(group, faults);
    }
}

// ---- Placement ----

void CheckInsideParents(QWidget* window, QStringList& faults)
{
    // geometry() is given in the parent's coordinates, where the parent's own rectangle starts at
    // (0, 0), so no mapping is needed. As each part is held against its direct parent, a widget
    // cut off by a panel is found even when it lies well inside the window.
    for (QWidget* w : Parts(window)) {
        const QWidget* parent = w->parentWidget();
        if (!parent->rect().contains(w->geometry()))
            faults << QStringLiteral("%1 at (%2, %3) %4 x %5 reaches out of %6 (%7 x %8)")
                          .arg(Describe(w))
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(Describe(parent))
                          .arg(parent->width())
                          .arg(parent->height());
    }
}

bool IsInput(const QWidget* w)
{
    // A combo box counts once, as the box, and not again for the line edit inside it, which would
    // overlap it. Check boxes and radio buttons count as inputs through QAbstractButton.
    return (qobject_cast<const QLineEdit*>(w) && !qobject_cast<const QComboBox*>(w->parentWidget())) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractButton*>(w);
}

void CheckOverlaps(QWidget* window, QStringList& faults)
{
    QList<QWidget*> inputs, labels;
    for (QWidget* w : Parts(window)) {
        if (IsInput(w))
            inputs << w;
        else if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty())
            labels << w;
    }
    // Starting j at i + 1 reports each pair of inputs once and never compares an input with
    // itself. Widgets that only touch do not intersect: one covering x 0 to 9 and one covering 10
    // to 19 pass. Two labels over each other are not looked for.
    for (int i = 0; i < inputs.size(); ++i) {
        const QRect a = InWindow(inputs[i], window);
        for (int j = i + 1; j < inputs.size(); ++j)
            if (a.intersects(InWindow(inputs[j], window)))
                faults << QStringLiteral("%1 overlaps %2").arg(Describe(inputs[i]), Describe(inputs[j]));
        for (QWidget* label : labels)
            if (a.intersects(InWindow(label, window)))
                faults << QStringLiteral("%1 lies over %2").arg(Describe(label), Describe(inputs[i]));
    }
}

// Every field and combo box of `form` shown in `window` has its label where the form
// says: left of it, above it, between it and the next field, or above it and the next.
void CheckLabelsOfForm(QWidget* window, const Form& form, QStringList& faults)
{
    constexpr int kNear = 20; // pixels between a label and its field, at most
    const QList<QLabel*> allLabels = window->findChildren<QLabel*>();
    // A control of the form and its widget are tied together by name alone: the widget's object
    // name must be the control's name. One that is not found is passed over below, unless it is
    // the second field of a pair.
    auto widgetOf = [&](const Control& c) { return window->findChild<QWidget*>(QString::fromStdString(c.name)); };
    // The label is found by its buddy and not by its position, so a misplaced label is still
    // recognised and reported as misplaced instead of missing.
    auto labelOf = [&](const QWidget* field) -> QLabel* {
        for (QLabel* l : allLabels)
            if (l->buddy() == field && l->isVisibleTo(window))
                return l;
        return nullptr;
    };
    const auto& controls = form.controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        QWidget* field = widgetOf(c);
        // The second field of a pair has no label of its own; it is checked together with the
        // first. Fields on a notebook page that is not in front are passed over until their page
        // is shown.
        if (!field || !field->isVisibleTo(window) || c.labelPlace == LabelPlace::OfPair)
            continue;
        QLabel* label = labelOf(field);
        if (!label) {
            faults << QStringLiteral("%1 has no label").arg(QString::fromStdString(c.name));
            continue;
        }
        if (PlainText(label).trimmed().isEmpty()) {
            faults << QStringLiteral("%1 has an empty label").arg(QString::fromStdString(c.name));
            continue;
        }
        // Blanks are removed on both sides, so a label spaced differently from the form's text is
        // not a fault, while any other difference is.
        const QString want = QString::fromStdString(c.label).remove(' ');
        if (PlainText(label).remove(' ') != want)
            faults << QStringLiteral("%1 is labelled \"%2\", not \"%3\"")
                          .arg(QString::fromStdString(c.name), PlainText(label), QString::fromStdString(c.label));
        const QRect l = InWindow(label, window), f = InWindow(field, window);
        // The two must share some height, and their centres may be at most half of b's height
        // apart. For a field 21 high the limit is 21 / 2 = 10, so a label centred 10 pixels off
        // passes and one 11 off does not.
        auto besideRow = [](const QRect& a, const QRect& b) {
            return a.top() < b.bottom() && a.bottom() > b.top() &&
                   std::abs(a.center().y() - b.center().y()) <= b.height() / 2;
        };
        auto overColumns = [](const QRect& a, const QRect& b) { return a.left() < b.right() && a.right() > b.left(); };
        bool placed = false;
        QWidget* second = nullptr;
        if (c.labelPlace == LabelPlace::Between || c.labelPlace == LabelPlace::AbovePair) {
            // The second field of a pair is the control that follows in the form, so the order of
            // the controls matters. If there is none, the loop goes on to the next control, and
            // the switch below can rely on second not being null.
            second = i + 1 < controls.size() ? widgetOf(controls[i + 1]) : nullptr;
            if (!second) {
                faults << QStringLiteral("%1: the second field of its pair is missing")
                              .arg(QString::fromStdString(c.name));
                continue;
            }
        }
        switch (c.labelPlace) {
        // With a label ending at x 99 and a field starting at 105, the distance is 6 and passes;
        // from 21 on, the label is too far away to be read with its field. Labels above a field
        // are held to half of that, 10 pixels.
        case LabelPlace::Left: placed = l.right() < f.left() && f.left() - l.right() <= kNear && besideRow(l, f); break;
        case LabelPlace::Above:
            placed = l.bottom() < f.top() && f.top() - l.bottom() <= kNear / 2 && overColumns(l, f);
            break;
        case LabelPlace::Between: {
            const QRect g = InWindow(second, window);
            placed = f.right() < l.left() && l.left() - f.right() <= kNear && l.right() < g.left() &&
                     g.left() - l.right() <= kNear && besideRow(l, f) && besideRow(l, g);
            break;
        }
        case LabelPlace::AbovePair: {
            // The distance is measured to the higher of the two fields. The label must reach over
            // columns of both, and the fields must stand in one row, or it could not be read as
            // the label of the pair.
            const QRect g = InWindow(second, window);
            placed = l.bottom() < std::min(f.top(), g.top()) && std::min(f.top(), g.top()) - l.bottom() <= kNear / 2 &&
                     overColumns(l, f) && overColumns(l, g) && besideRow(f, g);
            break;
        }
        case LabelPlace::OfPair: break;
        }
        if (!placed)
            faults << QStringLiteral("%1: its label \"%2\" does not stand where the form says")
                          .arg(QString::fromStdString(c.name), PlainText(label));
    }
}

// Answers every dialog with OK: the lab runs go ahead with their defaults.
struct AcceptEverything {
    QStringList messages;
    AcceptEverything()
    {
        // The dialog is shown and accepted at once, without an event loop of its own, so the
        // caller gets Accepted with the values the fields started with. An instance must exist
        // before the first call that may open a dialog, or the test would wait there for an
        // answer.
        Modal().exec = [](QDialog& d) {
            d.show();
            d.accept();
            return d.result();
        };
        Modal().message = [this](MessageKind, const QString& text, QWidget*) { messages << text; };
    }
};

} // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyWindowReadsRight_data();
    void everyWindowReadsRight();
    void inputDialogsKeepTheirDescribedSizes();
    void clockFormatHasSecondsAndNoZone_data();
    void clockFormatHasSecondsAndNoZone();
    void clockPanelsShowTheirWholeTexts();
    void programFontIsSharpAtTheScreensScale();

private:
    // Shows `window`, checks it, and keeps its picture when asked to.
    void check(QWidget* window, const QString& name, const Form* form = nullptr);
    // Faults of every window in a data row are gathered here and reported together at the end, so
    // one run lists them all instead of stopping at the first broken window.
    QStringList faults_;
    // The data row's tag with hyphens for blanks. It starts the file name of each picture, as in
    // program-font-MainForm.png, and so keeps the two fonts' pictures apart.
    QString fontName_;
};

void WindowLayoutTest::initTestCase() { UseProgramFont(); }

void WindowLayoutTest::check(QWidget* window, const QString& name, const Form* form)
{
    // Polishing and layout are complete only once a window is shown, so nothing is measured before
    // it is exposed. A null form means a window without described fields, for which the label
    // check is left out.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QStringList faults;
    CheckTexts(window, faults);
    CheckInsideParents(window, faults);
    CheckOverlaps(window, faults);
    if (form)
        CheckLabelsOfForm(window, *form, faults);
    for (const QString& f : faults)
        faults_ << name + ": " + f;
    if (const QString folder = qEnvironmentVariable("WINDOW_LAYOUT_SHOTS"); !folder.isEmpty()) {
        QDir().mkpath(folder);
        window->grab().save(QDir(folder).filePath(fontName_ + "-" + name + ".png"));
    }
}

void WindowLayoutTest::everyWindowReadsRight_data()
{
    QTest::addColumn<QFont>("font");
    QTest::newRow("program font") << ProgramFont();
    QTest::newRow("large font") << QFont(QStringLiteral("Liberation Sans"), 13);
}

void WindowLayoutTest::everyWindowReadsRight()
{
    QFETCH(QFont, font);
    fontName_ = QTest::currentDataTag();
    fontName_.replace(' ', '-');
    // Set before any window is made, so that the windows are built and sized in the font under
    // test.
    QApplication::setFont(font);
    // Both data rows run on the same test object, so faults left from the first would otherwise be
    // reported again for the second.
    faults_.clear();
    testing_support::TempDir dir;
    AcceptEverything answers;
    {
        // The inner block destroys the main window, with the dialogs it owns, before the
        // application font is set back below; they are not laid out again in another font.
        TMainForm main;
        main.createWindows();
        QVERIFY2(answers.messages.isEmpty(), qPrintable(answers.messages.join('\n'))); // the database opened
        main.resize(1024, 768);
        // Called directly instead of waiting for the timer, so the status panels already hold
        // their texts when they are measured.
        main.Timer1Timer();
        check(&main, QStringLiteral("MainForm"));
        check(main.infoDialog(), QStringLiteral("InfoDlg"), &main.identity().form());
        main.infoDialog()->hide();
        check(main.aboutBox(), QStringLiteral("AboutBox"));
        main.aboutBox()->hide();
        for (const int n : testing_support::LabNumbers()) {
            auto* dialog = static_cast<FormDialog*>(main.inputDialog(n));
            const QString name = dialog->objectName();
            if (auto* laba8 = qobject_cast<TLaba8*>(dialog)) {
                // Only the page in front is visible to the checks, so each page is brought forward
                // and the whole dialog checked again. Faults and pictures are then named by page,
                // counted from 1. Afterwards the first page is in front again for the lab run that
                // follows.
                for (int page = 0; page < laba8->notebook()->count(); ++page) {
                    laba8->notebook()->setCurrentIndex(page);
                    check(dialog, QStringLiteral("%1-page%2").arg(name).arg(page + 1), &dialog->form());
                }
                laba8->notebook()->setCurrentIndex(0);
            } else {
                check(dialog, name, &dialog->form());
            }
            dialog->hide();
        }
        // Every chart window after a run with the defaults.
        for (const int n : testing_support::LabNumbers()) {
            main.runLab(n);
            ChartDialog* charts = main.chartWindow(n);
            check(charts, charts->objectName());
            charts->hide();
        }
        // The lab runs above open the viewers, so this check and the next cannot be moved before
        // them.
        QVERIFY(!main.viewers().isEmpty());
        check(main.viewers().first(), QStringLiteral("ViewForm"));
        check(main.dataForm(), QStringLiteral("DataForm"));
        main.dataForm()->hide();
        MethodWindow* method = ShowMethod(1, &main);
        check(method, QStringLiteral("MethodWindow"));
        method->hide();
    }
    // Set back before the verdict, because a failing QVERIFY2 returns at once and the tests after
    // this one would then run in the large font.
    QApplication::setFont(ProgramFont());
    QVERIFY2(faults_.isEmpty(), qPrintable(faults_.join('\n')));
}

void WindowLayoutTest::inputDialogsKeepTheirDescribedSizes()
{
    // In the program's font every window keeps the client size and the bevels and
    // widths it was designed with.
    const struct {
        // An empty bevel and a combo width of 0 both mean that nothing is compared. A default
        // QSize is invalid and therefore counts as empty.
        int lab;
        QSize client;
        QSize bevel; // empty: not described
        int comboWidth;
    } cases[] = {
        {1, {454, 281}, {}, 0}, {2, {468, 229}, {377, 225}, 249}, {3, {331, 151}, {}, 0}, {4, {318, 162}, {}, 0},
        {5, {409, 202}, {}, 0}, {6, {346, 314}, {257, 313}, 121}, {7, {384, 219}, {}, 0}, {8, {796, 405}, {}, 0},
    };
    for (const auto& c : cases) {
        std::unique_ptr<Lab> lab = CreateLab(c.lab);
        // The dialog has no parent, so the unique_ptr owns it. Being declared after the lab, it is
        // destroyed first, while the lab it was made from still exists. Its size is compared
        // without showing it: it must be right from construction.
        std::unique_ptr<QDialog> dialog(CreateInputDialog(*lab, nullptr));
        QCOMPARE(dialog->size(), c.client);
        if (!c.bevel.isEmpty())
            QCOMPARE(dialog->findChild<QFrame*>(QStringLiteral("Bevel1"))->size(), c.bevel);
        for (auto* box : dialog->findChildren<QComboBox*>())
            if (c.comboWidth > 0)
                QCOMPARE(box->width(), c.comboWidth);
        // Number fields are 65 wide in labs 1 to 7; lab 8 is left out of this rule.
        for (const Control& control : lab->form().controls())
            if (control.isNumeric() && c.lab != 8)
                QCOMPARE(dialog->findChild<QWidget*>(QString::fromStdString(control.name))->width(), 65);
    }
    IdentityForm identity;
    TInfoDlg info(identity.form());
    QCOMPARE(info.size(), QSize(209, 144));
    QCOMPARE(info.FioEdit->width(), 121);
    QCOMPARE(info.GrEdit->width(), 57);
    TAboutBox about;
    QCOMPARE(about.size(), QSize(266, 168));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("ProgramIcon"))->size(), QSize(65, 57));
    // The Lab 8 sketches are about 150 to 160 pixels square, drawn at every device
    // pixel of the screen.
    Lab8 lab8;
    TLaba8 laba8(lab8, nullptr);
    for (QLabel* label : laba8.findChildren<QLabel*>())
        if (!label->pixmap().isNull()) {
            const QSize s = label->pixmap().deviceIndependentSize().toSize();
            QVERIFY2(s.width() == s.height() && s.width() >= 150 && s.width() <= 160, qPrintable(Describe(label)));
            // Together with the size above, this ties the drawing to the screen: at a ratio of 2,
            // a sketch 150 wide must hold 300 pixels and not an enlarged picture of 150.
            QCOMPARE(label->pixmap().devicePixelRatio(), laba8.devicePixelRatioF());
        }
}

void WindowLayoutTest::clockFormatHasSecondsAndNoZone_data()
{
    QTest::addColumn<QString>("locale");
    for (const char* name : {"C", "ru_RU", "en_US", "de_DE", "en_GB", "ja_JP"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void WindowLayoutTest::clockFormatHasSecondsAndNoZone()
{
    QFETCH(QString, locale);
    const QString format = TMainForm::ClockTimeFormat(QLocale(locale));
    QVERIFY2(format.contains(QStringLiteral("ss")), qPrintable(format)); // seconds shown
    QVERIFY2(!format.contains('t'), qPrintable(format)); // no time zone
    // No blank at either end and no double blank inside. If only the zone letter were taken from
    // "HH:mm:ss t", the blank before it would remain and fail here.
    QCOMPARE(format, format.simplified());
}

void WindowLayoutTest::clockPanelsShowTheirWholeTexts()
{
    AcceptEverything answers;
    TMainForm main;
    main.resize(800, 600);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.Timer1Timer();
    QCoreApplication::processEvents(); // the status bar's layout follows the new texts
    const QLocale system = QLocale::system();
    // The texts are read back with the formats they should have been written in. Parsing gives a
    // valid value only if the whole text matches, so an empty or cut text fails.
    QVERIFY(system.toDate(main.statusPanel(0)->text(), QLocale::ShortFormat).isValid());
    QVERIFY(QTime::fromString(main.statusPanel(1)->text(), TMainForm::ClockTimeFormat(system)).isValid());
    QStringList faults;
    for (int i = 0; i < 3; ++i) {
        // At least 50 pixels, and no wider than the text needs.
        QLabel* panel = main.statusPanel(i);
        // With a text 60 wide and a frame of 1, the upper limit is 60 + 2 + 12 = 74, so the panel
        // may be 50 to 74 wide. With a text 20 wide the sum is 34, the limit stays at 50, and the
        // panel must be exactly 50.
        const int text = panel->fontMetrics().horizontalAdvance(panel->text()) + 2 * panel->frameWidth() + 12;
        QVERIFY2(panel->width() >= 50 && panel->width() <= std::max(50, text),
                 qPrintable(QString::number(panel->width())));
        CheckLabel(panel, faults);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void WindowLayoutTest::programFontIsSharpAtTheScreensScale()
{
    // The bitmap face at 1x, where it was designed; a face drawn from outlines where
    // the screens scale the windows (a bitmap would keep its pixel size there).
    const QFontInfo shown(ProgramFont());
    // QFontInfo describes the face that was really matched, which can differ from the one asked
    // for. The test therefore sees a substitute font where the requested one is not available.
    const bool scalable = QFontDatabase::isSmoothlyScalable(shown.family(), shown.styleName());
    if (ScreensScaleText())
        QVERIFY2(scalable, qPrintable(shown.family()));
    else
        QCOMPARE(shown.family(), QStringLiteral("MS Sans Serif"));
    // Either way the input dialogs keep their sizes: inputDialogsKeepTheirDescribedSizes
    // runs at both scales.

    // Lab 8's stress labels draw their letter and index in faces of their own at 1x,
    // where the bitmap face has one size; scaled, in the program's face alone.
    Lab8 lab8;
    TLaba8 laba8(lab8, nullptr);
    int stressLabels = 0;
    for (QLabel* label : laba8.findChildren<QLabel*>())
        if (label->textFormat() == Qt::RichText) {
            ++stressLabels;
            QCOMPARE(label->text().contains(QStringLiteral("font-family")), !ScreensScaleText());
        }
    // Without this count the loop would pass just as well if no label were rich text, and nothing
    // would have been compared.
    QCOMPARE(stressLabels, 4);
}

QTEST_MAIN(WindowLayoutTest)
#include "WindowLayout_qtest.moc"
