#include "CommandLineImport.h"
#include "ProgramEntry.h"
#include "core/Clock.h"
#include "core/KeyDerivation.h"
#include "core/Version.h"
#include "platform/MemoryRelease.h"
#include "platform/Terminal.h"
#include "ui/SafetyNetApplication.h"

#include <QApplication>
#include <QDir>
#include <QFont>

#include <cstdio>
#include <cstring>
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

// "--version" is answered without a display, so that scripts (the release
// script names the archive by it) can ask on any machine.
bool versionAsked(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return true;
    }
    return false;
}

bool displayConfigured()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

QString programFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
}

// The import from the command line needs no display.
int importWithoutWindow(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kelmora"));
    StandardTerminal terminal;
    SystemClock clock;
    const std::optional<CommandLineImport::Options> options = CommandLineImport::parse(app.arguments());
    return CommandLineImport::run(options.value_or(CommandLineImport::Options{}), programFolder(), terminal, clock,
                                  KdfParams::standard());
}

} // namespace

int main(int argc, char** argv)
{
    if (versionAsked(argc, argv)) {
        std::printf("Kelmora %s\n", Version::Text);
        return 0;
    }
    MemoryRelease::returnLargeBlocksAtOnce();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--import") == 0)
            return importWithoutWindow(argc, argv);
    }
    if (!displayConfigured()) {
        std::fputs(NoDisplayText, stderr);
        return 2;
    }
    qInstallMessageHandler(startupMessageHandler);
    SafetyNetApplication app(argc, argv);
    qInstallMessageHandler(nullptr);

    QApplication::setApplicationName(QStringLiteral("Kelmora"));
    QApplication::setFont(QFont(QStringLiteral("Tahoma"), 8));
    return ProgramEntry::run(app, programFolder());
}
