#include "shell/FormDialog.h"

#include "shell/DialogMetrics.h"
#include "shell/MethodWindow.h"
#include "shell/NumericField.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>

namespace fatigue::gui {
namespace {

// A combo box narrower than its longest item (the box has its designed width, the
// list is as wide as the items): the box shows its text cut with an ellipsis, and
// the whole text as its tip, rather than a text broken off mid-word.
class ComboBox : public QComboBox {
public:
    explicit ComboBox(QWidget* parent) : QComboBox(parent)
    {
        connect(this, &QComboBox::currentTextChanged, this, &ComboBox::updateTip);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        if (!isEditable())
            option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, textRoom());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QComboBox::resizeEvent(event);
        updateTip();
    }

private:
    int textRoom() const
    {
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    }
    void updateTip()
    {
        const bool cut = !isEditable() && fontMetrics().horizontalAdvance(currentText()) > textRoom();
        setToolTip(cut ? currentText() : QString());
    }
};

constexpr int kColumnGap = 16; // between two columns of rows in the bevel
constexpr int kMinRowGap = 4; // rows never closer than this ...
constexpr int kMaxRowGap = 14; // ... and spread no wider than this over a tall bevel

// One control of a row, placed relative to the row's top left.
struct Placed {
    QWidget* widget;
    QRect rect;
};
struct Row {
    bool labelLeft = false; // a label, then its control: the control stands after the column's labels
    std::vector<Placed> items;
    int width = 0;
    int height = 0;
};
// The rows of the bevel, column by column, with the width of each column's labels
// that stand left of their controls.
struct Columns {
    std::vector<std::vector<Row>> rows{1};
    std::vector<int> labelWidth{0};
};
// A control of a row: its widget, width and height.
struct Field {
    QWidget* widget;
    int width;
    int height;
};

// ---- One row, by where its label stands ----

// The label, then its control; the control's x is set once the column's widest
// label is known (AlignLabelledControls).
Row LabelLeft(QLabel* label, Field field, int lineHeight)
{
    Row row;
    row.items = {{label, QRect(0, (field.height - lineHeight) / 2, TextWidth(label, label->text()), lineHeight)},
                 {field.widget, QRect(0, 0, field.width, field.height)}};
    row.labelLeft = true;
    row.height = field.height;
    return row;
}

Row LabelAbove(QLabel* label, Field field, int lineHeight)
{
    const int textWidth = TextWidth(label, label->text());
    Row row;
    row.items = {{label, QRect(0, 0, textWidth, lineHeight)},
                 {field.widget, QRect(0, lineHeight + kAboveGap, field.width, field.height)}};
    row.width = std::max(textWidth, field.width);
    row.height = lineHeight + kAboveGap + field.height;
    return row;
}

// A pair of fields with their shared label between them.
Row LabelBetween(Field first, QLabel* label, Field second, int lineHeight)
{
    const int textWidth = TextWidth(label, label->text());
    const int labelX = first.width + kLabelGap;
    const int secondX = labelX + textWidth + kLabelGap;
    Row row;
    row.items = {{first.widget, QRect(0, 0, first.width, first.height)},
                 {label, QRect(labelX, (first.height - lineHeight) / 2, textWidth, lineHeight)},
                 {second.widget, QRect(secondX, 0, second.width, first.height)}};
    row.width = secondX + second.width;
    row.height = first.height;
    return row;
}

// A pair of fields side by side under their shared label.
Row LabelAbovePair(QLabel* label, Field first, Field second, int lineHeight)
{
    const int textWidth = TextWidth(label, label->text());
    const int y = lineHeight + kAboveGap;
    Row row;
    row.items = {{label, QRect(0, 0, textWidth, lineHeight)},
                 {first.widget, QRect(0, y, first.width, first.height)},
                 {second.widget, QRect(first.width + kLabelGap, y, second.width, first.height)}};
    row.width = std::max(textWidth, first.width + kLabelGap + second.width);
    row.height = y + first.height;
    return row;
}

// ---- The rows together ----

// Rows with the label at the left: the controls stand in one line after the
// column's widest label.
void AlignLabelledControls(Columns& columns)
{
    for (size_t k = 0; k < columns.rows.size(); ++k)
        for (Row& row : columns.rows[k])
            if (row.labelLeft) {
                row.items[0].rect.setWidth(columns.labelWidth[k]);
                row.items[1].rect.moveLeft(columns.labelWidth[k] + kLabelGap);
                row.width = row.items[1].rect.right() + 1;
            }
}

// What the rows need: the columns side by side; the height of the tallest column
// (of the one with the most rows among equally tall ones) and its number of rows.
struct Extent {
    int width = 0;
    int height = 0;
    int mostRows = 0;
};
Extent RowsExtent(const Columns& columns)
{
    Extent extent;
    for (const std::vector<Row>& column : columns.rows) {
        int width = 0, height = 0;
        for (const Row& row : column) {
            width = std::max(width, row.width);
            height += row.height;
        }
        extent.width += (extent.width > 0 ? kColumnGap : 0) + width;
        if (height > extent.height || (height == extent.height && int(column.size()) > extent.mostRows)) {
            extent.height = height;
            extent.mostRows = static_cast<int>(column.size());
        }
    }
    return extent;
}

// The rows spread over the bevel's inner height (less the rows the hint takes), the
// same pitch in every column.
void PlaceRows(const Columns& columns, const Extent& extent, int innerHeight)
{
    const int gap = std::clamp((innerHeight - extent.height) / (extent.mostRows + 1), kMinRowGap, kMaxRowGap);
    const int top = kMargin + std::max(0, (innerHeight - extent.height - (extent.mostRows + 1) * gap) / 2) + gap;
    int x = kMargin;
    for (const std::vector<Row>& column : columns.rows) {
        int y = top, width = 0;
        for (const Row& row : column) {
            for (const Placed& p : row.items)
                p.widget->setGeometry(p.rect.translated(x, y));
            y += row.height + gap;
            width = std::max(width, row.width);
        }
        x += width + kColumnGap;
    }
}

// The controls of `form` in their rows, each row in its column, with their labels
// made in `bevel`; `widgetOf` makes a control's widget. A label names the control it
// stands for (its buddy), a shared label the first field of its pair.
Columns BuildRows(Form& form, QWidget* bevel, int lineHeight, const std::function<Field(Control&)>& widgetOf)
{
    auto label = [&](const Control& c, QWidget* buddy) {
        auto* l = new QLabel(QString::fromStdString(c.label), bevel);
        l->setBuddy(buddy);
        return l;
    };
    Columns columns;
    auto& controls = form.controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        Control& c = controls[i];
        if (c.newColumn && !columns.rows.back().empty()) {
            columns.rows.emplace_back();
            columns.labelWidth.push_back(0);
        }
        if (c.labelPlace == LabelPlace::OfPair) // placed with the field before it
            continue;
        const Field first = widgetOf(c);
        std::vector<Row>& column = columns.rows.back();
        switch (c.labelPlace) {
        case LabelPlace::Left:
            column.push_back(LabelLeft(label(c, first.widget), first, lineHeight));
            columns.labelWidth.back() = std::max(columns.labelWidth.back(), column.back().items[0].rect.width());
            break;
        case LabelPlace::Above: column.push_back(LabelAbove(label(c, first.widget), first, lineHeight)); break;
        case LabelPlace::Between:
        case LabelPlace::AbovePair: {
            // The second field of the pair shares the row.
            const Field second = widgetOf(controls.at(++i));
            QLabel* l = label(c, first.widget);
            // One label names both fields: a reader of the screen tells them apart
            // by their order.
            first.widget->setAccessibleName(l->text() + QStringLiteral(" (1)"));
            second.widget->setAccessibleName(l->text() + QStringLiteral(" (2)"));
            column.push_back(c.labelPlace == LabelPlace::Between ? LabelBetween(first, l, second, lineHeight)
                                                                 : LabelAbovePair(l, first, second, lineHeight));
            break;
        }
        case LabelPlace::OfPair: break;
        }
    }
    AlignLabelledControls(columns);
    return columns;
}

} // namespace

