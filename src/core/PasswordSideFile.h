#pragma once

#include "KeyDerivation.h"
#include "core/FileResult.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The small file beside the database that says a program password guards it:
// the salt and the Argon2id parameters its key was derived with, and the hint
// the lock panel shows. A locked start cannot read them from the locked
// database. No file: no program password. It holds nothing secret.
//
// Format, version 1: UTF-8 text, one "name value" pair per line, LF endings:
//   KELMORA-PROGRAM-PASSWORD 1
//   kdf argon2id13
//   ops <passes>
//   mem <bytes>
//   salt <32 hex digits>
//   hint <base64 of the hint's UTF-8 form; empty for none>
// The first line names the format and its version; the other lines may come in
// any order and each must be there once. A newer version is refused, never guessed.
struct PasswordSideFile
{
    static constexpr int Version = 1;
    static constexpr const char* FileName = "Kelmora.kdf";

    QByteArray salt;
    KdfParams params;
    QString hint;

    QByteArray serialize() const;
    // nullopt for anything that is not a whole version-1 file with sane values.
    static std::optional<PasswordSideFile> parse(const QByteArray& bytes);

    // Reading the file: nullopt with `reason` set when it is missing, unreadable or damaged.
    static std::optional<PasswordSideFile> read(const QString& path, QString* reason = nullptr);
    // Replaces the file whole, readable by its owner only.
    FileResult write(const QString& path) const;
};
