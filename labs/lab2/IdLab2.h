#pragma once
// TILab2: the Lab 2 input dialog, in the standard layout of its form.
#include "labs/lab2/Lab2.h"
#include "shell/FormDialog.h"

namespace fatigue::gui {

class TILab2 : public FormDialog {
    Q_OBJECT
public:
    TILab2(Lab2& lab, QWidget* parent) : FormDialog(lab.form(), parent)
    {
        setObjectName(QStringLiteral("ILab2"));
        buildStandardLayout();
    }
};

} // namespace fatigue::gui