FormDialog::FormDialog(Form& form, QWidget* parent, Layout layout) : QDialog(parent), form_(form)
{
    setWindowTitle(QString::fromStdString(form.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    if (layout == Layout::Standard)
        buildStandardLayout();
    else
        setFixedSize(form.width, form.height);
}

NumericField* FormDialog::makeField(const std::string& name, QWidget* parent)
{
    auto* field = new NumericField(form_, form_.at(name), parent);
    // Named by its label's plain text (a label in markup would give its markup).
    field->setAccessibleName(QString::fromStdString(field->control().label));
    fields_.push_back(field);
    return field;
}

QComboBox* FormDialog::makeCombo(const std::string& name, QWidget* parent)
{
    Control& c = form_.at(name);
    auto* box = new ComboBox(parent);
    box->setObjectName(QString::fromStdString(name));
    box->setAccessibleName(QString::fromStdString(c.label));
    for (const std::string& item : c.items)
        box->addItem(QString::fromStdString(item));
    box->setEditable(c.editable);
    if (form_.layout.comboItemHeight > 0)
        for (int i = 0; i < box->count(); ++i)
            box->setItemData(i, QSize(0, form_.layout.comboItemHeight), Qt::SizeHintRole);
    WidenListToItems(box);
    combos_.emplace_back(box, &c);
    // Picking an item selects it in the model; a typed text selects the item with
    // exactly that text, or none.
    connect(box, &QComboBox::activated, this, [this, &c](int index) { form_.select(c, index); });
    if (c.editable)
        connect(box, &QComboBox::editTextChanged, this,
                [this, &c](const QString& text) { form_.setText(c, text.toStdString()); });
    return box;
}

std::pair<QPushButton*, QPushButton*> FormDialog::makeOkCancel(const char* cancelName)
{
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QString::fromLatin1(cancelName));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return {ok, cancel};
}

void FormDialog::buildStandardLayout()
{
    const FormLayout& plan = form_.layout;
    const int lineHeight = fontMetrics().height();
    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);

    // A control's widget at the width the form gives it; the first is the one each
    // showing of the dialog starts at.
    const Columns columns = BuildRows(form_, bevel, lineHeight, [&](Control& c) {
        Field made{};
        if (c.kind == ControlKind::Combo) {
            QComboBox* box = makeCombo(c.name, bevel);
            const int width = c.width > 0 ? c.width : plan.comboWidth > 0 ? plan.comboWidth : ComboWidthForItems(box);
            made = Field{box, width, ControlHeight(box)};
        } else {
            NumericField* edit = makeField(c.name, bevel);
            made = Field{edit, c.width > 0 ? c.width : plan.fieldWidth, ControlHeight(edit)};
        }
        if (!firstField_)
            firstField_ = made.widget;
        return made;
    });
    QWidget* hintParent = plan.tabHintInBevel ? static_cast<QWidget*>(bevel) : this;
    auto* hint = new QLabel(QStringLiteral("Перемещаться с помощью клавиши Tab"), hintParent);
    const QSize hintSize(TextWidth(hint, hint->text()), lineHeight);
    auto [ok, cancel] = makeOkCancel("BitBtn2");
    const QSize button = ButtonSize(cancel).expandedTo(ButtonSize(ok));

    // What the rows need: the rows of the tallest column at least kMinRowGap apart.
    const Extent extent = RowsExtent(columns);
    const int contentWidth = plan.tabHintInBevel ? std::max(extent.width, hintSize.width()) : extent.width;
    const int hintRows = plan.tabHintInBevel ? hintSize.height() + kMinRowGap : 0;
    const QSize needed(contentWidth + 2 * kMargin,
                       extent.height + (extent.mostRows + 1) * kMinRowGap + hintRows + 2 * kMargin);

    // The bevel: its described size, or what the client area leaves; larger if the
    // rows need it. The window: its described client size, larger if the bevel,
    // the buttons or the hint need it.
    const int hintBelow = plan.tabHintInBevel ? 0 : kAboveGap + 2 + hintSize.height();
    QRect frame;
    if (plan.bevelWidth > 0 || plan.bevelHeight > 0) {
        const int w = std::max(plan.bevelWidth, needed.width());
        const int h = std::max(plan.bevelHeight, needed.height());
        const int top = std::clamp((form_.height - h - hintBelow) / 2, 0, kMargin);
        frame = QRect(std::max(top, kMargin / 2), top, w, h);
    } else {
        const int w = std::max(form_.width - 3 * kMargin - button.width(), needed.width());
        const int h = std::max(form_.height - 2 * kMargin - hintBelow, needed.height());
        frame = QRect(kMargin, kMargin, w, h);
    }
    const int buttonsLeftEdge = frame.right() + 1 + kMargin / 2;
    const int hintRight = plan.tabHintInBevel ? 0 : frame.left() + hintSize.width() + kMargin;
    const int clientWidth = std::max({form_.width, buttonsLeftEdge + button.width() + kMargin / 2, hintRight});
    const int clientHeight = std::max({form_.height, frame.bottom() + 1 + hintBelow + frame.top(),
                                       kMargin + 2 * button.height() + kLabelGap + kMargin});
    bevel->setGeometry(frame);
    setFixedSize(clientWidth, clientHeight);

    PlaceRows(columns, extent, frame.height() - 2 * kMargin - hintRows);
    if (plan.tabHintInBevel)
        hint->setGeometry(QRect(QPoint(kMargin, frame.height() - kMargin - hintSize.height()), hintSize));
    else
        hint->setGeometry(QRect(QPoint(frame.left(), frame.bottom() + 1 + kAboveGap + 2), hintSize));

    // OK and Cancel at the right of the bevel, Cancel below OK.
    const int buttonX = buttonsLeftEdge + (clientWidth - buttonsLeftEdge - button.width()) / 2;
    const int buttonY = std::max(frame.top(), kMargin);
    ok->setGeometry(QRect(QPoint(buttonX, buttonY), button));
    cancel->setGeometry(QRect(QPoint(buttonX, buttonY + button.height() + kLabelGap), button));
}

