#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// The single-instance guard. Two locks named after the program's mutex: one
// for the user, in a folder derived from the user id alone (so every session
// of the user meets it, whatever its environment), and one in the program
// folder (so two users, or two sessions that somehow miss each other's user
// lock, never run on one folder). A lock whose process is gone is stale and is
// taken over. The folder's lock is held by the kernel (flock), not by the
// process id written in the file: the folder travels between computers, and a
// run that crashed on another one leaves an owner that cannot be checked here.
class SingleInstance final
{
public:
    static constexpr const char* Name = "Kelmora_v_3_0";

    // `userFolder` defaults to defaultUserFolder().
    explicit SingleInstance(const QString& programFolder, const QString& userFolder = {});
    Q_DISABLE_COPY_MOVE(SingleInstance)
    ~SingleInstance();

    // True when this process now holds both guards for as long as it lives. A
    // lock that cannot be created at all (a read-only program folder) does not
    // count as another copy.
    [[nodiscard]] bool acquire();

    // "/tmp/Kelmora-<uid>", created 0700 and owned by the user; empty when
    // another account has taken that name.
    static QString defaultUserFolder();
    // The lock file in a folder.
    static QString lockPath(const QString& folder);
    // The hidden lock file in the program folder.
    static QString folderLockPath(const QString& programFolder);

private:
    [[nodiscard]] bool takeFolderLock();

    std::unique_ptr<QLockFile> m_userLock;
    QString m_folderLockPath;
    int m_folderLock = -1; // the open lock file while held
};
