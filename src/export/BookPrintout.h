#pragma once

#include "ExportTable.h"
#include "platform/Printout.h"

#include <memory>

class QTextDocument;

// The printed password book: one table with the title row and every row,
// its columns as wide as their content, the whole fitted to the page width,
// with no header or footer text.
class BookPrintout final : public Printout
{
public:
    static constexpr double MarginMm = 10.0;
    static constexpr double FontPointSize = 9.0;

    explicit BookPrintout(ExportTable table);
    ~BookPrintout() override;

    // Millimetre margins on every side.
    void setUp(QPrinter& printer) const override;
    void paint(QPrinter& printer) const override;

    // The table as a document; the printout lays it out on the page.
    std::unique_ptr<QTextDocument> document() const;

private:
    ExportTable m_table;
};
