/*
 * Checks Transaction, a guard over m_db that undoes its changes unless commit succeeds. Each test
 * opens a fresh empty database and counts Gruppa rows through groups() to see what survived. The
 * tests cover undo when the scope is left, undo during exception unwinding, and handing the undo
 * duty over by moving. They also show that a nested guard acts as a savepoint and that a failed
 * commit throws while leaving the guard active. The last test shows DatabaseMaintenance's clearing
 * undoing every table when one delete fails.
 */
#include "TestSupport.h"

#include "core/SettingsKeys.h"
#include "storage/Database.h"
#include "storage/DatabaseMaintenance.h"
#include "storage/Transaction.h"

#include <QTest>

#include <type_traits>

// Copying is forbidden and moving cannot throw, so exactly one guard holds the duty to undo a
// given set of changes.
static_assert(!std::is_copy_constructible_v<Transaction> && !std::is_copy_assignable_v<Transaction>);
static_assert(std::is_nothrow_move_constructible_v<Transaction> && std::is_nothrow_move_assignable_v<Transaction>);

class TestTransaction final : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramFolder> m_folder;
    Database m_db;

    qint64 groups()
    {
        Statement count = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM Gruppa"));
        // Returns -1 when the count yields no row, a value no count can take, so a failed read can
        // never pass as 0.
        return count.next() ? count.integerAt(0) : -1;
    }
    void addGroup() { m_db.exec(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('G', 1)")); }

private slots:
    void init()
    {
        m_folder = std::make_unique<ProgramFolder>();
        m_folder->makeDatabase();
        m_db.open(m_folder->databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
    }
    void cleanup()
    {
        m_db.close();
        m_folder.reset();
    }

    void leavingTheScopeUndoesEveryRow()
    {
        {
            Transaction transaction(m_db);
            addGroup();
            addGroup();
            QCOMPARE(groups(), 2);
        }
        QCOMPARE(groups(), 0);
        // Inserting after the rollback shows that no transaction was left open on the connection.
        addGroup(); // the connection is usable again
        QCOMPARE(groups(), 1);
    }

    void aCommittedChangeStays()
    {
        {
            Transaction transaction(m_db);
            addGroup();
            transaction.commit();
            QVERIFY(!transaction.isActive());
        }
        m_db.close();
        // Reopening shows that the committed row reached the file, not just the connection's view.
        m_db.open(m_folder->databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
        QCOMPARE(groups(), 1);
    }

    void anExceptionUndoesTheChange()
    {
        try {
            Transaction transaction(m_db);
            addGroup();
            // This statement throws DatabaseError before commit runs. The guard is then destroyed
            // during unwinding and undoes the first insert.
            m_db.exec(QStringLiteral("INSERT INTO NoSuchTable VALUES (1)"));
            transaction.commit();
        } catch (const DatabaseError&) {
        }
        QCOMPARE(groups(), 0);
    }

    void movingHandsOverTheDutyToUndo()
    {
        std::optional<Transaction> moved;
        {
            Transaction first(m_db);
            addGroup();
            moved.emplace(std::move(first));
            // The moved-from guard is inactive, so its destruction at the end of this scope undoes
            // nothing.
            QVERIFY(!first.isActive());
        } // the moved-from one undoes nothing
        QCOMPARE(groups(), 1);
        // Move assignment takes the duty again, and resetting the optional destroys only an
        // emptied guard, so the row stays.
        Transaction assigned = std::move(*moved);
        moved.reset();
        QCOMPARE(groups(), 1);
        assigned.commit();
        QCOMPARE(groups(), 1);
    }

    void insideAnotherTransactionItIsASavepoint()
    {
        Transaction outer(m_db);
        addGroup();
        {
            Transaction inner(m_db);
            addGroup();
        }
        QCOMPARE(groups(), 1); // only the inner rows are undone
        {
            Transaction inner(m_db);
            addGroup();
            inner.commit();
        }
        QCOMPARE(groups(), 2);
        outer.commit();
        QCOMPARE(groups(), 2);
    }

    void aFailedCommitThrowsAndUndoes()
    {
        // A deferred foreign key is only checked at the commit.
        m_db.exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        m_db.exec(QStringLiteral("CREATE TABLE Child (Parent INTEGER REFERENCES Gruppa(ID_Gruppa) "
                                 "DEFERRABLE INITIALLY DEFERRED)"));
        {
            Transaction transaction(m_db);
            addGroup();
            m_db.exec(QStringLiteral("INSERT INTO Child VALUES (42)"));
            // The commit fails on the dangling reference to 42, yet the guard stays active, so its
            // destructor undoes the insert.
            QVERIFY_THROWS_EXCEPTION(DatabaseError, transaction.commit());
            QVERIFY(transaction.isActive());
        }
        QCOMPARE(groups(), 0);
    }

    void clearingThePasswordBookIsAllOrNothing()
    {
        // One row in each of the four tables gives DELETE_BAZA_PAROLEY something to delete
        // everywhere.
        m_folder->sql(QStringLiteral("INSERT INTO Gruppa (Name_Gruppa, Icon_Gruppa) VALUES ('G', 1);"
                                     "INSERT INTO Pass (Svyz_Gruppa, Akkaunt) VALUES (1, 'a');"
                                     "INSERT INTO Web_Pass (Name_Web, SvyzW_Pass) VALUES ('http://a', 1);"
                                     "INSERT INTO Mail_Pass (Name_Mail, SvyzM_Pass) VALUES ('m@a', 1)"));
        // Its last table refuses, as on a full disk.
        m_db.exec(QStringLiteral("CREATE TRIGGER Refuse BEFORE DELETE ON Mail_Pass "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        try {
            DatabaseMaintenance::DELETE_BAZA_PAROLEY(m_db);
            QFAIL("the refusal was not reported");
        } catch (const DatabaseError& error) {
            // The error carries the trigger's message.
            QCOMPARE(error.text(), QStringLiteral("disk full"));
        }
        // Every table keeps its one row, so the deletes that had already succeeded were undone as
        // well.
        for (const char* table : {"Gruppa", "Pass", "Web_Pass", "Mail_Pass"}) {
            Statement count = m_db.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
            QVERIFY(count.next());
            QCOMPARE(count.integerAt(0), 1);
        }
    }
};

QTEST_GUILESS_MAIN(TestTransaction)
#include "tst_transaction.moc"
