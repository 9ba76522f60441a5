#pragma once

#include "storage/BackgroundDamageCheck.h"

#include <QObject>
#include <QString>

#include <memory>

class BackupService;
class DatabaseConnection;
class DatabaseError;
class PageHost;
class ProgramPassword;
class QWidget;

// Opening the book at the start and guarding it while the program runs: the
// file is there and is a file, the program password's side file is sound, a
// damaged book is offered its newest sound backup, the columns and indexes are
// checked, and once the window is up the whole book is read once beside it.
// Every refusal is said in the interface language.
class BookOpening final : public QObject
{
    Q_OBJECT
public:
    enum class Outcome { NoBook, Locked, Open };

    BookOpening(PageHost& host, QWidget& window, DatabaseConnection& database, ProgramPassword& programPassword,
                const BackupService& backups);
    ~BookOpening() override;

    // Binds the book with the database password and opens it, or finds it
    // under a program password. NoBook: the user has been told why.
    Outcome open(const QString& databasePassword);
    // The log's line when the program ends for want of a book.
    QString noBookEvent() const { return m_noBookEvent; }

    // The schema checks; false when they failed and the user was told why.
    bool checkSchema();
    // A damaged page found while the program runs: the book is closed and the
    // newest sound backup offered.
    void bookDamaged(const QString& problem);
    // Puts the book of a backup archive in place of the open one (the
    // current book is kept as an archive first); `password` is the one the
    // archive was made under, where it is protected. True when it is in place.
    bool restoreArchive(QWidget* parent, const QString& archive, const QString& password);
    // Reads the whole book once beside the window, now that it is up.
    void startDamageCheck();
    // The window is shown: from now on a damaged book ends the program at once.
    void windowShown() { m_windowShown = true; }

signals:
    // A backup took the book's place: the pages read it anew.
    void bookRestored();
    // The damaged book was not replaced: nothing of it may be trusted, and the program ends.
    void bookLost();

private:
    bool fileIsThere(const QString& databasePassword);
    void reportUnopened(const DatabaseError& error);
    // A book that does not open for damage, not for its key: true when a
    // backup took its place and the start may go on.
    bool rescueUnopened(const DatabaseError& error);
    // The book does not open under the database password, no side file lies
    // beside it, and the newest archive carries one: the book is under a
    // program password whose side file was lost.
    bool sideFileWentMissing() const;
    QString sideFilePath() const;
    QString archiveFolder() const;

    PageHost& m_host;
    QWidget& m_window;
    DatabaseConnection& m_database;
    ProgramPassword& m_programPassword;
    const BackupService& m_backups;
    std::unique_ptr<BackgroundDamageCheck> m_damageCheck;
    QString m_noBookEvent;
    bool m_damaged = false; // nothing more is written to the book this session
    bool m_windowShown = false;
};
