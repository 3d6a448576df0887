#include "shell/LabWindows.h"

#include "labs/lab8/Lab8.h"
#include "shell/Lab8Dialog.h"
#include "shell/StandardButtons.h"

#include <cstring>

namespace fatigue::gui {
namespace {

template <class Window>
QDialog* MakeDialog(Lab& lab, QWidget* parent)
{
    return new Window(lab.form(), parent);
}
template <>
QDialog* MakeDialog<TLaba8>(Lab& lab, QWidget* parent)
{
    return new TLaba8(static_cast<Lab8&>(lab), parent);
}
template <class Window>
ChartDialog* MakeChart(Lab& lab, QWidget* parent)
{
    return new Window(lab, parent);
}

// The window classes by the names the lab table gives them.
struct WindowClass {
    const char* name;
    QDialog* (*dialog)(Lab&, QWidget*);
    ChartDialog* (*chart)(Lab&, QWidget*);
};
const WindowClass kWindowClasses[] = {
    {"TIdLab1Dlg", MakeDialog<TIdLab1Dlg>, nullptr}, {"TILab2", MakeDialog<TILab2>, nullptr},
    {"TILab3", MakeDialog<TILab3>, nullptr},         {"TILab4", MakeDialog<TILab4>, nullptr},
    {"TILab5", MakeDialog<TILab5>, nullptr},         {"TILab6", MakeDialog<TILab6>, nullptr},
    {"TILab7", MakeDialog<TILab7>, nullptr},         {"TLaba8", MakeDialog<TLaba8>, nullptr},
    {"TGraph1", nullptr, MakeChart<TGraph1>},        {"Tform2", nullptr, MakeChart<Tform2>},
    {"TForm3", nullptr, MakeChart<TForm3>},          {"Tform4", nullptr, MakeChart<Tform4>},
    {"TForm51", nullptr, MakeChart<TForm51>},        {"Tform6", nullptr, MakeChart<Tform6>},
    {"Tform7", nullptr, MakeChart<Tform7>},          {"Tform8", nullptr, MakeChart<Tform8>},
};

const WindowClass* FindClass(const char* name)
{
    for (const WindowClass& c : kWindowClasses)
        if (std::strcmp(c.name, name) == 0)
            return &c;
    return nullptr;
}

} // namespace

QDialog* CreateInputDialog(Lab& lab, QWidget* parent)
{
    const WindowClass* own = FindClass(lab.entry().dialogClass);
    QDialog* dialog = own && own->dialog ? own->dialog(lab, parent) : new FormDialog(lab.form(), parent);
    dialog->setObjectName(QString::fromLatin1(lab.entry().dialogObject));
    GiveStandardButtonIcons(*dialog);
    return dialog;
}

ChartDialog* CreateChartWindow(Lab& lab, QWidget* parent)
{
    const WindowClass* own = FindClass(lab.entry().chartClass);
    ChartDialog* window = own && own->chart ? own->chart(lab, parent) : new ChartDialog(lab, parent);
    window->setObjectName(QString::fromLatin1(lab.entry().chartObject));
    GiveStandardButtonIcons(*window);
    return window;
}

} // namespace fatigue::gui
