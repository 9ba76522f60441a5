#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Clock;
class Terminal;
struct KdfParams;

// `Kelmora --import FILE [--yes]`: the import of the general tab without the
// window, on the book in the program's folder. The preview's counts are
// printed, the confirmation asked on the terminal unless --yes gives it, the
// program password asked where one is set; while another copy of the program
// runs nothing is touched. The change is the window's: one transaction, then
// the backup archive and the log lines.
namespace CommandLineImport {

// What the exit code says.
enum Exit {
    Imported = 0,
    AlreadyRunning = 1,
    FileRefused = 3,     // the file was not read: its message says why
    NothingImported = 4, // declined, or every entry already in the book
    WrongPassword = 5,
    Failed = 6, // the database or the file system refused; the engine's text says why
    Usage = 64,
};

struct Options
{
    QString file;
    bool confirmed = false;
};

// The options when the arguments ask for an import; none otherwise. A
// malformed request (no file) gives an empty file name.
std::optional<Options> parse(const QStringList& arguments);

QString usage();

// Runs the import; `userLockFolder` is the single-instance guard's user folder (empty: the usual one).
int run(const Options& options, const QString& programFolder, Terminal& terminal, const Clock& clock,
        const KdfParams& kdf, const QString& userLockFolder = {});

} // namespace CommandLineImport
