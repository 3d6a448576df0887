#include "shell/FormDialog.h"

#include "shell/MethodWindow.h"
#include "shell/NumericField.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace fatigue::gui {

FormDialog::FormDialog(Form& form, QWidget* parent, Layout layout) : QDialog(parent), form_(form)
{
    setWindowTitle(QString::fromStdString(form.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(form.width, form.height);
    if (layout == Layout::Standard)
        buildStandardLayout();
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
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromStdString(name));
    for (const std::string& item : c.items)
        box->addItem(QString::fromStdString(item));
    box->setEditable(c.editable);
    combos_.emplace_back(box, &c);
    // Picking an item selects it in the model; a typed text selects the item with
    // exactly that text, or none.
    connect(box, &QComboBox::activated, this, [this, &c](int index) { form_.select(c, index); });
    if (c.editable)
        connect(box, &QComboBox::editTextChanged, this,
                [this, &c](const QString& text) { form_.setText(c, text.toStdString()); });
    return box;
}

void FormDialog::buildStandardLayout()
{
    // The fields and the buttons side by side, the Tab hint across the whole width.
    auto* page = new QVBoxLayout(this);
    auto* outer = new QHBoxLayout;
    page->addLayout(outer, 1);
    auto* left = new QVBoxLayout;
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    auto* grid = new QGridLayout(bevel);
    grid->setVerticalSpacing(4);
    // One column of labelled fields when they fit the dialog's height, else two; a
    // combo box takes a whole row, its list being wide.
    int combos = 0;
    for (const Control& c : form_.controls())
        combos += c.kind == ControlKind::Combo;
    const int fields = static_cast<int>(form_.controls().size()) - combos;
    const int rowsThatFit = std::max(1, (form_.height - 48) / 27);
    const int columns = fields + combos <= rowsThatFit ? 1 : 2;
    int row = 0, column = 0;
    for (Control& c : form_.controls()) {
        auto* label = new QLabel(QString::fromStdString(c.label), bevel);
        label->setWordWrap(c.kind == ControlKind::Combo);
        if (c.kind == ControlKind::Combo) {
            if (column != 0)
                ++row;
            QComboBox* box = makeCombo(c.name, bevel);
            label->setBuddy(box);
            grid->addWidget(label, row, 0);
            grid->addWidget(box, row, 1, 1, 2 * columns - 1);
            ++row;
            column = 0;
            continue;
        }
        NumericField* field = makeField(c.name, bevel);
        field->setFixedWidth(65);
        label->setBuddy(field);
        grid->addWidget(label, row, 2 * column);
        grid->addWidget(field, row, 2 * column + 1, Qt::AlignLeft);
        if (++column == columns) {
            column = 0;
            ++row;
        }
    }
    grid->setRowStretch(row + 1, 1);
    left->addWidget(bevel);
    outer->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    page->addWidget(new QLabel(QStringLiteral("Перемещаться с помощью клавиши Tab"), this));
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
