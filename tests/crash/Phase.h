#pragma once

#include <QString>

#include <cstdint>

// Where the driver is when it dies: it writes its phase into a page shared
// with the runner, which reads it after the kill (the page outlives the
// process) and aims kills at the phases it wants.
namespace CrashPhase {

enum Phase : std::int32_t {
    Idle = 0,    // driving the pages, no database work
    Start,       // the window being built: the database opened, a hot journal rolled back, unlocking
    Read,        // a statement outside any transaction
    Transaction, // a statement inside a transaction
    Commit,      // the COMMIT of a change
    Backup,      // the archive being written
    Rekey,       // the whole file being encrypted under a new key
    SessionEnd,  // the window closing: the log saved, the settings written
    Count
};

inline const char* name(int phase)
{
    static const char* const names[] = {"idle",   "start",  "read",  "transaction",
                                        "commit", "backup", "rekey", "session end (log save, settings)"};
    return phase >= 0 && phase < Count ? names[phase] : "?";
}

inline int fromName(const QString& text)
{
    for (int phase = 0; phase < Count; ++phase) {
        if (text == QString::fromLatin1(name(phase)).section(QLatin1Char(' '), 0, 0))
            return phase;
    }
    return -1;
}

// The shared page: what the driver is doing now, and how often it entered each phase.
struct Shared
{
    volatile std::int32_t phase;
    volatile std::int32_t changes; // changes begun so far by this driver
    volatile std::int64_t entered[Count];
};

} // namespace CrashPhase
