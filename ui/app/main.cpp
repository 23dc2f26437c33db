// main.cpp --- starts the interactive program Kavrel.
#include "shell/FrmMain.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    FrmMain window;
    window.show();
    return app.exec();
}
