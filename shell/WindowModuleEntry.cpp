// The one exported function of the windows module (fatigue-labs-windows.so).
#include "shell/WindowModule.h"

extern "C" __attribute__((visibility("default"))) const fatigue::gui::WindowFactories* fatigue_window_factories()
{
    return &fatigue::gui::LinkedWindowFactories();
}
