// The windows module's table, for the module's entry and for every program that
// links the windows itself (WindowsLinked.cpp).
#include "shell/ChartWindows.h"
#include "shell/ResultViewer.h"
#include "shell/WindowModule.h"

#include <utility>

namespace fatigue::gui {

const WindowFactories& LinkedWindowFactories()
{
    static const WindowFactories factories{
        .createViewer = [](std::function<void()> open, std::function<void()> exit) -> TViewForm* {
            auto* viewer = new TViewForm;
            QObject::connect(viewer, &TViewForm::openRequested, viewer, std::move(open));
            QObject::connect(viewer, &TViewForm::exitRequested, viewer, std::move(exit));
            return viewer;
        },
        .loadViewer = [](TViewForm& viewer, const QString& fileName,
                         QString* error) { return viewer.load(fileName, error); },
        .viewerOf = [](QWidget* widget) { return qobject_cast<TViewForm*>(widget); },
        .createChartWindow = CreateChartWindow,
        .chartClassErrors = ChartClassErrors,
    };
    return factories;
}

} // namespace fatigue::gui
