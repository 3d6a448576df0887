#include "shell/Lab8Dialog.h"

#include "numeric/Faults.h"
#include "shell/CutoutSketch.h"
#include "shell/DialogMetrics.h"
#include "shell/Modal.h"
#include "shell/NumericField.h"
#include "shell/ProgramFont.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace fatigue::gui {

// Where a cut-out type's block stands: its notebook page, its place there, and the
// names of its caption label and of its check button (none for type 1).
enum class Lab8Place { TopLeft, BottomLeft, RightOfLine, Top, Bottom };
struct Lab8BlockPlace {
    int type;
    int page;
    Lab8Place place;
    const char* captionLabel;
    const char* checkButton;
};

namespace {

const Lab8BlockPlace kBlockPlaces[] = {
    {1, 0, Lab8Place::RightOfLine, "Label24", nullptr},  {2, 0, Lab8Place::TopLeft, "Label48", "BitBtn2"},
    {3, 0, Lab8Place::BottomLeft, "Label54", "BitBtn3"}, {4, 1, Lab8Place::Top, "Label66", "BitBtn9"},
    {5, 1, Lab8Place::Bottom, "Label74", "BitBtn10"},    {6, 2, Lab8Place::Top, "Label75", "BitBtn11"},
    {7, 2, Lab8Place::Bottom, "Label84", "BitBtn12"},
};

// The designed places: the cut-out group at the left, the column of the variant,
// stresses, material and buttons at the right.
const QRect kCutoutGroup(6, 2, 584, 401);
constexpr int kColumnWidth = 188;
// Sketches: the tall block of type 1, the half-page blocks of the others.
constexpr int kTallSketch = 156;
constexpr int kSketch = 150;
constexpr int kEditWidth = 60;
constexpr int kSpace = 4; // between two blocks, and between a caption and its sketch

// A cut-out's sketch: on the page the dialog opens at, drawn with the dialog; on the
// other pages, which a student may never open, the first time its page shows (drawing
// all seven made the dialog miss its first frame). Its size is the sketch's from the
// start, so nothing moves when it is drawn; its pixels are the screen's device pixels.
class SketchLabel : public QLabel {
public:
    SketchLabel(int type, int size, bool drawNow, QWidget* parent) : QLabel(parent), type_(type)
    {
        setFrameShape(QFrame::Box);
        setFixedSize(QSize(size, size) + QSize(2, 2) * frameWidth());
        if (drawNow)
            setPixmap(DrawCutoutSketch(type_, size, devicePixelRatioF()));
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        if (pixmap().isNull())
            setPixmap(DrawCutoutSketch(type_, width() - 2 * frameWidth(), devicePixelRatioF()));
        QLabel::showEvent(event);
    }

private:
    int type_;
};
constexpr int kPageMargin = 2; // round the blocks on their page

QString Q(const char* utf8) { return QString::fromUtf8(utf8); }

} // namespace

TLaba8::TLaba8(Lab8& lab, QWidget* parent) : FormDialog(lab.form(), parent, Layout::Own), lab_(lab)
{
    setObjectName(QStringLiteral("Laba8"));
    auto* group = new QGroupBox(Q(Lab8::kCutoutGroupTitle), this);
    TabbedNotebook2 = new QTabWidget(group);
    TabbedNotebook2->setObjectName(QStringLiteral("TabbedNotebook2"));
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->setContentsMargins(4, 2, 4, 4);
    groupLayout->addWidget(TabbedNotebook2);
    std::array<QWidget*, 3> pages{};
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i] = new QWidget;
        TabbedNotebook2->addTab(pages[i], Q(Lab8::kPageTitles.at(i)));
    }

    // Every block as small as its texts allow; a page holds two blocks one above the
    // other, the first page also type 1 right of a vertical line.
    std::array<QWidget*, 7> blocks{};
    for (const Lab8BlockPlace& place : kBlockPlaces)
        blocks[place.type - 1] = buildBlock(place, pages.at(place.page));
    auto size = [&](int type) { return blocks[type - 1]->size(); };
    const int lineRoom = 2 * kSpace + 4; // the line and the space on both sides of it
    QSize pageNeeded;
    for (int first : {2, 4, 6}) {
        QSize need(std::max(size(first).width(), size(first + 1).width()),
                   2 * std::max(size(first).height(), size(first + 1).height()) + kSpace);
        if (first == 2)
            need = QSize(need.width() + lineRoom + size(1).width(), std::max(need.height(), size(1).height()));
        pageNeeded = pageNeeded.expandedTo(need + QSize(2 * kPageMargin, 2 * kPageMargin));
    }
    for (QWidget* page : pages)
        page->setMinimumSize(pageNeeded);

    // The group at its designed size unless the pages need more; the pages get what
    // the group leaves them.
    const QSize groupNeeded = group->minimumSizeHint();
    const QRect groupRect(kCutoutGroup.topLeft(), kCutoutGroup.size().expandedTo(groupNeeded));
    group->setGeometry(groupRect);
    const QSize pageSize = pageNeeded + (groupRect.size() - groupNeeded);
    const int half = (pageSize.height() - 2 * kPageMargin - kSpace) / 2;
    const int fullHeight = pageSize.height() - 2 * kPageMargin;
    const int fullWidth = pageSize.width() - 2 * kPageMargin;
    const int right = pageSize.width() - kPageMargin - size(1).width();
    const int lineX = right - kSpace - 4;
    const int leftWidth = lineX - kSpace - kPageMargin;
    for (const Lab8BlockPlace& place : kBlockPlaces) {
        QWidget* block = blocks[place.type - 1];
        const int top = kPageMargin, bottom = kPageMargin + half + kSpace;
        switch (place.place) {
        case Lab8Place::TopLeft: block->setGeometry(kPageMargin, top, leftWidth, half); break;
        case Lab8Place::BottomLeft: block->setGeometry(kPageMargin, bottom, leftWidth, half); break;
        case Lab8Place::RightOfLine: block->setGeometry(right, top, size(1).width(), fullHeight); break;
        case Lab8Place::Top: block->setGeometry(kPageMargin, top, fullWidth, half); break;
        case Lab8Place::Bottom: block->setGeometry(kPageMargin, bottom, fullWidth, half); break;
        }
    }
    // Type 1 is set apart from types 2 and 3 by a vertical line.
    auto* line = new QFrame(pages[0]);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(lineX, kPageMargin, 4, fullHeight);

    const QSize column = buildRightColumn(groupRect.right() + 1 + kMargin);
    setFixedSize(std::max(form_.width, groupRect.right() + 1 + kMargin + column.width() + kMargin),
                 std::max({form_.height, groupRect.bottom() + 1 + groupRect.top(), column.height() + kMargin}));
    TabbedNotebook2->setCurrentIndex(0);
}

