/*
 * Streams a KeePass 2 XML document into an ImportedBook, walking from KeePassFile to Root, then
 * through Groups (recursively) to Entries and their String pairs. A single depth counter rises on
 * every start tag and falls on every end tag. Each loop passes its own element's depth to
 * nextStartWithin, so that loop stops when its element closes. The first fault is kept in m_why,
 * which halts every loop. run then turns either that fault or the parser's own error into a
 * failure that carries a line number.
 */
#include "KeePassXmlReader.h"

#include <QBuffer>
#include <QXmlStreamReader>

#include <limits>

namespace {

class Reader final
{
public:
    // Only a reference to the limits is kept, so they must outlive the reader; read below uses it
    // as a temporary.
    Reader(QIODevice& device, const ImportLimits& limits) : m_xml(&device), m_limits(limits) {}

    ImportRead run()
    {
        // The first start element must be KeePassFile. Another root, or none at all, goes to
        // failure(), which gives UnknownFormat when the parser saw no error.
        if (!nextStart() || m_xml.name() != u"KeePassFile")
            return failure();
        // Depth 1 is KeePassFile. Its end tag brings the depth to 0, which ends this loop. Root
        // sits at depth 2, so the inner loop stops at Root's end tag.
        while (nextStartWithin(1)) {
            if (m_xml.name() != u"Root") {
                skip();
                continue;
            }
            while (nextStartWithin(2)) {
                if (m_xml.name() == u"Group")
                    group({});
                else
                    skip();
            }
        }
        finishDocument();
        // A fault of the reader's own comes first; only without one is the parser's error looked
        // at.
        if (m_why == ImportFailure::None && m_xml.hasError())
            return failure();
        if (m_why != ImportFailure::None)
            return ImportRead::failed(m_why, m_xml.lineNumber());
        // A group whose path comes out empty is dropped from the list. This happens to a nameless
        // top-level group, or to a nameless group directly under it.
        m_read.book.groups.removeAll(QString());
        return std::move(m_read);
    }

private:
    // Only comments and white space may follow the root element: the rest is
    // read to its end, so that a type declaration or a second document after
    // it refuses the file instead of being passed over.
    void finishDocument()
    {
        // finishDocument runs even after an error of the parser's own; readNext then ends at once
        // because atEnd is true.
        while (m_why == ImportFailure::None && !m_xml.atEnd()) {
            const QXmlStreamReader::TokenType token = m_xml.readNext();
            if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
                m_why = ImportFailure::Hostile;
        }
    }

    // The next start element anywhere below; false at the end or at a fault.
    bool nextStart() { return nextStartWithin(std::numeric_limits<int>::min()); }

