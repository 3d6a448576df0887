#pragma once
// Start-up measurement hook of the benchmark suite. In a benchmark build, with
// FATIGUE_FIRST_FRAME=1 in the environment, a program that installs this probe writes
// the line "first-frame" to standard output as soon as its main window has been
// painted and flushed for the first time, and then quits. The suite times a whole
// process from exec to that line. Without the variable the probe does nothing; normal
// builds of the desktop program don't contain it at all.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <unistd.h>

namespace fatigue::bench {

class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(QWidget& window) : QObject(&window), window_(window) { }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The first paint of any widget of the window: the window's backing store is
        // flushed right after the paint events of this pass, so the frame is shown by
        // the time the event loop runs the zero timer.
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == &window_) {
            seen_ = true;
            QTimer::singleShot(0, this, [] {
                static const char line[] = "first-frame\n";
                [[maybe_unused]] const ssize_t n = ::write(1, line, sizeof line - 1);
                QCoreApplication::exit(0);
            });
        }
        return false;
    }

private:
    QWidget& window_;
    bool seen_ = false;
};

// Installs the probe for `window` when FATIGUE_FIRST_FRAME=1; call before showing it.
inline void InstallFirstFrameProbe(QWidget& window)
{
    if (qEnvironmentVariable("FATIGUE_FIRST_FRAME") != QLatin1String("1"))
        return;
    QCoreApplication::instance()->installEventFilter(new FirstFrameProbe(window));
}

} // namespace fatigue::bench
