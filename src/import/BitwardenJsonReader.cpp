/*
 * Reads a Bitwarden JSON export into an import book. recognises accepts text that begins, after
 * blanks, with an opening brace and names an items, encrypted or folders key. read parses the
 * whole file, refuses encrypted exports and files without an items array, and maps folders to
 * groups by id. Each item's login, card, identity and custom fields become one entry, while
 * password history and attachments are only counted. Any failure, such as too many items or one
 * value too long, returns the failure alone, with no partial book.
 */
#include "BitwardenJsonReader.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString textOf(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    // Numbers go through QString::number, so 12 gives "12" and 1.5 gives "1.5"; null, arrays and
    // objects give empty text.
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

// The filled-in values of a card or an identity, by key in alphabetical order.
void addObjectFields(ImportedEntry& entry, const QJsonObject& object)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString value = textOf(it.value());
        if (!value.isEmpty())
            entry.fields.append({it.key(), value});
    }
}

bool tooLong(const ImportedEntry& entry, qsizetype limit)
{
    // Length is counted in UTF-16 units, the QString size.
    const auto over = [limit](const QString& text) { return text.size() > limit; };
    if (over(entry.title) || over(entry.username) || over(entry.password) || over(entry.notes))
        return true;
    for (const QString& url : entry.urls) {
        if (over(url))
            return true;
    }
    for (const auto& [name, value] : entry.fields) {
        if (over(name) || over(value))
            return true;
    }
    return false;
}

} // namespace

namespace BitwardenJsonReader {

bool recognises(QStringView start)
{
    const QStringView trimmed = start.trimmed();
    return trimmed.startsWith(u'{') &&
           (trimmed.contains(u"\"items\"") || trimmed.contains(u"\"encrypted\"") || trimmed.contains(u"\"folders\""));
}

ImportRead read(const QByteArray& bytes, const ImportLimits& limits)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        // The reported line is the number of newlines before the error's byte offset, plus one.
        const qint64 line = bytes.left(error.offset).count('\n') + 1;
        // An illegal value at or past the last non-blank byte means the file stops early rather
        // than being damaged.
        const bool cut = error.error == QJsonParseError::UnterminatedObject ||
                         error.error == QJsonParseError::UnterminatedArray ||
                         error.error == QJsonParseError::UnterminatedString ||
                         (error.error == QJsonParseError::IllegalValue && error.offset >= bytes.trimmed().size());
        if (error.error == QJsonParseError::DeepNesting)
            return ImportRead::failed(ImportFailure::TooDeep, line);
        return ImportRead::failed(cut ? ImportFailure::Truncated : ImportFailure::Damaged, line);
    }
    // A root that is an array gives an empty object here, so it fails below as an unknown format.
    const QJsonObject root = document.object();
    if (root.value(u"encrypted").toBool() || root.contains(u"encKeyValidation_DO_NOT_EDIT"))
        return ImportRead::failed(ImportFailure::Encrypted);
    if (!root.value(u"items").isArray())
        return ImportRead::failed(ImportFailure::UnknownFormat);

    ImportRead read;
    QHash<QString, QString> folders;
    for (const QJsonValue& folder : root.value(u"folders").toArray()) {
        const QString name = folder.toObject().value(u"name").toString();
        // A folder with an empty name is still mapped, so its items get an empty group; only named
        // folders are listed as groups.
        folders.insert(folder.toObject().value(u"id").toString(), name);
        if (!name.isEmpty())
            read.book.groups.append(name);
    }
    const QJsonArray items = root.value(u"items").toArray();
    // The count is checked before any item is read.
    if (items.size() > limits.entries)
        return ImportRead::failed(ImportFailure::TooManyEntries);
    read.book.entries.reserve(items.size());
    for (const QJsonValue& value : items) {
        const QJsonObject item = value.toObject();
        ImportedEntry entry;
        // An item with no folder, or with an id not in the list, gets an empty group.
        entry.group = folders.value(item.value(u"folderId").toString());
        entry.title = item.value(u"name").toString();
        entry.notes = item.value(u"notes").toString();
        const QJsonObject login = item.value(u"login").toObject();
        entry.username = login.value(u"username").toString();
        entry.password = login.value(u"password").toString();
        for (const QJsonValue& uri : login.value(u"uris").toArray()) {
            const QString address = uri.toObject().value(u"uri").toString();
            if (!address.isEmpty())
                entry.urls.append(address);
        }
        const QString totp = login.value(u"totp").toString();
        if (!totp.isEmpty())
            entry.fields.append({QStringLiteral("TOTP"), totp});
        addObjectFields(entry, item.value(u"card").toObject());
        addObjectFields(entry, item.value(u"identity").toObject());
        for (const QJsonValue& field : item.value(u"fields").toArray()) {
            const QJsonObject object = field.toObject();
            const QString name = object.value(u"name").toString();
            const QString text = textOf(object.value(u"value"));
            // A custom field with a name but no value, or a value but no name, is kept.
            if (!name.isEmpty() || !text.isEmpty())
                entry.fields.append({name, text});
        }
        read.book.historyItems += item.value(u"passwordHistory").toArray().size();
        read.book.attachments += item.value(u"attachments").toArray().size();
        // One value over the limit fails the whole import, not just this entry.
        if (tooLong(entry, limits.valueChars))
            return ImportRead::failed(ImportFailure::ValueTooLong);
        read.book.entries.append(std::move(entry));
    }
    return read;
}

} // namespace BitwardenJsonReader
