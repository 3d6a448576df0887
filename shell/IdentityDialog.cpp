#include "shell/IdentityDialog.h"

#include "form/Form.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fatigue::gui {

TInfoDlg::TInfoDlg(Form& identity, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QString::fromStdString(identity.caption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(209, 144);

    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::Box);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(8, 8, 193, 90);
    auto* grid = new QGridLayout(bevel);
    FioEdit = new QLineEdit(bevel);
    FioEdit->setObjectName(QStringLiteral("FioEdit"));
    FioEdit->setFixedWidth(121);
    GrEdit = new QLineEdit(bevel);
    GrEdit->setObjectName(QStringLiteral("GrEdit"));
    GrEdit->setFixedWidth(57);
    // Every change of a field's text goes into the identity form, which the run reads.
    for (QLineEdit* edit : {FioEdit, GrEdit}) {
        Control& control = identity.at(edit->objectName().toStdString());
        edit->setText(QString::fromStdString(control.text));
        connect(edit, &QLineEdit::textChanged, this,
                [&identity, &control](const QString& text) { identity.setText(control, text.toStdString()); });
    }
    auto* Label1 = new QLabel(QString::fromStdString(identity.at("FioEdit").label), bevel);
    Label1->setBuddy(FioEdit);
    auto* Label2 = new QLabel(QString::fromStdString(identity.at("GrEdit").label), bevel);
    Label2->setBuddy(GrEdit);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(FioEdit, 0, 1, Qt::AlignLeft);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(GrEdit, 1, 1, Qt::AlignLeft);

    auto* BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn1->setGeometry(20, 108, 80, 27);
    auto* BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(110, 108, 80, 27);
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(FioEdit, GrEdit);
    FioEdit->setFocus();
}

} // namespace fatigue::gui
