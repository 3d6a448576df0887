#include "shell/LabWindows.h"

#include "labs/lab1/Graph.h"
#include "labs/lab1/IdLab1.h"
#include "labs/lab2/Graph2.h"
#include "labs/lab2/IdLab2.h"
#include "labs/lab3/Graph3.h"
#include "labs/lab3/IdLab3.h"
#include "labs/lab4/Graph4.h"
#include "labs/lab4/IdLab4.h"
#include "labs/lab6/Graph6.h"
#include "labs/lab5/Graph51.h"
#include "labs/lab5/IdLab5.h"
#include "labs/lab6/IdLab6.h"
#include "labs/lab7/Graph7.h"
#include "labs/lab7/IdLab7.h"
#include "labs/lab8/Graph8.h"
#include "labs/lab8/idlab8.h"

namespace fatigue::gui {
namespace {

template <class Window, class Content>
Window* Named(Content& content, QWidget* parent, const char* name)
{
    auto* w = new Window(content, parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// Each lab's windows, with the names the program gives them.
QDialog* CreateInputDialog(Lab& lab, QWidget* parent)
{
    switch (lab.number()) {
    case 1: return Named<TIdLab1Dlg>(lab.form(), parent, "IdLab1Dlg");
    case 2: return Named<TILab2>(lab.form(), parent, "ILab2");
    case 3: return Named<TILab3>(lab.form(), parent, "ILab3");
    case 4: return Named<TILab4>(lab.form(), parent, "ILab4");
    case 5: return Named<TILab5>(lab.form(), parent, "ILab5");
    case 6: return Named<TILab6>(lab.form(), parent, "ILab6");
    case 7: return Named<TILab7>(lab.form(), parent, "ILab7");
    case 8: return Named<TLaba8>(static_cast<Lab8&>(lab), parent, "Laba8");
    default: return nullptr;
    }
}

ChartDialog* CreateChartWindow(Lab& lab, QWidget* parent)
{
    switch (lab.number()) {
    case 1: return Named<TGraph1>(lab, parent, "Graph1");
    case 2: return Named<Tform2>(lab, parent, "form2");
    case 3: return Named<TForm3>(lab, parent, "Form3");
    case 4: return Named<Tform4>(lab, parent, "form4");
    case 5: return Named<TForm51>(lab, parent, "Form51");
    case 6: return Named<Tform6>(lab, parent, "form6");
    case 7: return Named<Tform7>(lab, parent, "form7");
    case 8: return Named<Tform8>(lab, parent, "form8");
    default: return nullptr;
    }
}

} // namespace fatigue::gui
