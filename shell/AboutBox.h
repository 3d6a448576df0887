#pragma once
// TAboutBox: the program's title beside a picture of its own.
#include <QDialog>

namespace fatigue::gui {

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);
    // The picture: a lug joint's fatigue curve, drawn rather than shipped.
    static QPixmap ProgramIcon();
};

} // namespace fatigue::gui
