#pragma once

#include "DatabaseKey.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <memory>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

// A failed database call, carrying the engine's own message.
class DatabaseError final : public std::runtime_error
{
public:
    enum class Kind {
        Engine,     // the engine refused a call; its text says why
        Unreadable, // the file is no database under this key: wrong key, empty, cut short or damaged
        Disk,       // the file system refused: no space left, read-only, no right to write, or an I/O error
        NotAFile,   // the path names no file: nothing, a folder, a link that leads nowhere, or a device
        Damaged,    // the file opened under its key, but a page of it is damaged
    };

    explicit DatabaseError(const QString& message, Kind kind = Kind::Engine)
        : std::runtime_error(message.toStdString()), m_kind(kind)
    {
    }
    QString text() const { return QString::fromStdString(what()); }
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

class Statement;

// One open, keyed SQLCipher connection. The file must already exist: opening
// never creates it.
class Database final
{
public:
    Database() = default;

    // What the database's path names. Only a file (or a link to one) is opened.
    enum class FileKind {
        File,
        Missing,
        Folder,
        Unresolvable, // a link that leads nowhere or into a loop
        Other,        // a device, a pipe or a socket
    };
    static FileKind fileKindOf(const QString& path);

    // Opens `path` with the database password and proves the key by reading the
    // schema, before anything is written. Throws DatabaseError of kind
    // Unreadable for a wrong password, an empty, cut-short or damaged file, or
    // one that holds no tables; the file is then left as it was. Throws one of
    // kind NotAFile, saying what the path names, when it names no file.
    // A read-only connection never writes the file, not even to roll back a
    // change cut off by a crash: it fails instead, and leaves that to the
    // read-write one.
    enum class Access { ReadWrite, ReadOnly };
    void open(const QString& path, const DatabaseKey& key, Access access = Access::ReadWrite);
    void open(const QString& path, const QString& password) { open(path, DatabaseKey::passphrase(password)); }
    // Encrypts the whole file under a new key, in one transaction of the
    // engine: a crash before it commits leaves the file under the old key.
    void rekey(const DatabaseKey& key) const;
    void close();
    bool isOpen() const { return m_db != nullptr; }

    Statement prepare(const QString& sql) const;
    // Runs one statement without a result.
    void exec(const QString& sql) const;
    qint64 lastInsertId() const;
    // The rows this connection has inserted, changed or deleted since it opened.
    qint64 rowsChangedSinceOpen() const;
    bool hasColumn(const QString& table, const QString& column) const;
    // Reads every page of the file and checks how they hang together (the
    // engine's quick check). The first problem found, in the engine's words;
    // empty when the file is sound.
    QString firstDamage() const;

    sqlite3* handle() const { return m_db.get(); }

private:
    static constexpr int BusyTimeoutMs = 3000;
    static void removeColdJournal(sqlite3* db, const QString& path);

    struct Closer
    {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> m_db;
};

// A prepared statement, finalized when it goes out of scope. Parameters are
// bound by name (":NAME"); columns are read by name from the current row.
class Statement final
{
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt);

    Statement& bind(const char* name, qint64 value);
    Statement& bind(const char* name, const QString& value);
    Statement& bind(const char* name, const QByteArray& blob);
    Statement& bindNull(const char* name);

    // Advances to the next row; false when there is none.
    bool next();
    // Runs a statement that returns no rows.
    void run();
    // Makes the statement ready to run again with new parameters.
    void reset();

    QString text(const char* column) const;
    qint64 integer(const char* column) const;
    bool isNull(const char* column) const;
    QByteArray blob(const char* column) const;
    // The position of a column, to read it by position in long loops.
    int columnIndex(const char* column) const;
    // Reading by position, for COUNT(*) and the like.
    qint64 integerAt(int index) const;
    QString textAt(int index) const;
    // The text of a column as the engine holds it in UTF-16, without a copy:
    // valid until the next step. Empty for NULL.
    QStringView textViewAt(int index) const;

private:
    int parameterIndex(const char* name) const;
    [[noreturn]] void fail() const;

    struct Finalizer
    {
        void operator()(sqlite3_stmt* stmt) const;
    };
    sqlite3* m_db;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_stmt;
};
