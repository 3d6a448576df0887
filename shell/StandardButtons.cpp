/*
 * Searches a window's push buttons at any depth by exact caption and sets each match's icon from
 * the button's own style.
 */
#include "shell/StandardButtons.h"

#include <QPushButton>
#include <QStyle>

namespace fatigue::gui {

void GiveStandardButtonIcons(QWidget& window)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        // A caption with a mnemonic, such as "&OK", doesn't match.
        if (button->text() == QLatin1String("OK"))
            button->setIcon(button->style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, button));
        else if (button->text() == QLatin1String("Cancel"))
            button->setIcon(button->style()->standardIcon(QStyle::SP_DialogCancelButton, nullptr, button));
    }
}

} // namespace fatigue::gui
