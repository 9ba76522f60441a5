#pragma once

#include <QString>
#include <QStringList>

// The list of known weak passwords, Pass.bd in the program folder. Its
// characters, line breaks included, are stored shifted down by Offset.
namespace WeakPasswordList {

inline constexpr char16_t Offset = 5;

// Shifts every UTF-16 code unit up by `offset` (modulo 65536).
QString Decrypt_baza_pass(const QString& text, char16_t offset);

// The stored form of a list: what Decrypt_baza_pass turns back into its lines.
QString encode(const QStringList& passwords);

// Reads the list file afresh. Returns the error text when it cannot be read.
struct Loaded
{
    QStringList passwords;
    QString error;
};
Loaded load(const QString& path);

// True when `password` is on the list, compared without regard to case.
bool contains(const QStringList& passwords, const QString& password);

} // namespace WeakPasswordList
