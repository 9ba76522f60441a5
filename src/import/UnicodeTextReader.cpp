#include "UnicodeTextReader.h"

#include "export/ControlPictures.h"
#include "export/ExportTable.h"

namespace {

QString restored(QStringView cell)
{
    QString text = cell.toString();
    // Only these three pictures are replaced; any other character stays as written.
    for (char16_t control : {u'\t', u'\r', u'\n'})
        text.replace(QChar(char16_t(ControlPictures::pictureOf(control))), QChar(control));
    return text;
}

QString titleLine()
{
    const auto& titles = ExportTable::titles();
    return titles[0] + u'\t' + titles[1] + u'\t' + titles[2];
}

} // namespace

namespace UnicodeTextReader {

bool recognises(QStringView start)
{
    return start.startsWith(titleLine());
}

ImportRead read(QStringView text, const ImportLimits& limits)
{
    const QString title = titleLine();
    if (!text.startsWith(title))
        return ImportRead::failed(ImportFailure::UnknownFormat);
    ImportRead read;
    qint64 line = 1;
    // Reading starts right after the title, and every row must begin with CR LF.
    qsizetype at = title.size();
    while (at < text.size()) {
        if (!text.sliced(at).startsWith(u"\r\n"))
            return ImportRead::failed(ImportFailure::Damaged, line);
        at += 2;
        ++line;
        const qsizetype end = text.indexOf(u"\r\n", at);
        // The last row may end without CR LF; its body then runs to the end of the text.
        const QStringView body = text.sliced(at, (end < 0 ? text.size() : end) - at);
        at += body.size();
        const QList<QStringView> cells = body.split(u'\t');
        // A row with one tab too many or too few is Damaged.
        if (cells.size() != ExportTable::ColumnCount)
            return ImportRead::failed(ImportFailure::Damaged, line);
        for (QStringView cell : cells) {
            if (cell.size() > limits.valueChars)
                return ImportRead::failed(ImportFailure::ValueTooLong, line);
        }
        if (read.book.entries.size() >= limits.entries)
            return ImportRead::failed(ImportFailure::TooManyEntries, line);
        ImportedEntry entry;
        entry.title = restored(cells[0]);
        entry.username = restored(cells[1]);
        entry.password = restored(cells[2]);
        read.book.entries.append(std::move(entry));
    }
    // A title with no rows gives Empty.
    if (read.book.entries.isEmpty())
        return ImportRead::failed(ImportFailure::Empty);
    return read;
}

} // namespace UnicodeTextReader
