#pragma once

#include <QByteArray>
#include <QString>

struct ExportTable;

// One file format of the password book as the save dialog offers it.
struct ExportFormat
{
    const char* extension; // without the dot
    const char* filter;    // as Qt's file dialogs take it
    QByteArray (*write)(const ExportTable& table);
    qsizetype maxRows; // the rows the format can hold; 0 for no limit

    static const ExportFormat& xls();
    static const ExportFormat& html();
    static const ExportFormat& unicodeText();
    static const ExportFormat& rtf();

    // The path with the format's extension added when the typed name has none.
    QString withExtension(const QString& path) const;
};
