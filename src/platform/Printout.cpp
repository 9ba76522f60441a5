#include "Printout.h"

#include "core/PrivateFiles.h"

#include <QFile>
#include <QPrinter>

bool printPrivately(const Printout& printout, QPrinter& printer)
{
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (!file.isEmpty()) {
        // Created empty and private first: the PDF writer truncates it and keeps its mode.
        QFile pdf(file);
        const bool created = pdf.open(QIODevice::WriteOnly);
        pdf.close();
        if (!created || !QFile::setPermissions(file, PrivateFiles::FileMode)) {
            qWarning("Not printed into %s: the file cannot be made readable by its owner alone", qUtf8Printable(file));
            return false;
        }
    }
    printout.paint(printer);
    return true;
}
