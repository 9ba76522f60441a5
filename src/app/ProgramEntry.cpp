#include "ProgramEntry.h"

#include "AppContext.h"
#include "THome.h"
#include "platform/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationWatcher.h"

#include <QApplication>

namespace ProgramEntry {

QString secondCopyText()
{
    return QStringLiteral("ОШИБКА ЗАПУСКА ВТОРОЙ КОПИИ ПРОГРАММЫ !\r\n              ПРОГРАММА KELMORA РАБОТАЕТ . ");
}

bool claimSingleInstance(SingleInstance& guard, Dialogs& dialogs)
{
    if (guard.acquire())
        return true;
    dialogs.error(nullptr, secondCopyText());
    return false;
}

int run(QApplication& app, const QString& programFolder)
{
    QtDialogs dialogs;
    SingleInstance guard;
    if (!claimSingleInstance(guard, dialogs))
        return 1;

    SystemClock clock;
    QtDesktopServices desktop;
    THome home(AppContext{programFolder, dialogs, clock, desktop});

    TerminationWatcher watcher;
    QObject::connect(&watcher, &TerminationWatcher::terminationRequested, &home, &THome::closeQuietly);
    // The session manager may end the program without closing its window.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &home, [&home] { home.closeQuietly(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &home, [&home] { home.closeQuietly(); });

    home.show();
    return app.exec();
}

} // namespace ProgramEntry
