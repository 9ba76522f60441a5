/*
 * Counts the rows of three tables of a book, and turns the counts into a one-line comment and
 * back. toComment writes the fixed prefix and three name=number fields. fromComment accepts only
 * that exact shape, with each number checked by numberAfter, so any other comment gives no counts.
 */
#include "BookCounts.h"

#include "Database.h"

#include <QList>
#include <QString>

#include <algorithm>

namespace {

constexpr char Magic[] = "KELMORA-COUNTS 1";
// Far below what a 64-bit count holds, and no book comes near it.
constexpr qsizetype MaxDigits = 18;

qint64 countOf(const Database& db, const char* table)
{
    // Our own fixed table names only.
    Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table)));
    // A query that returns no row reads as 0.
    return count.next() ? count.integerAt(0) : 0;
}

std::optional<qint64> numberAfter(const QByteArray& field, const QByteArray& name)
{
    if (!field.startsWith(QByteArray(name + '=')))
        return std::nullopt;
    const QByteArray digits = field.mid(name.size() + 1);
    // Refuses an empty number, more than 18 digits, a leading zero other than "0" alone, or any
    // non-digit, so a sign fails too: "007" and "-1" fail, while "0" and "42" pass.
    if (digits.isEmpty() || digits.size() > MaxDigits || (digits.size() > 1 && digits.startsWith('0')) ||
        std::any_of(digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; }))
        return std::nullopt;
    return digits.toLongLong();
}

} // namespace

BookCounts BookCounts::of(const Database& db)
{
    return {countOf(db, "Gruppa"), countOf(db, "Pass"), countOf(db, "Book")};
}

QByteArray BookCounts::toComment() const
{
    return QByteArray(Magic) + " groups=" + QByteArray::number(groups) + " entries=" + QByteArray::number(entries) +
           " contacts=" + QByteArray::number(contacts);
}

std::optional<BookCounts> BookCounts::fromComment(const QByteArray& comment)
{
    const QByteArray magic(Magic);
    if (!comment.startsWith(QByteArray(magic + ' ')))
        return std::nullopt;
    const QList<QByteArray> fields = comment.mid(magic.size() + 1).split(' ');
    // Exactly three fields, in fixed order; a doubled space yields an empty field and a fourth
    // entry, so the comment fails.
    if (fields.size() != 3)
        return std::nullopt;
    const std::optional<qint64> groups = numberAfter(fields[0], "groups");
    const std::optional<qint64> entries = numberAfter(fields[1], "entries");
    const std::optional<qint64> contacts = numberAfter(fields[2], "contacts");
    if (!groups || !entries || !contacts)
        return std::nullopt;
    return BookCounts{*groups, *entries, *contacts};
}
