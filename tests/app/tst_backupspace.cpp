#include "TestSupport.h"

#include "app/BackupService.h"
#include "core/BackupSpaceMessages.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

namespace {

constexpr int Russian = 0;
constexpr int English = 1;

// A book, its settings and the backup service of one run, with the free
// space of the backup folder told by the test: `roomInArchives` times the
// size of the archive just written, plus `extraBytes`.
struct Run
{
    explicit Run(const ProgramFolder& folder)
        : settings(folder.path()),
          service(settings, database, folder.path(), dialogs, clock, [this](const QString& folderAsked) {
              asked.append(folderAsked);
              if (roomInArchives < 0)
                  return qint64(-1);
              const QStringList archives = QDir(folderAsked).entryList({QStringLiteral("*.zip")}, QDir::Files);
              qint64 largest = 0;
              for (const QString& name : archives)
                  largest = std::max(largest, QFileInfo(folderAsked + name).size());
              return qint64(roomInArchives * double(largest)) + extraBytes;
          })
    {
        database.bind(folder.databasePath(), QString::fromUtf8(Keys::DatabasePassword.defaultValue));
        database.connect();
    }

    // One change's archive, a second later than the one before.
    bool backUp(int language)
    {
        clock.time = clock.time.addSecs(1);
        return service.BUCKAP_BAZA(nullptr, language);
    }

    QStringList warnings() const
    {
        QStringList texts;
        for (const FakeDialogs::Shown& shown : dialogs.shown)
            if (shown.kind == Dialogs::Kind::Warning)
                texts << shown.text;
        return texts;
    }

    double roomInArchives = 1000;
    qint64 extraBytes = 0;
    QStringList asked;
    Settings settings;
    DatabaseConnection database;
    FakeDialogs dialogs;
    FixedClock clock;
    BackupService service;
};

} // namespace

class TestBackupSpace final : public QObject
{
    Q_OBJECT

private slots:
    // Whether a change warns depends on the room left against the archives
    // still to come: all of them by default, only those missing from the
    // number kept, none where one archive is overwritten.
    void theWarningComesWhenTenMoreArchivesWouldNotFit_data()
    {
        QTest::addColumn<double>("roomInArchives");
        QTest::addColumn<qint64>("extraBytes");
        QTest::addColumn<int>("keep");
        QTest::addColumn<bool>("overwriteOne");
        QTest::addColumn<bool>("warned");
        QTest::newRow("plenty of room") << 1000.0 << qint64(0) << 0 << false << false;
        QTest::newRow("room for exactly ten") << 10.0 << qint64(0) << 0 << false << false;
        QTest::newRow("a byte short of ten") << 10.0 << qint64(-1) << 0 << false << true;
        QTest::newRow("room for two") << 2.0 << qint64(0) << 0 << false << true;
        QTest::newRow("the system cannot tell") << -1.0 << qint64(0) << 0 << false << false;
        QTest::newRow("one archive overwritten") << 0.5 << qint64(0) << 0 << true << false;
        QTest::newRow("few kept, room for them") << 3.0 << qint64(0) << 4 << false << false;
        QTest::newRow("few kept, no room for them") << 1.5 << qint64(0) << 4 << false << true;
        QTest::newRow("many kept, room for two") << 2.0 << qint64(0) << 500 << false << true;
    }
    void theWarningComesWhenTenMoreArchivesWouldNotFit()
    {
        QFETCH(double, roomInArchives);
        QFETCH(qint64, extraBytes);
        QFETCH(int, keep);
        QFETCH(bool, overwriteOne);
        QFETCH(bool, warned);
        ProgramFolder folder;
        folder.makeDatabase();
        Run run(folder);
        QVERIFY(run.settings.setValue(Keys::BekapKeep, keep).ok());
        QVERIFY(run.settings.setValue(Keys::BekapSave, overwriteOne).ok());
        run.roomInArchives = roomInArchives;
        run.extraBytes = extraBytes;
        QVERIFY(run.backUp(English));
        QCOMPARE(run.warnings().size(), warned ? 1 : 0);
        // The archive is written either way: the warning only tells.
        QVERIFY(QFileInfo::exists(DatabaseBackup::folderUnder(folder.path()) +
                                  DatabaseBackup::archiveName(run.clock.time.time(), overwriteOne)));
        if (!overwriteOne && roomInArchives >= 0 && keep != 4)
            QCOMPARE(run.asked.value(0), DatabaseBackup::folderUnder(folder.path()));
    }

    // Once the number kept is reached, each new archive replaces the oldest:
    // the disk fills no further, however little room is left.
    void aFullNumberKeptNeedsNoRoom()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        Run run(folder);
        QVERIFY(run.settings.setValue(Keys::BekapKeep, 2).ok());
        run.roomInArchives = 0.1;
        QVERIFY(run.backUp(English));
        QCOMPARE(run.warnings().size(), 1);
        Run next(folder);
        next.clock.time = run.clock.time;
        next.roomInArchives = 0.1;
        QVERIFY(next.backUp(English));
        QVERIFY(next.backUp(English));
        QCOMPARE(next.warnings().size(), 0);
    }

    // Once a run: the changes after the first warning go on in silence; the
    // next run says it again.
    void theWarningIsGivenOnceARun()
    {
        ProgramFolder folder;
        folder.makeDatabase();
        {
            Run run(folder);
            run.roomInArchives = 3;
            for (int change = 0; change < 4; ++change)
                QVERIFY(run.backUp(English));
            QCOMPARE(run.warnings().size(), 1);
        }
        Run next(folder);
        next.clock.time = next.clock.time.addSecs(10);
        next.roomInArchives = 3;
        QVERIFY(next.backUp(English));
        QCOMPARE(next.warnings().size(), 1);
    }

    // The text is in the interface language, names the folder and the
    // setting that limits the archives, as the backup tab shows it.
    void theWarningNamesTheFolderAndTheSetting_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("setting");
        QTest::newRow("English") << English << QStringLiteral("Keep the newest archives (0 — all)");
        QTest::newRow("Russian") << Russian << QStringLiteral("Хранить последних архивов (0 — все)");
    }
    void theWarningNamesTheFolderAndTheSetting()
    {
        QFETCH(int, language);
        QFETCH(QString, setting);
        ProgramFolder folder;
        folder.makeDatabase();
        Run run(folder);
        run.roomInArchives = 4;
        QVERIFY(run.backUp(language));
        const QStringList warnings = run.warnings();
        QCOMPARE(warnings.size(), 1);
        const QString& text = warnings.first();
        QVERIFY2(text.contains(QDir::toNativeSeparators(DatabaseBackup::folderUnder(folder.path()))), qPrintable(text));
        QVERIFY2(text.contains(setting + (language == English ? QStringLiteral("”") : QStringLiteral("»"))),
                 qPrintable(text));
        QVERIFY2(text.contains(message(language, 178)), qPrintable(text));
        QVERIFY2(!text.contains(QLatin1Char('%')), qPrintable(text));
        QVERIFY(text.startsWith(
            message(language, BackupSpaceMessages::RoomForFewArchives).section(QLatin1Char('\r'), 0, 0)));
    }
};

QTEST_MAIN(TestBackupSpace)
#include "tst_backupspace.moc"
