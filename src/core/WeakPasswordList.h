#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// The list of known weak passwords, Pass.bd in the program folder. Its
// characters, line breaks included, are stored shifted down by Offset.
namespace WeakPasswordList {

inline constexpr char16_t Offset = 5;
inline constexpr char FileName[] = "Pass.bd";

// Shifts every UTF-16 code unit up by `offset` (modulo 65536).
QString Decrypt_baza_pass(const QString& text, char16_t offset);

// The stored form of a list: what Decrypt_baza_pass turns back into its lines.
QString encode(const QStringList& passwords);

// Reads the list file afresh. Returns the error text when it cannot be read.
struct [[nodiscard]] Loaded
{
    QStringList passwords;
    QString error;
};
Loaded load(const QString& path);

// True when `password` is on the list, compared without regard to case.
bool contains(const QStringList& passwords, const QString& password);

// The answer to "is this password weak?": weak or not, or the list could not
// be read (then `error` names the file and the system's reason, and a save
// must stop before anything is written).
class [[nodiscard]] Verdict final
{
public:
    static Verdict weak() { return Verdict(true, {}); }
    static Verdict notWeak() { return Verdict(false, {}); }
    static Verdict failure(QString error)
    {
        return Verdict(false, error.isEmpty() ? QStringLiteral("?") : std::move(error));
    }

    bool failed() const { return !m_error.isEmpty(); }
    bool isWeak() const { return m_weak; }
    const QString& error() const { return m_error; }

private:
    Verdict(bool weak, QString error) : m_weak(weak), m_error(std::move(error)) {}
    bool m_weak;
    QString m_error;
};

// The list file of the program folder.
QString pathIn(const QString& programFolder);

// Reads the list at `path` afresh and looks `password` up in it.
Verdict check(const QString& path, const QString& password);

} // namespace WeakPasswordList
