#include "shell/FormDialog.h"

#include "shell/DialogMetrics.h"
#include "shell/MethodWindow.h"
#include "shell/NumericField.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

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
    fields_.push_back(field);
    return field;
}

QComboBox* FormDialog::makeCombo(const std::string& name, QWidget* parent)
{
    Control& c = form_.at(name);
    auto* box = new ComboBox(parent);
    box->setObjectName(QString::fromStdString(name));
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
    auto label = [&](const Control& c, QWidget* buddy) {
        auto* l = new QLabel(QString::fromStdString(c.label), bevel);
        l->setBuddy(buddy);
        return l;
    };

    // The controls in their rows, each row in its column; a label names the control
    // it stands for (its buddy), a shared label the first field of its pair.
    std::vector<std::vector<Row>> columns(1);
    std::vector<int> labelColumn(1, 0); // width of the labels left of their controls
    auto& controls = form_.controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        Control& c = controls[i];
        if (c.newColumn && !columns.back().empty()) {
            columns.emplace_back();
            labelColumn.push_back(0);
        }
        QWidget* widget = nullptr;
        int width = c.width;
        if (c.kind == ControlKind::Combo) {
            QComboBox* box = makeCombo(c.name, bevel);
            widget = box;
            if (width == 0)
                width = plan.comboWidth > 0 ? plan.comboWidth : ComboWidthForItems(box);
        } else {
            widget = makeField(c.name, bevel);
            if (width == 0)
                width = plan.fieldWidth;
        }
        const int height = ControlHeight(widget);
        Row row;
        switch (c.labelPlace) {
        case LabelPlace::Left: {
            QLabel* l = label(c, widget);
            // x of the control is fixed once the column's label width is known.
            row.items = {{l, QRect(0, (height - lineHeight) / 2, TextWidth(l, l->text()), lineHeight)},
                         {widget, QRect(0, 0, width, height)}};
            labelColumn.back() = std::max(labelColumn.back(), row.items[0].rect.width());
            row.labelLeft = true;
            row.height = height;
            break;
        }
        case LabelPlace::Above: {
            QLabel* l = label(c, widget);
            const int textWidth = TextWidth(l, l->text());
            row.items = {{l, QRect(0, 0, textWidth, lineHeight)},
                         {widget, QRect(0, lineHeight + kAboveGap, width, height)}};
            row.width = std::max(textWidth, width);
            row.height = lineHeight + kAboveGap + height;
            break;
        }
        case LabelPlace::Between:
        case LabelPlace::AbovePair: {
            // The second field of the pair shares the row.
            Control& second = controls.at(i + 1);
            NumericField* other = makeField(second.name, bevel);
            const int otherWidth = second.width > 0 ? second.width : plan.fieldWidth;
            QLabel* l = label(c, widget);
            const int textWidth = TextWidth(l, l->text());
            if (c.labelPlace == LabelPlace::Between) {
                const int labelX = width + kLabelGap;
                const int otherX = labelX + textWidth + kLabelGap;
                row.items = {{widget, QRect(0, 0, width, height)},
                             {l, QRect(labelX, (height - lineHeight) / 2, textWidth, lineHeight)},
                             {other, QRect(otherX, 0, otherWidth, height)}};
                row.width = otherX + otherWidth;
                row.height = height;
            } else {
                const int y = lineHeight + kAboveGap;
                row.items = {{l, QRect(0, 0, textWidth, lineHeight)},
                             {widget, QRect(0, y, width, height)},
                             {other, QRect(width + kLabelGap, y, otherWidth, height)}};
                row.width = std::max(textWidth, width + kLabelGap + otherWidth);
                row.height = y + height;
            }
            ++i;
            break;
        }
        case LabelPlace::OfPair: // placed with the field before it
            continue;
        }
        columns.back().push_back(std::move(row));
    }
    // Rows with the label at the left: the controls stand in one line after the
    // column's widest label.
    for (size_t k = 0; k < columns.size(); ++k)
        for (Row& row : columns[k])
            if (row.labelLeft) {
                row.items[0].rect.setWidth(labelColumn[k]);
                row.items[1].rect.moveLeft(labelColumn[k] + kLabelGap);
                row.width = row.items[1].rect.right() + 1;
            }

    QWidget* hintParent = plan.tabHintInBevel ? static_cast<QWidget*>(bevel) : this;
    auto* hint = new QLabel(QStringLiteral("Перемещаться с помощью клавиши Tab"), hintParent);
    const QSize hintSize(TextWidth(hint, hint->text()), lineHeight);
    auto [ok, cancel] = makeOkCancel("BitBtn2");
    const QSize button = ButtonSize(cancel).expandedTo(ButtonSize(ok));

    // What the rows need: the columns side by side, the rows of the tallest column
    // at least kMinRowGap apart.
    int contentWidth = 0, contentHeight = 0, mostRows = 0;
    for (const std::vector<Row>& column : columns) {
        int width = 0, height = 0;
        for (const Row& row : column) {
            width = std::max(width, row.width);
            height += row.height;
        }
        contentWidth += (contentWidth > 0 ? kColumnGap : 0) + width;
        if (height > contentHeight || (height == contentHeight && int(column.size()) > mostRows)) {
            contentHeight = height;
            mostRows = static_cast<int>(column.size());
        }
    }
    if (plan.tabHintInBevel)
        contentWidth = std::max(contentWidth, hintSize.width());
    const int hintRows = plan.tabHintInBevel ? hintSize.height() + kMinRowGap : 0;
    const QSize needed(contentWidth + 2 * kMargin,
                       contentHeight + (mostRows + 1) * kMinRowGap + hintRows + 2 * kMargin);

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

    // The rows spread over the bevel's height, the same pitch in every column.
    const int inner = frame.height() - 2 * kMargin - hintRows;
    const int gap = std::clamp((inner - contentHeight) / (mostRows + 1), kMinRowGap, kMaxRowGap);
    const int top = kMargin + std::max(0, (inner - contentHeight - (mostRows + 1) * gap) / 2) + gap;
    int x = kMargin;
    for (const std::vector<Row>& column : columns) {
        int y = top, width = 0;
        for (const Row& row : column) {
            for (const Placed& p : row.items)
                p.widget->setGeometry(p.rect.translated(x, y));
            y += row.height + gap;
            width = std::max(width, row.width);
        }
        x += width + kColumnGap;
    }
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
}

void FormDialog::keyPressEvent(QKeyEvent* event)
{
    // F1 wherever the focus is: no field of the dialog takes that key itself.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier && methodPage_ > 0) {
        ShowMethod(methodPage_, this);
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
