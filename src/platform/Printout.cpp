#include "Printout.h"

#include "core/PrivateFiles.h"

#include <QFile>
#include <QPrinter>

void printPrivately(const Printout& printout, QPrinter& printer)
{
    const QString file = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    if (!file.isEmpty()) {
        // Created empty and private first: the PDF writer truncates it and keeps its mode.
        QFile pdf(file);
        if (pdf.open(QIODevice::WriteOnly))
            pdf.close();
        QFile::setPermissions(file, PrivateFiles::FileMode);
    }
    printout.paint(printer);
    if (!file.isEmpty())
        QFile::setPermissions(file, PrivateFiles::FileMode);
}
