/*
 * Tests SafeFile::write, FileResult and PrivateFiles inside a temporary folder that init() empties
 * before every test. A write must replace the content, leave the file owner-only, and on failure
 * keep the old file and report its path and a reason. Failures are caused by an injected write
 * fault, by a small real file system filled up, and by a folder that refuses new files. The tests
 * also check that makeFolder creates owner-only folders and that restrictProgramFiles narrows only
 * the program's own files and folders.
 */
#include "OwnerPermissions.h"
#include "SmallDisk.h"
#include "TestSupport.h"
#include "WriteFault.h"
#include "core/PrivateFiles.h"
#include "core/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Returns "<unreadable>" when the file cannot be opened, so a comparison with the expected content
// fails visibly.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The mode is set after closing, so it applies to the finished file; tests start files from the
// wider Shared mode to show that a later write narrows it.
void putFile(const QString& path, const QByteArray& content, QFileDevice::Permissions mode)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
    file.close();
    QVERIFY(file.setPermissions(mode));
}

// Shared reads as rw-r--r-- in modeOf terms, and SharedFolder adds execute for everyone, giving
// rwxr-xr-x.
const QFileDevice::Permissions Shared =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
const QFileDevice::Permissions SharedFolder =
    Shared | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

} // namespace

class TestFiles final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.path() + QLatin1Char('/') + name; }

