#pragma once

#include "Phase.h"

#include <QString>

// The driver's side of the shared phase page. The link wraps the program's
// calls to the engine and to the archive library so that each names its phase.
namespace CrashPhase {

// Maps the runner's page; without one the phases go to a page of our own.
[[nodiscard]] bool attach(const QString& path);
void countChange();

// Sets the phase for a scope and puts back the one before.
class Scope final
{
public:
    explicit Scope(int phase);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    std::int32_t m_before;
};

} // namespace CrashPhase
