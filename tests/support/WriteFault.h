#pragma once

#include "core/SafeFile.h"

#include <QFileDevice>
#include <QString>

// While one lives, every file write of the program fails after its file is
// opened, with `reason`, as on a full disk; the file's old content stays.
class ScopedWriteFault final
{
public:
    explicit ScopedWriteFault(QString reason)
    {
        faultReason() = std::move(reason);
        m_replaced = SafeFile::replaceByteWriter([](QFileDevice&, const QByteArray&) { return faultReason(); });
    }
    ~ScopedWriteFault() { SafeFile::replaceByteWriter(m_replaced); }
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;

private:
    static QString& faultReason()
    {
        static QString reason;
        return reason;
    }

    SafeFile::ByteWriter m_replaced;
};