void FormDialog::showModel()
{
    for (NumericField* f : fields_)
        f->showModelText();
    for (auto& [box, control] : combos_) {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(control->index);
        if (box->isEditable())
            box->setEditText(QString::fromStdString(control->text));
    }
}

void FormDialog::showEvent(QShowEvent* event)
{
    form_.activate();
    showModel();
    QDialog::showEvent(event);
    // Every showing starts at the first field with its whole text selected, whatever
    // had the focus when the dialog last closed: typing replaces the text, and Enter
    // is OK (the default button), never a Cancel left focused.
    startAtFirstField();
    startPending_ = true;
}

void FormDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // The window becoming active hands the focus round once more, and the edit box
    // loses its selection in that: selected again once that is done.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && std::exchange(startPending_, false))
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                startAtFirstField();
        });
}

void FormDialog::startAtFirstField()
{
    if (!firstField_)
        return;
    firstField_->setFocus(Qt::ActiveWindowFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(firstField_))
        edit->selectAll();
}

QString FormDialog::focusedFieldLabel() const
{
    const QWidget* focused = focusWidget();
    for (NumericField* f : fields_)
        if (f == focused)
            return QString::fromStdString(f->control().label);
    for (const auto& [box, control] : combos_)
        if (box == focused || (focused && box->isAncestorOf(focused)))
            return QString::fromStdString(control->label);
    return {};
}

void FormDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 wherever the focus is: no field of the dialog takes that key itself. The
    // method opens at the row that explains the focused field.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && methodPage_ > 0) {
        ShowMethod(methodPage_, this, focusedFieldLabel());
        return;
    }
    QDialog::keyPressEvent(event);
}

void FormDialog::done(int result)
{
    form_.close();
    QDialog::done(result);
}

} // namespace fatigue::gui