    // The next child element of the element at `depth`; false when it ends.
    bool nextStartWithin(int depth)
    {
        // Reading stops at the end of input, at a parser error, or once a fault is set.
        while (!m_xml.atEnd() && m_why == ImportFailure::None) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference: m_why = ImportFailure::Hostile; return false;
            case QXmlStreamReader::StartElement:
                // Every element counts toward the limit, including those only being skipped.
                if (++m_depth > m_limits.elementDepth) {
                    m_why = ImportFailure::TooDeep;
                    return false;
                }
                return true;
            case QXmlStreamReader::EndElement:
                // The element at `depth` ends when its end tag brings the depth below it. Its
                // children's end tags only bring the depth back to `depth`.
                if (--m_depth < depth)
                    return false;
                break;
            default: break;
            }
        }
        return false;
    }

    // Steps over the current element and all it holds.
    void skip()
    {
        // Every start below the current element is returned and passed over, until the element's
        // own end tag makes nextStartWithin return false.
        const int depth = m_depth;
        while (nextStartWithin(depth)) {
        }
    }

    // The text of the current element, which holds text only.
    QString text()
    {
        QString value;
        // Only the element's own character data is gathered; skip consumes any child element along
        // with its text.
        while (!m_xml.atEnd() && m_why == ImportFailure::None) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference: m_why = ImportFailure::Hostile; return {};
            case QXmlStreamReader::Characters:
                value += m_xml.text();
                // The sum is checked after each piece of text. Once over the limit, the loop stops
                // and the partial value is returned, but the set fault fails the read.
                if (value.size() > m_limits.valueChars)
                    m_why = ImportFailure::ValueTooLong;
                break;
            case QXmlStreamReader::StartElement:
                // This start came from readNext directly and not through nextStartWithin, so it is
                // counted here; that keeps skip's depth right.
                ++m_depth;
                skip();
                break;
            case QXmlStreamReader::EndElement: --m_depth; return value;
            default: break;
            }
        }
        return value;
    }

    void group(const QStringList& parentPath)
    {
        const int depth = m_depth;
        // parentPath holds every ancestor, root included. With groupDepth 64, a group under 64
        // ancestors is refused.
        if (parentPath.size() >= m_limits.groupDepth) {
            m_why = ImportFailure::TooDeep;
            return;
        }
        QStringList path = parentPath;
        // This group's own name is left empty until its Name child is read, so an entry read
        // before the Name gets the path with an empty last part.
        path.append(QString());
        while (nextStartWithin(depth)) {
            const QStringView name = m_xml.name();
            if (name == u"Name") {
                path.last() = text();
                // The group is listed when its Name is read; a group with no Name is never listed
                // itself.
                m_read.book.groups.append(pathName(path));
            } else if (name == u"Entry") {
                entry(pathName(path));
            } else if (name == u"Group") {
                group(path);
            } else {
                skip();
            }
        }
    }

    // The root's own name stands for its entries; below it, the path from under the root.
    static QString pathName(const QStringList& path)
    {
        // ["Root"] gives "Root"; ["Root", "Mail", "Work"] gives "Mail/Work"; an empty list gives
        // an empty string.
        return path.size() <= 1 ? path.value(0) : path.sliced(1).join(u'/');
    }

    void entry(const QString& groupPath)
    {
        // The limit is checked before any of the entry is read.
        if (m_read.book.entries.size() >= m_limits.entries) {
            m_why = ImportFailure::TooManyEntries;
            return;
        }
        const int depth = m_depth;
        ImportedEntry entry;
        entry.group = groupPath;
        while (nextStartWithin(depth)) {
            const QStringView name = m_xml.name();
            if (name == u"String") {
                field(entry);
            } else if (name == u"Binary") {
                ++m_read.book.attachments;
                skip();
            } else if (name == u"History") {
                // Each child of History counts as one item, whatever it holds.
                const int historyDepth = m_depth;
                while (nextStartWithin(historyDepth)) {
                    ++m_read.book.historyItems;
                    skip();
                }
            } else if (name == u"IconID") {
                // Any IconID other than "0" counts, an empty one included.
                if (text().trimmed() != u"0")
                    ++m_read.book.icons;
            } else if (name == u"CustomIconUUID") {
                if (!text().trimmed().isEmpty())
                    ++m_read.book.icons;
            } else {
                skip();
            }
        }
        // An entry that met a fault while it was read is dropped.
        if (m_why == ImportFailure::None)
            m_read.book.entries.append(std::move(entry));
    }

    void field(ImportedEntry& entry)
    {
        const int depth = m_depth;
        QString key;
        QString value;
        while (nextStartWithin(depth)) {
            if (m_xml.name() == u"Key") {
                // Key and Value are matched only after the loop, so their order inside String does
                // not matter.
                key = text();
            } else if (m_xml.name() == u"Value") {
                // A value still under KeePass's inner stream cipher can only be
                // read with the database's key: the export was no plain one.
                if (m_xml.attributes().value(QLatin1StringView("Protected")).compare(u"True", Qt::CaseInsensitive) ==
                    0) {
                    // The early return leaves the pair unstored, and m_why stops every enclosing
                    // loop.
                    m_why = ImportFailure::Encrypted;
                    return;
                }
                value = text();
            } else {
                skip();
            }
        }
        // Keys are matched case-sensitively, and for a repeated key the last value wins. Each URL
        // adds one address, even an empty one, while other keys with empty values are dropped.
        if (key == u"Title")
            entry.title = value;
        else if (key == u"UserName")
            entry.username = value;
        else if (key == u"Password")
            entry.password = value;
        else if (key == u"URL")
            entry.urls.append(value);
        else if (key == u"Notes")
            entry.notes = value;
        else if (!value.isEmpty())
            entry.fields.append({key, value});
    }

    // Turns the state into a failure: a fault of the reader's own first, then the parser's error.
    // A document that parsed without error but was not KeePass gives UnknownFormat with no line.
    ImportRead failure()
    {
        if (m_why != ImportFailure::None)
            return ImportRead::failed(m_why, m_xml.lineNumber());
        switch (m_xml.error()) {
        case QXmlStreamReader::PrematureEndOfDocumentError:
            return ImportRead::failed(ImportFailure::Truncated, m_xml.lineNumber());
        case QXmlStreamReader::NoError: return ImportRead::failed(ImportFailure::UnknownFormat);
        default: return ImportRead::failed(ImportFailure::Damaged, m_xml.lineNumber());
        }
    }

    QXmlStreamReader m_xml;
    const ImportLimits& m_limits;
    ImportRead m_read;
    ImportFailure m_why = ImportFailure::None;
    int m_depth = 0;
};

} // namespace

namespace KeePassXmlReader {

bool recognises(QByteArrayView start)
{
    // The marker may stand anywhere in the sample, so an XML declaration or comment before the
    // root still matches.
    return start.contains("<KeePassFile");
}

ImportRead read(QIODevice& device, const ImportLimits& limits)
{
    return Reader(device, limits).run();
}

ImportRead read(const QByteArray& bytes, const ImportLimits& limits)
{
    // The bytes are read through a buffer so that both overloads use the same streaming reader.
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return ImportRead::failed(ImportFailure::Unreadable);
    return read(buffer, limits);
}

} // namespace KeePassXmlReader
