// main.cpp --- starts the interactive program Kavrel in its program folder.
#include "platform/Locale.h"
#include "platform/QtProcess.h"
#include "platform/QtServices.h"
#include "platform/QtWeatherTransfer.h"
#include "settings/Global.h"
#include "shell/FrmMain.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <clocale>

namespace {

// The user's regional settings, handed to the toolkit-free core once.
platform::LocaleInfo systemLocale()
{
    const QLocale loc;
    platform::LocaleInfo info;
    info.decimalSeparator = loc.decimalPoint().toStdString();
    info.thousandSeparator = loc.groupSeparator().toStdString();
    for (int m = 1; m <= 12; ++m) {
        info.monthNames[m - 1] = loc.monthName(m, QLocale::LongFormat).toStdString();
        info.shortMonthNames[m - 1] = loc.monthName(m, QLocale::ShortFormat).toStdString();
    }
    // Sunday first; the toolkit counts from Monday (1) to Sunday (7).
    for (int d = 0; d < 7; ++d) {
        const int qtDay = d == 0 ? 7 : d;
        info.dayNames[d] = loc.dayName(qtDay, QLocale::LongFormat).toStdString();
        info.shortDayNames[d] = loc.dayName(qtDay, QLocale::ShortFormat).toStdString();
    }
    info.shortDatePattern = loc.dateFormat(QLocale::ShortFormat).toStdString();
    info.longDatePattern = loc.dateFormat(QLocale::LongFormat).toStdString();
    info.shortTimePattern = loc.timeFormat(QLocale::ShortFormat).toStdString();
    info.amText = loc.amText().toStdString();
    info.pmText = loc.pmText().toStdString();
    return info;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The toolkit takes the user's locale for the C library too; numbers in files always use ".".
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("Kavrel"));

    // The whole command line is the path of a scenario or field file; a relative one is taken from
    // the folder the program was started in, before it moves into its own folder.
    QString commandLine = QCoreApplication::arguments().mid(1).join(QLatin1Char(' '));
    if (!commandLine.isEmpty())
        commandLine = QDir::current().absoluteFilePath(commandLine);

    const QString programFolder = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programFolder);
    AppPath = programFolder.toStdString();
    platform::setLocale(systemLocale());
    // Message boxes, file dialogs and the busy pointer of the core, over Qt.
    platform::QtServices services;
    platform::setServices(&services);
    // The engine runs as a process of its own while a busy window holds the program still.
    platform::QtProcessService processes;
    platform::setProcessService(&processes);

    FrmMain window(commandLine);
    if (!window.listsLoaded())
        return 1;
    // Weather fetches show their progress over the main window.
    platform::installQtWeatherTransfer(&window);
    window.show();
    const int result = app.exec();
    platform::setProcessService(nullptr);
    platform::setServices(nullptr);
    return result;
}
