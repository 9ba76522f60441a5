#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading the backup archives the program writes: the one book each holds,
// and the side file of a book under a program password in its comment.
namespace BackupArchive {

// The archives of `folder` (ending with a separator) under the names the
// backup gives, newest first by their time of writing.
QStringList newestFirst(const QString& folder);

// Writes the book the archive holds to `destination`, readable by its owner
// only, replacing any file of that name. Streams the member, so memory stays
// small whatever the book's size. Returns an empty text on success, else why
// not: the archive library's or the system's words, or that the archive holds
// no book.
[[nodiscard]] QString extractBook(const QString& archivePath, const QString& destination);

// The archive's comment; empty when it has none or cannot be read.
QByteArray comment(const QString& archivePath);

// The comment of the archive's book (what the backup wrote it with); empty
// when it has none, or the archive holds no book alone or cannot be read.
QByteArray bookComment(const QString& archivePath);

} // namespace BackupArchive
