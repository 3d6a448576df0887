// The windows module's table, for the module's entry and for every program that
// links the windows itself (WindowsLinked.cpp).
#include "shell/ChartWindows.h"
#include "shell/ResultViewer.h"
#include "shell/WindowModule.h"

#include <utility>

namespace fatigue::gui {

const WindowFactories& LinkedWindowFactories()
{
    // Built on the first call, then shared. The lambdas capture nothing because the table holds
    // bare function pointers; loadViewer casts unchecked, so it needs a widget from createViewer.
    static const WindowFactories factories{
        .createViewer = [](std::function<void()> open, std::function<void()> exit) -> QWidget* {
            // Made without a parent, so the caller must place it; closing it deletes it.
            auto* viewer = new TViewForm;
            // With the viewer as context, the connection ends with it; whatever the callback
            // captured must live that long.
            QObject::connect(viewer, &TViewForm::openRequested, viewer, std::move(open));
            QObject::connect(viewer, &TViewForm::exitRequested, viewer, std::move(exit));
            return viewer;
        },
        .loadViewer = [](QWidget& viewer, const QString& fileName,
                         QString* error) { return static_cast<TViewForm&>(viewer).load(fileName, error); },
        .viewerParts =
            [](QWidget* widget) {
                // A null widget also gives nullptr here.
                auto* viewer = qobject_cast<TViewForm*>(widget);
                return viewer ? ViewerParts{viewer, viewer->memo(), viewer->resultMenu(), viewer->windowMenu()}
                              : ViewerParts{};
            },
        .createChartWindow = CreateChartWindow,
        .chartClassErrors = ChartClassErrors,
    };
    return factories;
}

} // namespace fatigue::gui
