/*
 * Reads a comma-separated export whose first row names its columns, and turns each later row into
 * an ImportedEntry. recognise() picks the layout from that title row, and columnsOf() finds where
 * each value stands in it. read() then copies the cells of every row into an entry, with extra
 * steps for some layouts: Bitwarden's several URIs and custom fields, KeePassXC's group paths and
 * icons, and Firefox's named columns. The groups are gathered in the order they first appear. The
 * read fails when there is no row, when the layout is unknown, when there are too many entries,
 * when the reader stops at a fault, or when only the title row is present.
 */
#include "CsvLayouts.h"

#include "CsvReader.h"

#include <array>

namespace {

using CsvLayouts::Layout;

// Where each of the entry's values stands in a row; -1 when the layout has no such column.
struct Columns
{
    int group = -1;
    int title = -1;
    int username = -1;
    int password = -1;
    int url = -1;
    int notes = -1;
    int totp = -1;
    int icon = -1;
    int fields = -1;
    // Columns kept as named fields when they hold something (Firefox's realm).
    QList<int> named = {};
};

// Titles are compared after trimming and without regard to letter case, so " url " matches "URL".
// The first matching column wins, and -1 means the title is absent.
int columnOf(const QStringList& titles, QLatin1StringView title)
{
    for (int i = 0; i < titles.size(); ++i) {
        if (titles[i].trimmed().compare(title, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Each field a layout does not name stays at -1, so cell() gives an empty string for it. For
// example, Firefox has no title or notes column.
Columns columnsOf(Layout layout, const QStringList& titles)
{
    const auto at = [&titles](const char* title) { return columnOf(titles, QLatin1StringView(title)); };
    Columns columns;
    switch (layout) {
    case Layout::KeePassXC:
        columns = {.group = at("Group"),
                   .title = at("Title"),
                   .username = at("Username"),
                   .password = at("Password"),
                   .url = at("URL"),
                   .notes = at("Notes"),
                   .totp = at("TOTP"),
                   .icon = at("Icon")};
        break;
    case Layout::Bitwarden:
        columns = {.group = at("folder"),
                   .title = at("name"),
                   .username = at("login_username"),
                   .password = at("login_password"),
                   .url = at("login_uri"),
                   .notes = at("notes"),
                   .totp = at("login_totp"),
                   .fields = at("fields")};
        break;
    case Layout::Chrome:
        columns = {.title = at("name"),
                   .username = at("username"),
                   .password = at("password"),
                   .url = at("url"),
                   .notes = at("note")};
        break;
    case Layout::Firefox:
        columns = {.username = at("username"), .password = at("password"), .url = at("url")};
        // Only the realm titles present in the file are kept. For the titles
        // "url,username,password,httpRealm", named becomes [3].
        for (const char* title : {"httpRealm", "formActionOrigin"}) {
            if (at(title) >= 0)
                columns.named.append(at(title));
        }
        break;
    case Layout::None: break;
    }
    return columns;
}

// The root's own name stands for its entries; below it, the path from under the root.
QString keePassXcGroup(const QString& path)
{
    // Only the first segment is dropped. "Root/Email/Work" becomes "Email/Work", while "Root" has
    // no slash and stays "Root".
    const qsizetype slash = path.indexOf(u'/');
    return slash < 0 ? path : path.sliced(slash + 1);
}

// Bitwarden writes several URIs of a login into one cell, separated by commas.
QStringList bitwardenUris(const QString& cell)
{
    QStringList uris;
    // Empty and blank parts are dropped and the rest are trimmed, so "a.com, ,b.com " gives
    // ["a.com", "b.com"].
    for (const QString& part : cell.split(u',', Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            uris.append(part.trimmed());
    }
    return uris;
}

// Bitwarden's custom fields: one "name: value" a line.
void addBitwardenFields(ImportedEntry& entry, const QString& cell)
{
    // The text is split only at the first ": ", so "a: b: c" gives the name "a" and the value "b:
    // c". A line without ": " becomes a field with an empty name. Stray CRs from CR LF breaks are
    // removed.
    for (const QString& line : cell.split(u'\n', Qt::SkipEmptyParts)) {
        const QString trimmed = QString(line).remove(u'\r');
        const qsizetype colon = trimmed.indexOf(QLatin1String(": "));
        if (colon < 0)
            entry.fields.append({QString(), trimmed});
        else
            entry.fields.append({trimmed.left(colon), trimmed.sliced(colon + 2)});
    }
}

} // namespace

namespace CsvLayouts {

// The order of the checks matters. Chrome's titles include all of Firefox's required ones, so
// Chrome must be tried first, or a Chrome file would be taken as Firefox.
Layout recognise(const QStringList& titles)
{
    const auto has = [&titles](const char* title) { return columnOf(titles, QLatin1StringView(title)) >= 0; };
    if (has("Group") && has("Title") && has("Username") && has("Password"))
        return Layout::KeePassXC;
    if (has("login_password") && has("name"))
        return Layout::Bitwarden;
    if (has("name") && has("url") && has("username") && has("password"))
        return Layout::Chrome;
    if (has("url") && has("username") && has("password"))
        return Layout::Firefox;
    return Layout::None;
}

ImportRead read(QStringView text, const ImportLimits& limits)
{
    CsvReader csv(text, limits);
    QStringList row;
    // With no first row, the reader's own fault is reported with its line. A text with only blank
    // lines counts as Empty.
    if (!csv.next(row))
        return ImportRead::failed(csv.failure() == ImportFailure::None ? ImportFailure::Empty : csv.failure(),
                                  csv.line());
    const Layout layout = recognise(row);
    if (layout == Layout::None)
        return ImportRead::failed(ImportFailure::UnknownFormat);
    // A copy is needed because csv.next() overwrites row. The named fields take their names from
    // these titles.
    const QStringList titles = row;
    const Columns columns = columnsOf(layout, titles);
    // The lambda captures row by reference, so it always reads the current row. row.value() gives
    // an empty string for a column past the end of a short row.
    const auto cell = [&row](int column) { return column >= 0 ? row.value(column) : QString(); };

    ImportRead read;
    QStringList seenGroups;
    while (csv.next(row)) {
        // The limit is checked before the append, so at most limits.entries entries are kept, and
        // the row after that fails the read.
        if (read.book.entries.size() >= limits.entries)
            return ImportRead::failed(ImportFailure::TooManyEntries, csv.line());
        ImportedEntry entry;
        entry.group = cell(columns.group);
        if (layout == Layout::KeePassXC)
            entry.group = keePassXcGroup(entry.group);
        entry.title = cell(columns.title);
        entry.username = cell(columns.username);
        entry.password = cell(columns.password);
        entry.notes = cell(columns.notes);
        const QString url = cell(columns.url);
        if (layout == Layout::Bitwarden)
            entry.urls = bitwardenUris(url);
        else if (!url.isEmpty())
            entry.urls.append(url);
        const QString totp = cell(columns.totp);
        if (!totp.isEmpty())
            entry.fields.append({QStringLiteral("TOTP"), totp});
        if (columns.fields >= 0)
            addBitwardenFields(entry, cell(columns.fields));
        for (int column : columns.named) {
            if (!cell(column).isEmpty())
                entry.fields.append({titles[column], cell(column)});
        }
        // Only KeePassXC has an icon column. A value of "0" or an empty cell is not counted.
        const QString icon = cell(columns.icon).trimmed();
        if (!icon.isEmpty() && icon != u"0")
            ++read.book.icons;
        // This step only skips repeats of the previous group, which is cheap because rows of one
        // group usually come together. removeDuplicates() later removes the remaining repeats and
        // keeps the order of first appearance.
        if (!entry.group.isEmpty() && (seenGroups.isEmpty() || seenGroups.last() != entry.group))
            seenGroups.append(entry.group);
        read.book.entries.append(std::move(entry));
    }
    // A fault found after some rows throws away every entry read so far.
    if (csv.failure() != ImportFailure::None)
        return ImportRead::failed(csv.failure(), csv.line());
    if (read.book.entries.isEmpty())
        return ImportRead::failed(ImportFailure::Empty);
    seenGroups.removeDuplicates();
    read.book.groups = seenGroups;
    return read;
}

} // namespace CsvLayouts