QWidget* TLaba8::buildBlock(const Lab8BlockPlace& place, QWidget* page)
{
    auto* block = new QWidget(page);
    const bool tall = place.place == Lab8Place::RightOfLine;
    const bool wide = place.place == Lab8Place::Top || place.place == Lab8Place::Bottom;
    const int lineHeight = fontMetrics().height();

    auto* caption = new QLabel(Q(Lab8::kCaptions.at(place.type - 1)), block);
    caption->setObjectName(Q(place.captionLabel));
    auto* sketch = new SketchLabel(place.type, tall ? kTallSketch : kSketch, place.page == 0, block);
    const QSize sketchSize = sketch->size();

    // The fields: label and edit box in rows, one column (or two in a wide block).
    const std::vector<std::string> names = Lab8::FieldsOf(place.type);
    std::vector<std::pair<QLabel*, NumericField*>> fields;
    int labelWidth = 0, editHeight = 0;
    for (const std::string& name : names) {
        auto* label = new QLabel(QString::fromStdString(form_.at(name).label), block);
        NumericField* edit = makeField(name, block);
        label->setBuddy(edit);
        // Every type has a "d, мм" or "B, мм": the caption tells a reader of the
        // screen which cut-out the field sizes.
        edit->setAccessibleName(caption->text().simplified() + QStringLiteral(": ") + label->text());
        labelWidth = std::max(labelWidth, TextWidth(label, label->text()));
        editHeight = std::max(editHeight, ControlHeight(edit));
        fields.emplace_back(label, edit);
    }
    const int pitch = editHeight + kSpace;
    const int fieldWidth = labelWidth + kLabelGap + kEditWidth;
    auto placeFields = [&](int left, int top, int perColumn) {
        int rightEdge = left, bottom = top;
        for (size_t i = 0; i < fields.size(); ++i) {
            const int x = left + static_cast<int>(i) / perColumn * (fieldWidth + 16);
            const int y = top + static_cast<int>(i) % perColumn * pitch;
            fields[i].first->setGeometry(x, y + (editHeight - lineHeight) / 2, labelWidth, lineHeight);
            fields[i].second->setGeometry(x + labelWidth + kLabelGap, y, kEditWidth, editHeight);
            rightEdge = std::max(rightEdge, x + fieldWidth);
            bottom = std::max(bottom, y + editHeight);
        }
        return QPoint(rightEdge, bottom);
    };

    QSize blockSize;
    int fieldsRight = 0; // the check button stands right of the fields
    if (tall) { // type 1: caption, sketch and fields one below the other
        const int width = std::max(sketchSize.width(), fieldWidth);
        caption->setWordWrap(true);
        const int captionHeight = caption->heightForWidth(width);
        caption->setGeometry(0, 0, width, captionHeight);
        sketch->setGeometry(QRect(QPoint(0, captionHeight + kSpace), sketchSize));
        const QPoint end = placeFields(0, sketch->geometry().bottom() + 1 + 2 * kSpace, int(fields.size()));
        blockSize = QSize(width, end.y());
    } else { // the caption above, the sketch at the left, the fields and the check at its right
        caption->setGeometry(0, 0, TextWidth(caption, caption->text()), lineHeight);
        sketch->setGeometry(QRect(QPoint(0, lineHeight + kAboveGap), sketchSize));
        const QPoint end =
            placeFields(sketchSize.width() + 10, lineHeight + kAboveGap, wide ? 4 : static_cast<int>(fields.size()));
        blockSize = QSize(std::max(caption->width(), end.x()), std::max(sketch->geometry().bottom() + 1, end.y()));
        fieldsRight = end.x();
    }
    if (place.checkButton) {
        auto* check = new QPushButton(Q(Lab8::kCheckButtonText), block);
        check->setObjectName(Q(place.checkButton));
        check->setAccessibleName(Q(Lab8::kCheckButtonText) + QStringLiteral(": ") + caption->text().simplified());
        const QSize button = ButtonSize(check);
        const int x = fieldsRight + 12;
        check->setGeometry(QRect(QPoint(x, blockSize.height() - button.height()), button));
        blockSize.setWidth(std::max(blockSize.width(), x + button.width()));
        const int type = place.type;
        connect(check, &QPushButton::clicked, this, [this, type] {
            try {
                const std::string message = lab_.StaticStrengthMessage(type);
                ShowMessage(MessageKind::Information, QString::fromStdString(message), this);
            } catch (const std::exception& fault) {
                ShowError(QString::fromUtf8(fault.what()), this);
            }
        });
    }
    block->resize(blockSize);
    return block;
}

