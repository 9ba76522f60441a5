#include "ProgramEntry.h"
#include "platform/MemoryRelease.h"

#include <QApplication>
#include <QDir>
#include <QFont>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr const char* NoDisplayText =
    "Kelmora needs a graphical display, and none could be opened (is DISPLAY set?).\n";

// Qt ends a program that finds no display with a fatal message of many lines;
// during start-up we say it in one line instead.
void startupMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::fputs(NoDisplayText, stderr);
        ::_exit(2);
    }
    if (type != QtDebugMsg && !text.contains(QLatin1String("platform plugin")))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

bool displayConfigured()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    MemoryRelease::returnLargeBlocksAtOnce();
    if (!displayConfigured()) {
        std::fputs(NoDisplayText, stderr);
        return 2;
    }
    qInstallMessageHandler(startupMessageHandler);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);

    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8));
    const QString programFolder = QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    return ProgramEntry::run(app, programFolder);
}
