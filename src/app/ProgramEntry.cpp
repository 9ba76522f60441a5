#include "ProgramEntry.h"

#include "AppContext.h"
#include "PaintStamps.h"
#include "THome.h"
#include "core/Clock.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "platform/OnScreenKeyboard.h"
#include "platform/SingleInstance.h"
#include "platform/TerminationWatcher.h"
#include "ui/FailureTexts.h"
#include "ui/SafetyNetApplication.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QScopeGuard>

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

int runWindow(QApplication& app, const QString& programFolder, QtDialogs& dialogs, const Clock& clock,
              DesktopServices& desktop)
{
    TerminationWatcher watcher;
    THome* built = nullptr;
    bool terminated = false;
    QObject::connect(&watcher, &TerminationWatcher::terminationRequested, &watcher, [&] {
        terminated = true;
        dialogs.endQuietly();
        if (built)
            built->closeQuietly();
    });

    DesktopOnScreenKeyboard keyboard;
    THome home(AppContext{programFolder, dialogs, clock, desktop, &keyboard});
    built = &home;
    // An error that escapes a handler reaches the user in the general error
    // box, in the interface language, while the window lives.
    auto* net = dynamic_cast<SafetyNetApplication*>(&app);
    if (net)
        net->setNet([&home, &dialogs](const std::exception& error) {
            dialogs.error(&home, FailureTexts::unforeseen(home.state().languageIndex, error));
        });
    const auto dropNet = qScopeGuard([net] {
        if (net)
            net->setNet({});
    });
    if (terminated) { // during a start-up box
        home.closeQuietly();
        return 0;
    }

    // The session manager may end the program without closing its window.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &home, [&home] { home.closeQuietly(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &home, [&home] { home.closeQuietly(); });

    // Hidden into the tray or the floating button, the window is no reason to
    // end; the program ends when its session does.
    app.setQuitOnLastWindowClosed(false);
    PaintStamps::installIfAsked(home.findChild<QAbstractItemView*>(QStringLiteral("sDBGrid1")),
                                {home.findChild<QWidget*>(QStringLiteral("sEdit13")),
                                 home.findChild<QWidget*>(QStringLiteral("sSpeedButton32"))});
    QObject::connect(&home, &THome::sessionEnded, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    home.show();
    if (terminated || home.hasEnded()) // during a box of the first showing
        return 0;
    return app.exec();
}

int run(QApplication& app, const QString& programFolder)
{
    QtDialogs dialogs;
    SingleInstance guard(programFolder);
    if (!claimSingleInstance(guard, dialogs))
        return 1;

    SystemClock clock;
    QtDesktopServices desktop;
    return runWindow(app, programFolder, dialogs, clock, desktop);
}

} // namespace ProgramEntry
