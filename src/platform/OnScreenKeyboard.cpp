/*
 * Looks each candidate up on the executable search path and starts the first that launches.
 */
#include "OnScreenKeyboard.h"

#include <QProcess>
#include <QStandardPaths>

QStringList DesktopOnScreenKeyboard::candidates()
{
    return {QStringLiteral("osk"), QStringLiteral("onboard"), QStringLiteral("florence"),
            QStringLiteral("matchbox-keyboard"), QStringLiteral("xvkbd")};
}

bool DesktopOnScreenKeyboard::start()
{
    for (const QString& name : candidates()) {
        const QString program = QStandardPaths::findExecutable(name);
        // A program that is found but fails to start gives way to the next candidate.
        if (!program.isEmpty() && QProcess::startDetached(program, {}))
            return true;
    }
    return false;
}
