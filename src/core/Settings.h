#pragma once

#include "IniFile.h"
#include "SettingsKeys.h"

#include <QString>

// Typed access to the settings file: section Nastroika of Parameters.ini in
// the program folder. Nothing is cached; each call goes to the file.
class Settings final
{
public:
    explicit Settings(const QString& programFolder);

    int value(const Keys::IntKey& key) const;
    bool value(const Keys::BoolKey& key) const;
    QString value(const Keys::TextKey& key) const;
    // Text read with a default known only at run time (such as a folder).
    QString value(const Keys::TextKey& key, const QString& defaultValue) const;

    // Each tells whether the file was written, and if not, why.
    [[nodiscard]] FileResult setValue(const Keys::IntKey& key, int value) const;
    [[nodiscard]] FileResult setValue(const Keys::BoolKey& key, bool value) const;
    [[nodiscard]] FileResult setValue(const Keys::TextKey& key, const QString& value) const;

    // Several keys set together, written in one rewrite of the file.
    class Changes final
    {
    public:
        Changes& set(const Keys::IntKey& key, int value);
        Changes& set(const Keys::BoolKey& key, bool value);
        Changes& set(const Keys::TextKey& key, const QString& value);

    private:
        friend class Settings;
        QList<IniFile::Value> m_values;
    };
    // All the changes are written, or none (and the reason is told).
    [[nodiscard]] FileResult setValues(const Changes& changes) const;

    const QString& filePath() const { return m_file.path(); }

private:
    IniFile::Lookup lookup(const char* key) const;
    FileResult write(const char* key, const QString& value) const;

    IniFile m_file;
};
