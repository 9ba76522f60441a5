/*
 * Lays out and prints the export table as one bordered grid across pages. layOut measures each
 * column's unwrapped content and bold title, and shrinks the widest columns to fit the page width.
 * It then measures each row's wrapped height and starts a page when the next row would overflow.
 * paint asks for that layout on the printer's own pixels and draws each page through paintPage,
 * repeating the title row at its top. Both steps scale lengths by the same device's logical DPI,
 * so layOut must get the device and page size that paintPage draws on.
 */
#include "BookPrintout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <numeric>

namespace {

// Lengths in pixels of 1/96 inch, scaled to the device.
constexpr qreal CellPadding = 4;
constexpr qreal BorderWidth = 1;

qreal scaleOf(const QPaintDevice& device)
{
    // Turns 1/96-inch lengths into device pixels: a 600 dpi printer gives 6.25, so the 4-pixel
    // padding becomes 25.
    return device.logicalDpiX() / 96.0;
}

// Breaks at word boundaries, and inside a word only where one does not fit.
QTextOption cellOption()
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

// The height of `text` wrapped to `width`.
qreal wrappedHeight(const QString& text, const QFont& font, const QFontMetricsF& metrics, qreal width)
{
    // Text whose unwrapped width fits and which holds no line separator takes exactly one line, so
    // only the rest goes through a full layout.
    if (metrics.horizontalAdvance(text) <= width && !text.contains(QChar::LineSeparator))
        return metrics.lineSpacing();
    QTextLayout layout(text, font);
    layout.setTextOption(cellOption());
    layout.beginLayout();
    qreal height = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        height += line.height();
    }
    layout.endLayout();
    // Empty text makes no lines, yet its cell still keeps one line's height.
    return std::max(height, metrics.lineSpacing());
}

// Short columns keep their width; the longest ones share what is left.
std::array<qreal, ExportTable::ColumnCount> fitted(std::array<qreal, ExportTable::ColumnCount> natural, qreal available)
{
    std::array<int, ExportTable::ColumnCount> order{};
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return natural[size_t(a)] < natural[size_t(b)]; });
    qreal left = available;
    // Narrowest first, each column gets its natural width or an equal share of what is left,
    // whichever is smaller. With 300 available and natural widths 50, 100 and 400: 50 keeps 50
    // (share 100), 100 keeps 100 (share 125), and 400 gets the 150 left.
    for (size_t i = 0; i < order.size(); ++i) {
        qreal& width = natural[size_t(order[i])];
        width = std::min(width, left / qreal(order.size() - i));
        left -= width;
    }
    return natural;
}

} // namespace

BookPrintout::BookPrintout(ExportTable table) : m_table(std::move(table)) {}

void BookPrintout::setUp(QPrinter& printer) const
{
    printer.setPageMargins(QMarginsF(MarginMm, MarginMm, MarginMm, MarginMm), QPageLayout::Millimeter);
}

QFont BookPrintout::font(const QPaintDevice& device, bool bold) const
{
    QFont font(QFont(), &device);
    font.setPointSizeF(FontPointSize);
    font.setBold(bold);
    return font;
}

