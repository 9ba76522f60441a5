#pragma once

#include <QString>

// The outcome of writing one of the files the program shares with the user:
// on failure, the file and the system's reason.
class [[nodiscard]] FileResult final
{
public:
    FileResult() = default;
    static FileResult failure(QString path, QString reason)
    {
        FileResult result;
        result.m_path = std::move(path);
        result.m_reason = reason.isEmpty() ? QStringLiteral("?") : std::move(reason);
        return result;
    }

    bool ok() const { return m_reason.isEmpty(); }
    const QString& path() const { return m_path; }
    const QString& reason() const { return m_reason; }

    // Several writes reported as one: the first failure is kept.
    void add(const FileResult& next)
    {
        if (ok())
            *this = next;
    }

private:
    QString m_path;
    QString m_reason;
};
