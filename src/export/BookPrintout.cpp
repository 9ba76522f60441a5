#include "BookPrintout.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

BookPrintout::BookPrintout(ExportTable table) : m_table(std::move(table)) {}

BookPrintout::~BookPrintout() = default;

void BookPrintout::setUp(QPrinter& printer) const
{
    printer.setPageMargins(QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> BookPrintout::document() const
{
    auto document = std::make_unique<QTextDocument>();
    QFont font = document->defaultFont();
    font.setPointSizeF(FontPointSize);
    document->setDefaultFont(font);
    document->setDocumentMargin(0);

    QTextCursor cursor(document.get());
    QTextTableFormat format;
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    // Lengths in pixels of 1/96 inch; the layout scales them to the printer.
    format.setBorder(1);
    format.setBorderBrush(Qt::black);
    format.setBorderCollapse(true);
    format.setCellPadding(4);
    format.setCellSpacing(0);
    format.setHeaderRowCount(1); // repeated at the top of every page
    QTextTable* table = cursor.insertTable(int(m_table.rows.size()) + 1, ExportTable::ColumnCount, format);

    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    for (int column = 0; column < ExportTable::ColumnCount; ++column)
        table->cellAt(0, column).firstCursorPosition().insertText(ExportTable::titles()[size_t(column)], title);
    for (int row = 0; row < m_table.rows.size(); ++row) {
        for (int column = 0; column < ExportTable::ColumnCount; ++column) {
            if (const ExportTable::Cell& cell = m_table.rows[row][size_t(column)])
                table->cellAt(row + 1, column).firstCursorPosition().insertText(*cell);
        }
    }
    return document;
}

void BookPrintout::paint(QPrinter& printer) const
{
    const std::unique_ptr<QTextDocument> document = this->document();
    // Laid out in the printer's own pixels, each page as wide as the printable
    // area: the table wraps within it and never runs off the page's side.
    document->documentLayout()->setPaintDevice(&printer);
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    document->setPageSize(page.size());

    QPainter painter(&printer);
    if (!painter.isActive())
        return; // the printer refused to start (an unwritable PDF file); it says so itself
    const int pages = document->pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            printer.newPage();
        const QRectF shown(0, index * page.height(), page.width(), page.height());
        painter.save();
        painter.translate(0, -shown.top());
        document->drawContents(&painter, shown);
        painter.restore();
    }
}
