#pragma once

#include <QLockFile>
#include <QString>

// The single-instance guard: a lock file named after the program's mutex in
// the user's runtime folder. The lock of a run that crashed is stale (its
// process is gone) and is taken over.
class SingleInstance final
{
public:
    static constexpr const char* Name = "Kelmora_v_3_0";

    // `folder` defaults to the user's runtime folder.
    explicit SingleInstance(const QString& folder = {});
    Q_DISABLE_COPY_MOVE(SingleInstance)

    // True when this process now holds the guard for as long as it lives.
    bool acquire();

private:
    QLockFile m_lock;
};
