// Puts an archive's book in place as the restore does, and dies by SIGKILL
// at the chosen call: every call to the engine, to rename and to fsync that
// the placing makes is a place to die before or after.
//   restore_child <book> <side file> <archive> <database password> <archive password> <kill at>

#include "storage/ArchiveBook.h"
#include "storage/BackupRestore.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>

#include <sqlite3.h>
#include <unistd.h>

namespace {

bool armed = false;
int killAt = 0;
int calls = 0;

void maybeDie()
{
    if (armed && ++calls == killAt)
        ::raise(SIGKILL);
}

} // namespace

extern "C" {
int __real_rename(const char* from, const char* to);
int __real_fsync(int fd);
int __real_sqlite3_step(sqlite3_stmt* statement);
int __real_sqlite3_rekey(sqlite3* db, const void* key, int length);

int __wrap_rename(const char* from, const char* to)
{
    maybeDie();
    const int result = __real_rename(from, to);
    maybeDie();
    return result;
}
int __wrap_fsync(int fd)
{
    maybeDie();
    const int result = __real_fsync(fd);
    maybeDie();
    return result;
}
int __wrap_sqlite3_step(sqlite3_stmt* statement)
{
    maybeDie();
    const int result = __real_sqlite3_step(statement);
    maybeDie();
    return result;
}
int __wrap_sqlite3_rekey(sqlite3* db, const void* key, int length)
{
    maybeDie();
    const int result = __real_sqlite3_rekey(db, key, length);
    maybeDie();
    return result;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7)
        return 2;
    const QString book = args[1];
    const QString scratch = book + QStringLiteral(".restoring");
    killAt = args[6].toInt();

    const ArchiveBook::Proved proved = ArchiveBook::prove(args[3], scratch, args[4], args[5]);
    if (!proved.ok()) {
        std::fprintf(stderr, "not proved: %d %s\n", int(proved.failure), qPrintable(proved.reason));
        return 4;
    }
    BackupRestore::SideFileChange side;
    side.path = args[2];
    side.restored = proved.sideFile;
    side.restoredKey = &proved.key;
    side.databasePassword = args[4];
    armed = true;
    const BackupRestore::Placed placed = BackupRestore::putInPlace(book, scratch, false, &side);
    armed = false;
    std::printf("%d\n", calls);
    return placed.ok() ? 0 : 3;
}
