/*
 * Maps the typed keys of SettingsKeys onto one section of the settings file held by IniFile. Reads
 * go to the file on each call and fall back to the key's default when the key is absent. Numbers
 * and booleans also fall back when the value has no leading digits. Writes turn ints and bools
 * into decimal text. Changes gathers several name and value pairs so that setValues hands them to
 * IniFile in one write.
 */
#include "Settings.h"

namespace {

const QString& sectionName()
{
    // Built once on first use and shared by every lookup and write.
    static const QString name = QString::fromLatin1(Keys::Section);
    return name;
}

// GetPrivateProfileInt semantics: leading decimal digits (with a sign), the
// default when there are none.
int parseInt(const QString& text, int fallback)
{
    // Example: "  -12abc" trims to "-12abc", the sign and digits give "-12", and the result is
    // -12; "abc" or a lone "+" gives the fallback.
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == QLatin1Char('-') || t[end] == QLatin1Char('+')))
        ++end;
    const qsizetype digitsStart = end;
    // Only ASCII digits count, since isDigit also accepts other scripts' digits that toInt would
    // reject.
    while (end < t.size() && t[end].isDigit() && t[end].unicode() < 128)
        ++end;
    if (end == digitsStart)
        return fallback;
    bool ok = false;
    const int parsed = t.left(end).toInt(&ok);
    // A run of digits too long for int fails toInt and yields the fallback.
    return ok ? parsed : fallback;
}

} // namespace

Settings::Settings(const QString& programFolder) : m_file(programFolder + QStringLiteral("Parameters.ini")) {}

IniFile::Lookup Settings::lookup(const char* key) const
{
    return m_file.read(sectionName(), QString::fromLatin1(key));
}

FileResult Settings::write(const char* key, const QString& value) const
{
    return m_file.write(sectionName(), QString::fromLatin1(key), value);
}

int Settings::value(const Keys::IntKey& key) const
{
    const auto found = lookup(key.name);
    return found.found ? parseInt(found.value, key.defaultValue) : key.defaultValue;
}

bool Settings::value(const Keys::BoolKey& key) const
{
    const auto found = lookup(key.name);
    // Any nonzero number reads as true, so "2" is true; a value with no leading digits falls back
    // to the key's default.
    return (found.found ? parseInt(found.value, key.defaultValue ? 1 : 0) : (key.defaultValue ? 1 : 0)) != 0;
}

QString Settings::value(const Keys::TextKey& key) const
{
    return value(key, QString::fromUtf8(key.defaultValue));
}

QString Settings::value(const Keys::TextKey& key, const QString& defaultValue) const
{
    const auto found = lookup(key.name);
    return found.found ? found.value : defaultValue;
}

FileResult Settings::setValue(const Keys::IntKey& key, int value) const
{
    return write(key.name, QString::number(value));
}

FileResult Settings::setValue(const Keys::BoolKey& key, bool value) const
{
    return write(key.name, value ? QStringLiteral("1") : QStringLiteral("0"));
}

FileResult Settings::setValue(const Keys::TextKey& key, const QString& value) const
{
    return write(key.name, value);
}

Settings::Changes& Settings::Changes::set(const Keys::IntKey& key, int value)
{
    // Appending keeps the order of the calls; setting one key twice adds both pairs, and which one
    // takes effect is decided by IniFile.
    m_values.append({QString::fromLatin1(key.name), QString::number(value)});
    return *this;
}

Settings::Changes& Settings::Changes::set(const Keys::BoolKey& key, bool value)
{
    m_values.append({QString::fromLatin1(key.name), value ? QStringLiteral("1") : QStringLiteral("0")});
    return *this;
}

Settings::Changes& Settings::Changes::set(const Keys::TextKey& key, const QString& value)
{
    m_values.append({QString::fromLatin1(key.name), value});
    return *this;
}

FileResult Settings::setValues(const Changes& changes) const
{
    return m_file.write(sectionName(), changes.m_values);
}
