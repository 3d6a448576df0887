#pragma once
// TLaba8: the Lab 8 input dialog. A notebook of three pages holds the seven cut-out
// types, each block with its caption, a sketch, its dimension fields and (for the
// reinforced types) a static-strength check; at the right the variant, the cycle
// stresses and the panel material.
#include "labs/lab8/Lab8.h"
#include "shell/FormDialog.h"

class QTabWidget;

namespace fatigue::gui {

class TLaba8 : public FormDialog {
    Q_OBJECT
public:
    TLaba8(Lab8& lab, QWidget* parent);
    QTabWidget* notebook() const { return TabbedNotebook2; }

private:
    // One type's block: caption, sketch, fields, check button, inside `area`.
    void buildBlock(const Lab8Block& block, QWidget* page, const QRect& area);
    void buildRightColumn();

    Lab8& lab_;
    QTabWidget* TabbedNotebook2;
};

} // namespace fatigue::gui
