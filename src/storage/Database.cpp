#include "Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

QString engineMessage(sqlite3* db)
{
    return QString::fromUtf8(sqlite3_errmsg(db));
}

// The engine's refusal, told apart where the disk refused rather than the statement.
DatabaseError engineError(sqlite3* db)
{
    switch (sqlite3_errcode(db) & 0xff) {
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM: return DatabaseError(engineMessage(db), DatabaseError::Kind::Disk);
    // A page that fails its authentication code, or does not fit the pages around it.
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return DatabaseError(engineMessage(db), DatabaseError::Kind::Damaged);
    default: return DatabaseError(engineMessage(db));
    }
}

QString notAFileText(Database::FileKind kind, const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    switch (kind) {
    case Database::FileKind::Folder:
        return QStringLiteral("The name of the database file %1 is taken by a folder.").arg(shown);
    case Database::FileKind::Unresolvable:
        return QStringLiteral(
                   "The database file %1 is a link that cannot be resolved: it leads nowhere or into a loop.")
            .arg(shown);
    case Database::FileKind::Other:
        return QStringLiteral("The database file %1 is not a file but a device, a pipe or a socket.").arg(shown);
    case Database::FileKind::Missing:
    case Database::FileKind::File: break;
    }
    return QStringLiteral("Database file not found: %1").arg(shown);
}

} // namespace

Database::FileKind Database::fileKindOf(const QString& path)
{
    const QFileInfo info(path);
    if (info.isFile())
        return FileKind::File;
    if (info.isDir())
        return FileKind::Folder;
    if (info.exists())
        return FileKind::Other;
    return info.isSymLink() ? FileKind::Unresolvable : FileKind::Missing;
}

void Database::Closer::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

void Statement::Finalizer::operator()(sqlite3_stmt* stmt) const
{
    sqlite3_finalize(stmt);
}

void Database::open(const QString& path, const DatabaseKey& databaseKey, Access access)
{
    close();
    if (const FileKind kind = fileKindOf(path); kind != FileKind::File)
        throw DatabaseError(notAFileText(kind, path), DatabaseError::Kind::NotAFile);

    sqlite3* raw = nullptr;
    const int flags = access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (rc != SQLITE_OK)
        throw raw ? engineError(raw) : DatabaseError(QStringLiteral("Cannot open %1").arg(path));
    // The program reads the file on a second connection while it starts: a
    // write waits for such a read to end instead of failing at once.
    sqlite3_busy_timeout(db.get(), BusyTimeoutMs);

    const SecretBytes key = databaseKey.keyTextFor(path);
    // The engine refuses an empty key without a text of its own ("not an error").
    if (key.size() == 0)
        throw DatabaseError(QStringLiteral("The database password is empty: no key opens the file %1.")
                                .arg(QFileInfo(path).fileName()));
    if (sqlite3_key(db.get(), key.data(), static_cast<int>(key.size())) != SQLITE_OK)
        throw engineError(db.get());

    // A wrong key only shows at the first read of the file, and a file cut
    // short at the first read of its schema. An empty file reads as a new,
    // empty database, which the first write would make real: it has no tables.
    const QString unreadable = QStringLiteral("The database file %1 cannot be opened: the database password is wrong "
                                              "or the file is empty, damaged or not a Kelmora database.")
                                   .arg(QFileInfo(path).fileName());
    sqlite3_stmt* rawSchema = nullptr;
    int check = sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM sqlite_master", -1, &rawSchema, nullptr);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> schema(rawSchema, &sqlite3_finalize);
    if (check == SQLITE_OK)
        check = sqlite3_step(schema.get());
    if (check == SQLITE_NOTADB || check == SQLITE_CORRUPT)
        throw DatabaseError(unreadable, DatabaseError::Kind::Unreadable);
    if (check != SQLITE_ROW)
        throw engineError(db.get());
    if (sqlite3_column_int64(schema.get(), 0) == 0)
        throw DatabaseError(unreadable, DatabaseError::Kind::Unreadable);
    // Every page read is decrypted. The entry list reads the account index
    // alone, about 3 MB at 100,000 entries: a cache that holds it spares
    // listing again from decrypting it again, and one much larger would keep
    // a whole read file (an export, an index built) in memory for good.
    if (sqlite3_exec(db.get(), "PRAGMA cache_size = -4096", nullptr, nullptr, nullptr) != SQLITE_OK)
        qWarning("The page cache keeps the engine's size: %s", sqlite3_errmsg(db.get())); // slower, not wrong
    if (access == Access::ReadWrite)
        removeColdJournal(db.get(), path);
    m_db = std::move(db);
}

