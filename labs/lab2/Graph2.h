#pragma once
// Tform2: the Lab 2 chart window, fatigue curves with and without fretting.
#include "labs/lab2/Lab2.h"
#include "shell/ChartDialog.h"

namespace fatigue::gui {

class Tform2 : public ChartDialog {
    Q_OBJECT
public:
    Tform2(const Lab2& lab, QWidget* parent) : ChartDialog(lab, parent) { setObjectName(QStringLiteral("form2")); }
};

} // namespace fatigue::gui
