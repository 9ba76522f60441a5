/*
 * Keeps the driver's current phase in a page, either a static one of its own or a file mapped
 * shared with the runner, and counts each entry into a phase. The wrapped engine and archive calls
 * open a Scope for their phase around the real call, so the page names that phase only while the
 * call runs, and the phase before it returns afterwards, nesting included.
 */
#include "PhaseProbe.h"

#include <QFile>

#include <sqlite3.h>
#include <zip.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace {

bool startsWith(const char* sql, const char* word)
{
    // Compares only the first strlen(word) characters, ignoring case, so "BEGIN IMMEDIATE" matches
    // BEGIN; a null statement text gives false.
    return sql && sqlite3_strnicmp(sql, word, int(std::strlen(word))) == 0;
}

} // namespace

namespace CrashPhase {

namespace {

Shared ownPage{};
Shared* page = &ownPage;

} // namespace

bool attach(const QString& path)
{
    if (path.isEmpty())
        return true;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The mapping keeps the file reachable by itself, so the descriptor can be closed at once.
    void* mapped = ::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED)
        return false;
    page = static_cast<Shared*>(mapped);
    page->phase = Idle;
    return true;
}

void countChange()
{
    page->changes = page->changes + 1;
}

Scope::Scope(int phase) : m_before(page->phase)
{
    page->phase = phase;
    page->entered[phase] = page->entered[phase] + 1;
}

Scope::~Scope()
{
    page->phase = m_before;
}

} // namespace CrashPhase

using CrashPhase::Scope;

extern "C" {
int __real_sqlite3_step(sqlite3_stmt* statement);
int __wrap_sqlite3_step(sqlite3_stmt* statement)
{
    const char* sql = sqlite3_sql(statement);
    int phase = CrashPhase::Read;
    if (startsWith(sql, "COMMIT") || startsWith(sql, "RELEASE"))
        phase = CrashPhase::Commit;
    else if (!sqlite3_get_autocommit(sqlite3_db_handle(statement)) || startsWith(sql, "BEGIN"))
        phase = CrashPhase::Transaction;
    const Scope scope(phase);
    return __real_sqlite3_step(statement);
}

int __real_sqlite3_rekey(sqlite3* db, const void* key, int size);
int __wrap_sqlite3_rekey(sqlite3* db, const void* key, int size)
{
    const Scope scope(CrashPhase::Rekey);
    return __real_sqlite3_rekey(db, key, size);
}

int __real_zip_close(zip_t* archive);
int __wrap_zip_close(zip_t* archive)
{
    const Scope scope(CrashPhase::Backup);
    return __real_zip_close(archive);
}
}