QSize TLaba8::buildRightColumn(int left)
{
    const int lineHeight = fontMetrics().height();
    auto* variantLabel = new QLabel(Q(Lab8::kVariantLabel), this);
    NumericField* Edit13 = makeField("Edit13", this);
    variantLabel->setBuddy(Edit13);
    startAt(Edit13);

    auto* stresses = new QGroupBox(Q(Lab8::kStressGroupTitle), this);
    auto* grid = new QGridLayout(stresses);
    grid->setHorizontalSpacing(kLabelGap);
    grid->setColumnStretch(2, 1);
    int row = 0;
    for (const Lab8StressField& s : Lab8::kStressFields) {
        // The Greek letter larger, a small max/min beside it, then the unit. The bitmap
        // face of 1x has one size only: there the letter takes a serif face and the
        // index a small sans one; on scaled screens the label is one font, the
        // program's scalable face, at three sizes.
        const bool oneFace = ScreensScaleText();
        auto* label = new QLabel(stresses);
        label->setTextFormat(Qt::RichText);
        label->setText(QStringLiteral("<span style=\"%1font-size:13pt\">%2</span>"
                                      "<span style=\"%3font-size:7pt\">%4</span>%5")
                           .arg(oneFace ? QString() : QStringLiteral("font-family:'Times New Roman'; "), Q(s.letter),
                                oneFace ? QString() : QStringLiteral("font-family:'Arial'; "), Q(s.index),
                                Q(s.unit).toHtmlEscaped()));
        NumericField* edit = makeField(s.edit, stresses);
        edit->setFixedWidth(70);
        label->setBuddy(edit);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        ++row;
    }

    auto* materialLabel = new QLabel(Q(Lab8::kMaterialLabel), this);
    QComboBox* ComboBox1 = makeCombo("ComboBox1", this);
    materialLabel->setBuddy(ComboBox1);
    auto [ok, cancel] = makeOkCancel("BitBtn4");
    const QSize button = ButtonSize(cancel).expandedTo(ButtonSize(ok));

    const int width = std::max({kColumnWidth, stresses->minimumSizeHint().width(), 2 * button.width() + kMargin,
                                TextWidth(variantLabel, variantLabel->text()), ComboWidthForItems(ComboBox1)});
    int y = 12;
    variantLabel->setGeometry(left, y, width, lineHeight);
    y += lineHeight + kAboveGap;
    Edit13->setGeometry(left, y, 80, ControlHeight(Edit13));
    y = Edit13->geometry().bottom() + 1 + 10;
    stresses->setGeometry(left, y, width, std::max(150, stresses->minimumSizeHint().height()));
    y = stresses->geometry().bottom() + 1 + 12;
    materialLabel->setGeometry(left, y, width, lineHeight);
    y += lineHeight + kAboveGap;
    ComboBox1->setGeometry(left, y, width, ControlHeight(ComboBox1));
    y = std::max(ComboBox1->geometry().bottom() + 1 + 24, 320);
    const int buttonsLeft = left + (width - 2 * button.width() - kMargin) / 2;
    ok->setGeometry(QRect(QPoint(buttonsLeft, y), button));
    cancel->setGeometry(QRect(QPoint(buttonsLeft + button.width() + kMargin, y), button));
    return {width, y + button.height()};
}

} // namespace fatigue::gui