void Database::removeColdJournal(sqlite3* db, const QString& path)
{
    // A change cut off before it wrote to the file leaves a rollback journal
    // whose header is still blank: the engine finds it cold and ignores it,
    // and it would lie beside the file until the next change. A hot one was
    // rolled back as the lock below was taken; under our reserved lock no
    // other connection can be writing one.
    const QString journal = path + QStringLiteral("-journal");
    if (!QFileInfo::exists(journal))
        return;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return; // another connection is writing: the journal is its own
    // A journal that stays is cold and ignored: it costs a file, never a change.
    if (!QFile::remove(journal))
        qWarning("A cold rollback journal stays beside %s", qUtf8Printable(path));
    // The lock must not outlive the opening, whatever COMMIT says.
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void Database::rekey(const DatabaseKey& databaseKey) const
{
    if (!m_db)
        throw DatabaseError(QStringLiteral("The database is not open."));
    const SecretBytes key = databaseKey.keyText();
    if (sqlite3_rekey(m_db.get(), key.data(), static_cast<int>(key.size())) != SQLITE_OK)
        throw engineError(m_db.get());
}

void Database::close()
{
    m_db.reset();
}

Statement Database::prepare(const QString& sql) const
{
    if (!m_db)
        throw DatabaseError(QStringLiteral("The database is not open."));
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), utf8.constData(), static_cast<int>(utf8.size()), &stmt, &tail) != SQLITE_OK)
        throw engineError(m_db.get());
    Statement statement(m_db.get(), stmt);
    // The engine prepares the first statement only; a second one would be dropped without a word.
    const QByteArray rest = QByteArray(tail).trimmed();
    if (!rest.isEmpty() && rest != ";")
        throw DatabaseError(
            QStringLiteral("One statement at a time: \"%1\" would not run.").arg(QString::fromUtf8(rest)));
    return statement;
}

qint64 Database::rowsChangedSinceOpen() const
{
    return m_db ? sqlite3_total_changes(m_db.get()) : 0;
}

void Database::exec(const QString& sql) const
{
    prepare(sql).run();
}

qint64 Database::lastInsertId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db.get()) : 0;
}

bool Database::hasColumn(const QString& table, const QString& column) const
{
    // table_info takes no bound parameters; callers pass our own fixed names.
    Statement info = prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table));
    while (info.next()) {
        if (info.text("name").compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString Database::firstDamage() const
{
    try {
        Statement check = prepare(QStringLiteral("PRAGMA quick_check(1)"));
        if (!check.next())
            return QStringLiteral("The engine's check gave no answer.");
        const QString answer = check.textAt(0);
        return answer == QLatin1String("ok") ? QString() : answer;
    } catch (const DatabaseError& error) {
        if (error.kind() == DatabaseError::Kind::Damaged)
            return error.text();
        throw;
    }
}

Statement::Statement(sqlite3* db, sqlite3_stmt* stmt) : m_db(db), m_stmt(stmt) {}

int Statement::parameterIndex(const char* name) const
{
    const QByteArray full = QByteArray(":") + name;
    const int index = sqlite3_bind_parameter_index(m_stmt.get(), full.constData());
    if (index == 0)
        throw DatabaseError(QStringLiteral("No parameter :%1 in the statement.").arg(QLatin1String(name)));
    return index;
}

Statement& Statement::bind(const char* name, qint64 value)
{
    if (sqlite3_bind_int64(m_stmt.get(), parameterIndex(name), value) != SQLITE_OK)
        fail();
    return *this;
}

Statement& Statement::bind(const char* name, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    if (sqlite3_bind_text(m_stmt.get(), parameterIndex(name), utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

Statement& Statement::bind(const char* name, const QByteArray& blob)
{
    if (sqlite3_bind_blob(m_stmt.get(), parameterIndex(name), blob.constData(), static_cast<int>(blob.size()),
                          SQLITE_TRANSIENT) != SQLITE_OK)
        fail();
    return *this;
}

Statement& Statement::bindNull(const char* name)
{
    if (sqlite3_bind_null(m_stmt.get(), parameterIndex(name)) != SQLITE_OK)
        fail();
    return *this;
}

bool Statement::next()
{
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    fail();
}

void Statement::run()
{
    while (next()) {
    }
}

void Statement::reset()
{
    sqlite3_reset(m_stmt.get());
    sqlite3_clear_bindings(m_stmt.get());
}

int Statement::columnIndex(const char* column) const
{
    const int count = sqlite3_column_count(m_stmt.get());
    for (int i = 0; i < count; ++i) {
        if (sqlite3_stricmp(sqlite3_column_name(m_stmt.get(), i), column) == 0)
            return i;
    }
    throw DatabaseError(QStringLiteral("no such column: %1").arg(QLatin1String(column)));
}

QString Statement::text(const char* column) const
{
    return textAt(columnIndex(column));
}

qint64 Statement::integer(const char* column) const
{
    return integerAt(columnIndex(column));
}

bool Statement::isNull(const char* column) const
{
    return sqlite3_column_type(m_stmt.get(), columnIndex(column)) == SQLITE_NULL;
}

QByteArray Statement::blob(const char* column) const
{
    const int index = columnIndex(column);
    const void* data = sqlite3_column_blob(m_stmt.get(), index);
    const int size = sqlite3_column_bytes(m_stmt.get(), index);
    return data ? QByteArray(static_cast<const char*>(data), size) : QByteArray();
}

qint64 Statement::integerAt(int index) const
{
    return sqlite3_column_int64(m_stmt.get(), index);
}

QString Statement::textAt(int index) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt.get(), index));
    return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt.get(), index)) : QString();
}

QStringView Statement::textViewAt(int index) const
{
    const auto* data = static_cast<const char16_t*>(sqlite3_column_text16(m_stmt.get(), index));
    return data ? QStringView(data, sqlite3_column_bytes16(m_stmt.get(), index) / 2) : QStringView();
}

void Statement::fail() const
{
    throw engineError(m_db);
}
