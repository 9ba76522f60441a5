#pragma once

#include "FileResult.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A Windows-style profile file: sections of "key=value" lines, section and key
// names matched without regard to case. Every call reads the file afresh and
// every write rewrites it at once, so there is never a stale cached value.
//
// The file is shared with the user and with older copies of the program: a
// write changes the bytes of one line only, every other line keeps its bytes
// and line break. A file with a UTF-16 byte-order mark (as Windows editors
// save it) is read and written in UTF-16 of its byte order. Otherwise each
// line is read as UTF-8 when it is valid UTF-8, else as Windows-1251, and
// written lines are UTF-8. A written value never holds a line break or other
// control character: they are left out.
//
// A lookup reads the file piece by piece and decodes only lines it must look
// at; a line far longer than any setting (64 K characters) is stepped over,
// never read as a section or a key.
//
// The file is a little over 400 lines: most of it is that line reader for
// the three encodings, which no other class needs.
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
    FileResult write(const QString& section, const QString& key, const QString& value) const;
    // The same for several keys in one rewrite of the file: all are written or none.
    struct Value
    {
        QString key;
        QString value;
    };
    FileResult write(const QString& section, const QList<Value>& values) const;

    const QString& path() const { return m_path; }

    // The same on a file's content, without touching any file.
    static Lookup lookupIn(const QByteArray& content, const QString& section, const QString& key);
    static QByteArray withValue(const QByteArray& content, const QString& section, const QString& key,
                                const QString& value);

private:
    QString m_path;
};