private slots:
    // Runs before each test slot, so no test sees files or modes left by another.
    void init()
    {
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    // A new file must come out rw-------. An existing rw-r--r-- file must be narrowed the same
    // way, and its shorter new content must leave no tail of the older, longer one.
    void aWriteReplacesTheContentAndLeavesTheFileToItsOwner()
    {
        QVERIFY(SafeFile::write(path(QStringLiteral("new.ini")), "fresh").ok());
        QCOMPARE(contentOf(path(QStringLiteral("new.ini"))), QByteArray("fresh"));
        QCOMPARE(modeOf(path(QStringLiteral("new.ini"))), QStringLiteral("rw-------"));

        putFile(path(QStringLiteral("old.ini")), "a longer old content", Shared);
        QVERIFY(SafeFile::write(path(QStringLiteral("old.ini")), "short").ok());
        QCOMPARE(contentOf(path(QStringLiteral("old.ini"))), QByteArray("short"));
        QCOMPARE(modeOf(path(QStringLiteral("old.ini"))), QStringLiteral("rw-------"));
    }

    // The fault lasts only for the inner block. Besides keeping the old content, the write must
    // leave no temporary file next to Parameters.ini.
    void aFailingWriteKeepsTheOldFileAndSaysWhy()
    {
        const QString file = path(QStringLiteral("Parameters.ini"));
        putFile(file, "[Nastroika]\r\nLanguage=1\r\n", Shared);
        FileResult result;
        {
            ScopedWriteFault full(QStringLiteral("No space left on device"));
            result = SafeFile::write(file, "[Nastroika]\r\nLanguage=2\r\n");
        }
        QVERIFY(!result.ok());
        QCOMPARE(result.path(), QDir::toNativeSeparators(file));
        QCOMPARE(result.reason(), QStringLiteral("No space left on device"));
        QCOMPARE(contentOf(file), QByteArray("[Nastroika]\r\nLanguage=1\r\n"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Parameters.ini")});
    }

    // A real full file system: QSaveFile alone would rename an empty file into place here.
    void aFullDiskKeepsTheOldFile()
    {
        // Mounts a 64 KiB file system and skips when that is not possible. The first files are
        // written before fill() uses up the rest of the space, which leaves the hidden .filler
        // file.
        const QString mountPoint = path(QStringLiteral("small"));
        QVERIFY(QDir().mkdir(mountPoint));
        SmallDisk disk(mountPoint, 64 * 1024);
        if (!disk.mounted())
            QSKIP("a small file system cannot be mounted here");

        const QString file = mountPoint + QStringLiteral("/5_3_2024.psg");
        const QString readOnly = mountPoint + QStringLiteral("/LOGS");
        const QString inPlace = readOnly + QStringLiteral("/5_3_2024.psg");
        const QByteArray earlier(3000, 'A');
        QVERIFY(SafeFile::write(file, earlier).ok());
        QVERIFY(QDir().mkdir(readOnly));
        QVERIFY(SafeFile::write(inPlace, earlier).ok());
        QVERIFY(disk.fill());
        // 5000 bytes still fit in the buffer, so the lack of space only shows when the file is
        // committed, and the old 3000-byte content must survive that.
        const QByteArray longer(5000, 'B'); // within QSaveFile's buffer
        const FileResult result = SafeFile::write(file, longer);
        QVERIFY(!result.ok());
        QVERIFY(!result.reason().isEmpty());
        QCOMPARE(contentOf(file), earlier);
        // Only the filler and the old file may remain, so no temporary file of the failed write is
        // left behind.
        QCOMPARE(QDir(mountPoint).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{QStringLiteral(".filler"), QStringLiteral("5_3_2024.psg")}));

        // Written in place where the folder refuses a temporary file.
        QVERIFY(QFile::setPermissions(readOnly, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        FileResult inPlaceResult;
        {
            ScopedOwnerPermissions asOwner;
            // In a read-only folder the write goes into the existing file in place, and on a full
            // disk it must still fail without damaging the old content.
            inPlaceResult = SafeFile::write(inPlace, longer);
        }
        QVERIFY(QFile::setPermissions(readOnly, PrivateFiles::FolderMode));
        QVERIFY(!inPlaceResult.ok());
        QCOMPARE(contentOf(inPlace), earlier);
    }

    // With the folder made read and execute only, an existing file is rewritten in place and may
    // grow. A file that does not exist yet cannot be created there, and that write must report a
    // reason.
    void aReadOnlyFolderIsWrittenInPlace()
    {
        const QString folder = path(QStringLiteral("program"));
        QVERIFY(QDir().mkdir(folder));
        const QString file = folder + QStringLiteral("/Parameters.ini");
        putFile(file, "old", Shared);
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        ScopedOwnerPermissions asOwner;
        if (QFile(folder + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
            QSKIP("this folder cannot be made read-only here");

        QVERIFY(SafeFile::write(file, "new and longer").ok());
        QCOMPARE(contentOf(file), QByteArray("new and longer"));

        const FileResult refused = SafeFile::write(folder + QStringLiteral("/LOGS.psg"), "x");
        QVERIFY(!refused.ok());
        QVERIFY(!refused.reason().isEmpty());
        QVERIFY(QFile::setPermissions(folder, PrivateFiles::FolderMode));
    }

    // A folder where the file should be makes the write fail; the result names that path and the
    // folder is left in place.
    void aFolderInTheFilesPlaceIsReported()
    {
        QVERIFY(QDir().mkdir(path(QStringLiteral("Parameters.ini"))));
        const FileResult result = SafeFile::write(path(QStringLiteral("Parameters.ini")), "x");
        QVERIFY(!result.ok());
        QVERIFY(result.path().endsWith(QStringLiteral("Parameters.ini")));
        QVERIFY(QFileInfo(path(QStringLiteral("Parameters.ini"))).isDir());
    }

    // add() keeps the first failure, and neither later failures nor successful results added after
    // it replace or clear it.
    void firstFailureIsKeptWhenResultsAreJoined()
    {
        FileResult all;
        all.add({});
        all.add(FileResult::failure(QStringLiteral("a"), QStringLiteral("first")));
        all.add(FileResult::failure(QStringLiteral("b"), QStringLiteral("second")));
        all.add({});
        QCOMPARE(all.path(), QStringLiteral("a"));
        QCOMPARE(all.reason(), QStringLiteral("first"));
    }

    // Making a folder that already exists counts as success, but missing parents are not created,
    // so the deeper path fails with a reason.
    void newFoldersAreTheOwnersOnly()
    {
        QVERIFY(PrivateFiles::makeFolder(path(QStringLiteral("LOGS"))).ok());
        QCOMPARE(modeOf(path(QStringLiteral("LOGS"))), QStringLiteral("rwx------"));
        QVERIFY(PrivateFiles::makeFolder(path(QStringLiteral("LOGS"))).ok()); // already there
        const FileResult deeper = PrivateFiles::makeFolder(path(QStringLiteral("no/such/LOGS")));
        QVERIFY(!deeper.ok());
        QVERIFY(!deeper.reason().isEmpty());
    }

    // The program folder and the backups folder each get LOGS and BACKUP_PASS subfolders, all
    // starting at rwxr-xr-x. program already ends in a slash, so program + "LOGS" is program/LOGS.
    void theProgramsFilesAreBroughtDownAndOthersLeftAlone()
    {
        const QString program = path(QStringLiteral("program/"));
        const QString backups = path(QStringLiteral("elsewhere/"));
        const QStringList folders{
            program, program + QStringLiteral("LOGS"),        program + QStringLiteral("BACKUP_PASS"),
            backups, backups + QStringLiteral("BACKUP_PASS"), program + QStringLiteral("Skins")};
        for (const QString& folder : folders) {
            QVERIFY(QDir().mkpath(folder));
            QVERIFY(QFile::setPermissions(folder, SharedFolder));
        }
        // The program's own files: Kelmora.ABS, Parameters.ini, day logs and their .bad copies in
        // LOGS, and BACKUP_ archives in either BACKUP_PASS. These must end as rw-------.
        const QStringList ours{QStringLiteral("program/Kelmora.ABS"),
                               QStringLiteral("program/Parameters.ini"),
                               QStringLiteral("program/LOGS/5_3_2024.psg"),
                               QStringLiteral("program/LOGS/5_3_2024.psg.bad"),
                               QStringLiteral("program/BACKUP_PASS/BACKUP_9_5_7.zip"),
                               QStringLiteral("program/BACKUP_PASS/BACKUP_NOT_WRITE.zip"),
                               QStringLiteral("elsewhere/BACKUP_PASS/BACKUP_1_2_3.zip")};
        // Files the program did not make, even inside LOGS, BACKUP_PASS or Skins, must keep
        // rw-r--r--.
        const QStringList theirs{QStringLiteral("program/notes.txt"), QStringLiteral("program/LOGS/readme.txt"),
                                 QStringLiteral("program/BACKUP_PASS/photo.jpg"),
                                 QStringLiteral("program/Skins/GrayPlastic.kskin"),
                                 QStringLiteral("elsewhere/holiday.zip")};
        for (const QString& name : ours + theirs)
            putFile(path(name), "x", Shared);

        // The test expects an empty result from a run in which every narrowing succeeds.
        QVERIFY(PrivateFiles::restrictProgramFiles(program, backups).isEmpty());

        for (const QString& name : ours)
            QVERIFY2(modeOf(path(name)) == QStringLiteral("rw-------"), qPrintable(name));
        for (const QString& name : theirs)
            QVERIFY2(modeOf(path(name)) == QStringLiteral("rw-r--r--"), qPrintable(name));
        // Only the LOGS and BACKUP_PASS folders are narrowed to rwx------; the program folder, the
        // backups folder and Skins keep their shared mode.
        for (const QString& folder : {QStringLiteral("program/LOGS"), QStringLiteral("program/BACKUP_PASS"),
                                      QStringLiteral("elsewhere/BACKUP_PASS")})
            QVERIFY2(modeOf(path(folder)) == QStringLiteral("rwx------"), qPrintable(folder));
        for (const QString& folder :
             {QStringLiteral("program"), QStringLiteral("elsewhere"), QStringLiteral("program/Skins")})
            QVERIFY2(modeOf(path(folder)) == QStringLiteral("rwxr-xr-x"), qPrintable(folder));
    }
};

QTEST_GUILESS_MAIN(TestFiles)
#include "tst_files.moc"
