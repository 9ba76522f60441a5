#pragma once

#include "ExportTable.h"
#include "platform/Printout.h"

#include <QFont>
#include <QList>
#include <QSizeF>

#include <array>

class QPaintDevice;
class QPainter;

// The printed password book: one table with the title row at the top of every
// page and every row below, its columns as wide as their content, the whole
// fitted to the page width (a cell too long for its column wraps), with no
// header or footer text. The rows are measured and painted one by one, so the
// time grows with the book, not faster.
class BookPrintout final : public Printout
{
public:
    static constexpr double MarginMm = 10.0;
    static constexpr double FontPointSize = 9.0;

    explicit BookPrintout(ExportTable table);

    // Millimetre margins on every side.
    void setUp(QPrinter& printer) const override;
    void paint(QPrinter& printer) const override;

    // Where everything goes on pages of `page` size on `device`, in its pixels.
    struct Layout
    {
        std::array<qreal, ExportTable::ColumnCount> columnWidths{};
        qreal titleHeight = 0;
        QList<qreal> rowHeights;
        QList<qsizetype> pageStarts; // the first row of each page
    };
    Layout layOut(const QPaintDevice& device, QSizeF page) const;

private:
    QFont font(const QPaintDevice& device, bool bold) const;
    void paintPage(QPainter& painter, const QPaintDevice& device, const Layout& layout, qsizetype page) const;

    ExportTable m_table;
};
