#pragma once
// TLaba8: the Lab 8 input dialog. A notebook of three pages holds the seven cut-out
// types, each block with its caption, a sketch, its dimension fields and (for the
// reinforced types) a static-strength check; at the right the variant, the cycle
// stresses and the panel material.
#include "labs/lab8/Lab8.h"
#include "shell/FormDialog.h"

class QTabWidget;

namespace fatigue::gui {

struct Lab8BlockPlace;

class TLaba8 : public FormDialog {
    Q_OBJECT
public:
    TLaba8(Lab8& lab, QWidget* parent);
    QTabWidget* notebook() const { return TabbedNotebook2; }

private:
    // One type's block on `page`: caption, sketch, fields, check button, as small as
    // its texts allow; the page places it.
    QWidget* buildBlock(const Lab8BlockPlace& place, QWidget* page);
    // The right column from x = left; returns its width.
    QSize buildRightColumn(int left);

    Lab8& lab_;
    QTabWidget* TabbedNotebook2;
};

} // namespace fatigue::gui
