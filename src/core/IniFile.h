#pragma once

#include <QString>

// A Windows-style profile file: sections of "key=value" lines, section and key
// names matched without regard to case. Every call reads the file afresh and
// every write rewrites it at once, so there is never a stale cached value.
class IniFile final
{
public:
    explicit IniFile(QString path);

    // Empty optional-like result: `found` tells a missing file, section or key.
    struct Lookup
    {
        bool found = false;
        QString value;
    };
    Lookup read(const QString& section, const QString& key) const;

    // Replaces the key's line, or adds it (and the section) when missing.
    // Returns an empty text on success, else the file system's error.
    QString write(const QString& section, const QString& key, const QString& value) const;

    const QString& path() const { return m_path; }

private:
    QString m_path;
};
