/*
 * Holds the four export formats as function-local constants, each pairing its extension, dialog
 * filter, writer and row limit; only xls has a limit.
 */
#include "ExportFormat.h"

#include "ExportWriters.h"

#include <QFileInfo>

const ExportFormat& ExportFormat::xls()
{
    static const ExportFormat format{"xls", "Format Excel (*.xls)", &ExportWriters::xls, ExportWriters::XlsMaxRows};
    return format;
}

const ExportFormat& ExportFormat::html()
{
    static const ExportFormat format{"html", "Format HTML (*.html)", &ExportWriters::html, 0};
    return format;
}

const ExportFormat& ExportFormat::unicodeText()
{
    static const ExportFormat format{"txt", "Format Unicode (*.txt)", &ExportWriters::unicodeText, 0};
    return format;
}

const ExportFormat& ExportFormat::rtf()
{
    static const ExportFormat format{"rtf", "Format RTF (*.rtf)", &ExportWriters::rtf, 0};
    return format;
}

QString ExportFormat::withExtension(const QString& path) const
{
    // Any suffix counts as an extension: "book" and "book." both become "book.xls", while
    // "my.book" stays as typed.
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    // "name." has an empty suffix too: it gets the extension without a second dot.
    const QString dot = path.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral(".");
    return path + dot + QLatin1String(extension);
}
