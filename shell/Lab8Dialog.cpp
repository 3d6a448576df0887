#include "shell/Lab8Dialog.h"

#include "shell/CutoutSketch.h"
#include "numeric/Faults.h"
#include "shell/Modal.h"
#include "shell/NumericField.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace fatigue::gui {
namespace {

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr int kPageWidth = 560;
constexpr int kPageHeight = 340;

} // namespace

TLaba8::TLaba8(Lab8& lab, QWidget* parent) : FormDialog(lab.form(), parent, Layout::Own), lab_(lab)
{
    setObjectName(QStringLiteral("Laba8"));
    auto* group = new QGroupBox(Q(Lab8::kCutoutGroupTitle), this);
    group->setGeometry(6, 4, 584, 396);
    TabbedNotebook2 = new QTabWidget(group);
    TabbedNotebook2->setObjectName(QStringLiteral("TabbedNotebook2"));
    TabbedNotebook2->setGeometry(8, 20, kPageWidth + 8, kPageHeight + 30);
    std::array<QWidget*, 3> pages{};
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i] = new QWidget;
        TabbedNotebook2->addTab(pages[i], Q(Lab8::kPages[i]));
    }

    const int half = kPageHeight / 2;
    for (const Lab8Block& block : Lab8::kBlocks) {
        QRect area;
        switch (block.place) {
        case Lab8Place::TopLeft: area = QRect(0, 0, 372, half); break;
        case Lab8Place::BottomLeft: area = QRect(0, half, 372, half); break;
        case Lab8Place::RightOfLine: area = QRect(382, 0, kPageWidth - 382, kPageHeight); break;
        case Lab8Place::Top: area = QRect(0, 0, kPageWidth, half); break;
        case Lab8Place::Bottom: area = QRect(0, half, kPageWidth, half); break;
        }
        buildBlock(block, pages.at(block.page), area);
    }
    // Type 1 is set apart from types 2 and 3 by a vertical line.
    auto* line = new QFrame(pages[0]);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(375, 4, 4, kPageHeight - 8);

    buildRightColumn();
    TabbedNotebook2->setCurrentIndex(0);
}

void TLaba8::buildBlock(const Lab8Block& block, QWidget* page, const QRect& area)
{
    const bool wide = area.width() > 400;
    const bool tall = area.height() > kPageHeight / 2;

    auto* caption = new QLabel(Q(block.caption), page);
    caption->setObjectName(Q(block.captionLabel));
    caption->setWordWrap(tall);
    QFont bold = caption->font();
    bold.setBold(!wide); // the long captions of the wide blocks fit only in plain type
    caption->setFont(bold);

    auto* sketch = new QLabel(page);
    sketch->setPixmap(DrawCutoutSketch(block.type, tall ? 156 : 136));
    sketch->setFrameShape(QFrame::Box);

    const std::vector<std::string> fields = Lab8::FieldsOf(block.type);
    const int rowHeight = 25;
    int fieldsLeft = 0, fieldsTop = 0, perColumn = 0;
    if (tall) { // type 1: caption, sketch, fields below each other
        caption->setGeometry(area.x() + 4, area.y() + 2, area.width() - 8, 48);
        sketch->setGeometry(area.x() + 8, area.y() + 52, 158, 158);
        fieldsLeft = area.x() + 8;
        fieldsTop = area.y() + 218;
        perColumn = static_cast<int>(fields.size());
    } else {
        caption->setGeometry(area.x() + 4, area.y() + 2, area.width() - 8, 18);
        sketch->setGeometry(area.x() + 4, area.y() + 22, 138, 138);
        fieldsLeft = area.x() + 152;
        fieldsTop = area.y() + 26;
        perColumn = wide ? 4 : static_cast<int>(fields.size());
    }
    for (size_t i = 0; i < fields.size(); ++i) {
        const Control& control = form_.at(fields[i]);
        const int column = static_cast<int>(i) / perColumn;
        const int row = static_cast<int>(i) % perColumn;
        const int x = fieldsLeft + column * 150;
        const int y = fieldsTop + row * rowHeight;
        auto* label = new QLabel(QString::fromStdString(control.label), page);
        label->setGeometry(x, y + 2, 72, 20);
        NumericField* edit = makeField(fields[i], page);
        edit->setGeometry(x + 74, y, 60, 22);
        label->setBuddy(edit);
    }
    if (block.checkButton) {
        auto* check = new QPushButton(Q(Lab8::kCheckButtonText), page);
        check->setObjectName(Q(block.checkButton));
        const int x = wide ? fieldsLeft + 320 : fieldsLeft + 140;
        check->setGeometry(x, area.y() + area.height() - 36, 80, 26);
        const int type = block.type;
        connect(check, &QPushButton::clicked, this, [this, type] {
            try {
                ClearFloatFlags();
                const std::string message = lab_.StaticStrengthMessage(type);
                ShowMessage(MessageKind::Information, QString::fromStdString(message), this);
            } catch (const std::exception& fault) {
                ShowError(QString::fromUtf8(fault.what()), this);
            }
        });
    }
}

void TLaba8::buildRightColumn()
{
    const int x = 600, w = 188;
    auto* variantLabel = new QLabel(Q(Lab8::kVariantLabel), this);
    variantLabel->setGeometry(x, 12, w, 18);
    NumericField* Edit13 = makeField("Edit13", this);
    Edit13->setGeometry(x, 32, 80, 22);
    variantLabel->setBuddy(Edit13);

    auto* stresses = new QGroupBox(Q(Lab8::kStressGroupTitle), this);
    stresses->setGeometry(x, 66, w, 150);
    int y = 24;
    for (const Lab8StressField& s : Lab8::kStressFields) {
        // The Greek letter larger, a small max/min beside it, then the unit.
        auto* label = new QLabel(stresses);
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<span style=\"font-family:'Times New Roman'; font-size:13pt\">%1</span>"
                                      "<span style=\"font-size:7pt\">%2</span>%3")
                           .arg(Q(s.letter), Q(s.index), Q(s.unit).toHtmlEscaped()));
        label->setGeometry(10, y, 90, 26);
        NumericField* edit = makeField(s.edit, stresses);
        edit->setGeometry(104, y + 2, 70, 22);
        label->setBuddy(edit);
        y += 30;
    }

    auto* materialLabel = new QLabel(Q(Lab8::kMaterialLabel), this);
    materialLabel->setGeometry(x, 228, w, 18);
    QComboBox* ComboBox1 = makeCombo("ComboBox1", this);
    ComboBox1->setGeometry(x, 248, w, 24);
    materialLabel->setBuddy(ComboBox1);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    ok->setGeometry(x + 10, 320, 80, 27);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BitBtn4"));
    cancel->setGeometry(x + 98, 320, 80, 27);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

} // namespace fatigue::gui