BookPrintout::Layout BookPrintout::layOut(const QPaintDevice& device, QSizeF page) const
{
    const qreal scale = scaleOf(device);
    // A cell's overhead is padding on both sides plus one border width, half a border line at each
    // edge.
    const qreal padding = 2 * CellPadding * scale + BorderWidth * scale;
    const QFont plain = font(device, false);
    const QFont bold = font(device, true);
    const QFontMetricsF plainMetrics(plain, &device);
    const QFontMetricsF boldMetrics(bold, &device);

    Layout layout;
    std::array<qreal, ExportTable::ColumnCount> natural{};
    for (int column = 0; column < ExportTable::ColumnCount; ++column)
        natural[size_t(column)] = boldMetrics.horizontalAdvance(ExportTable::titles()[size_t(column)]);
    for (const ExportTable::Row& row : m_table.rows) {
        for (size_t column = 0; column < row.size(); ++column) {
            if (row[column])
                natural[column] = std::max(natural[column], plainMetrics.horizontalAdvance(*row[column]));
        }
    }
    for (qreal& width : natural)
        width += padding;
    // One border width is held back because the outer border lines stick out by half their width
    // on the left and the right of the grid.
    layout.columnWidths = fitted(natural, page.width() - BorderWidth * scale);

    const auto rowHeight = [&](const auto& textOf, const QFont& rowFont, const QFontMetricsF& metrics) {
        qreal height = 0;
        for (size_t column = 0; column < layout.columnWidths.size(); ++column)
            height = std::max(height,
                              wrappedHeight(textOf(column), rowFont, metrics, layout.columnWidths[column] - padding));
        return height + padding;
    };
    layout.titleHeight = rowHeight([](size_t column) { return ExportTable::titles()[column]; }, bold, boldMetrics);

    layout.rowHeights.reserve(m_table.rows.size());
    // Page 0 always starts at row 0, so a table with no rows still prints one page with its
    // titles.
    layout.pageStarts = {0};
    qreal used = layout.titleHeight;
    for (qsizetype index = 0; index < m_table.rows.size(); ++index) {
        const ExportTable::Row& row = m_table.rows[index];
        const qreal height =
            rowHeight([&](size_t column) { return row[column].value_or(QString()); }, plain, plainMetrics);
        // A row taller than a page has one of its own and is cut at its foot.
        if (used + height > page.height() && used > layout.titleHeight) {
            // The row that overflows opens the next page, and the page it leaves behind already
            // holds at least one row.
            layout.pageStarts << index;
            used = layout.titleHeight;
        }
        layout.rowHeights << height;
        used += height;
    }
    return layout;
}

void BookPrintout::paint(QPrinter& printer) const
{
    // Page size in device pixels, the unit layOut and paintPage use for every length.
    const QRectF page = printer.pageRect(QPrinter::DevicePixel);
    const Layout layout = layOut(printer, page.size());
    QPainter painter(&printer);
    if (!painter.isActive())
        return; // the printer refused to start (an unwritable PDF file); it says so itself
    for (qsizetype index = 0; index < layout.pageStarts.size(); ++index) {
        // The printer is already on its first page, so newPage is called only between pages.
        if (index > 0)
            printer.newPage();
        paintPage(painter, printer, layout, index);
    }
}

void BookPrintout::paintPage(QPainter& painter, const QPaintDevice& device, const Layout& layout, qsizetype page) const
{
    const qreal scale = scaleOf(device);
    // The cell rectangle is drawn centred on its border line, so the text is inset by the padding
    // plus half a border.
    const qreal padding = CellPadding * scale + BorderWidth * scale / 2;
    QPen border(Qt::black);
    border.setWidthF(BorderWidth * scale);
    const QTextOption option = cellOption();

    const auto paintRow = [&](qreal top, qreal height, const auto& textOf) {
        qreal left = BorderWidth * scale / 2;
        for (size_t column = 0; column < layout.columnWidths.size(); ++column) {
            const QRectF cell(left, top, layout.columnWidths[column], height);
            painter.setPen(border);
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            painter.drawText(cell.adjusted(padding, padding, -padding, -padding), textOf(column), option);
            left += layout.columnWidths[column];
        }
    };

    // Starting half a border in keeps the outer halves of the top and left border lines on the
    // page.
    qreal top = BorderWidth * scale / 2;
    painter.setFont(font(device, true));
    paintRow(top, layout.titleHeight, [](size_t column) { return ExportTable::titles()[column]; });
    top += layout.titleHeight;
    painter.setFont(font(device, false));
    // A page's rows run up to the next page's first row, or to the end of the table on the last
    // page.
    const qsizetype end =
        page + 1 < layout.pageStarts.size() ? layout.pageStarts[page + 1] : qsizetype(layout.rowHeights.size());
    for (qsizetype index = layout.pageStarts[page]; index < end; ++index) {
        const ExportTable::Row& row = m_table.rows[index];
        paintRow(top, layout.rowHeights[index], [&](size_t column) { return row[column].value_or(QString()); });
        top += layout.rowHeights[index];
    }
}
