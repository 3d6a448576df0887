#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle("Проектирование самолетных конструкций с учетом усталости");
    w.show();
    return app.exec();
}
