/*
 * Builds a fixed-size dialog with two labelled text fields bound to a form model, and OK and
 * Cancel below them. The constructor does nearly all the work: it loads the model's texts,
 * connects the fields, then measures the widgets with the current font and places them by hand.
 * Edits reach the model as they are typed, so closing with Cancel does not itself restore the
 * earlier texts. The connections keep references to the form and its controls, which must
 * therefore outlive the dialog's use.
 */
#include "shell/IdentityDialog.h"

#include "form/Form.h"
#include "shell/DialogMetrics.h"
#include "shell/StandardButtons.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <tuple>

namespace fatigue::gui {

TInfoDlg::TInfoDlg(Form& identity, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromStdString(identity.caption));
    // Replaces the whole flag set, so Qt::Dialog has to be repeated here to keep this a dialog
    // window.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    FioEdit = new QLineEdit(bevel);
    FioEdit->setObjectName(QStringLiteral("FioEdit"));
    GrEdit = new QLineEdit(bevel);
    GrEdit->setObjectName(QStringLiteral("GrEdit"));
    // Every change of a field's text goes into the identity form, which the run reads.
    for (QLineEdit* edit : {FioEdit, GrEdit}) {
        // The object name doubles as the key of the model's control, so the two must stay equal.
        Control& control = identity.at(edit->objectName().toStdString());
        // Filled before the connection is made, so loading the text is not reported to the form as
        // a change.
        edit->setText(QString::fromStdString(control.text));
        connect(edit, &QLineEdit::textChanged, this,
                [&identity, &control](const QString& text) { identity.setText(control, text.toStdString()); });
    }
    auto* Label1 = new QLabel(QString::fromStdString(identity.at("FioEdit").label), bevel);
    Label1->setBuddy(FioEdit);
    auto* Label2 = new QLabel(QString::fromStdString(identity.at("GrEdit").label), bevel);
    Label2->setBuddy(GrEdit);

    auto* BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    auto* BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    // The two labelled fields in the bevel, OK and Cancel side by side under it; the
    // described client size unless the font needs more.
    const int labelWidth = std::max(TextWidth(Label1, Label1->text()), TextWidth(Label2, Label2->text()));
    const int fieldHeight = ControlHeight(FioEdit);
    const int lineHeight = fontMetrics().height();
    const int fioWidth = identity.at("FioEdit").width, grWidth = identity.at("GrEdit").width;
    const QSize button = ButtonSize(BitBtn2).expandedTo(ButtonSize(BitBtn1));
    const int bevelWidth = std::max(identity.width - 2 * kMargin, 2 * kMargin + labelWidth + kLabelGap + fioWidth);
    const int bevelHeight = std::max(identity.height - 3 * kMargin - button.height(), 2 * fieldHeight + 3 * kMargin);
    // Grows past the form's width only when the bevel had to; otherwise both arguments are equal.
    const int width = std::max(identity.width, bevelWidth + 2 * kMargin);
    const int height = std::max(identity.height, bevelHeight + 3 * kMargin + button.height());
    setFixedSize(width, height);
    bevel->setGeometry(kMargin, kMargin, bevelWidth, bevelHeight);
    // Equal space above, between and below the fields: a bevel 100 high with fields of 20 gives
    // 20, putting them at 20 and 60.
    const int gap = (bevelHeight - 2 * fieldHeight) / 3;
    int y = gap;
    for (auto [label, edit, editWidth] : {std::tuple{Label1, FioEdit, fioWidth}, std::tuple{Label2, GrEdit, grWidth}}) {
        // Centres the text line on its field: heights 24 and 16 shift it down by 4.
        label->setGeometry(kMargin, y + (fieldHeight - lineHeight) / 2, labelWidth, lineHeight);
        edit->setGeometry(kMargin + labelWidth + kLabelGap, y, editWidth, fieldHeight);
        y += fieldHeight + gap;
    }
    const int buttonsLeft = (width - 2 * button.width() - 2 * kMargin) / 2;
    const int buttonsTop = kMargin + bevelHeight + kMargin;
    BitBtn1->setGeometry(QRect(QPoint(buttonsLeft, buttonsTop), button));
    BitBtn2->setGeometry(QRect(QPoint(buttonsLeft + button.width() + 2 * kMargin, buttonsTop), button));
    setTabOrder(FioEdit, GrEdit);
    FioEdit->setFocus();
    GiveStandardButtonIcons(*this);
}

// The constructor sets the focus just once, so a dialog shown again relies on this.
void TInfoDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FioEdit->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace fatigue::gui
