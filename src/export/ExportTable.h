#pragma once

#include <QList>
#include <QString>

#include <array>
#include <optional>

// What every export and the printout hold: the three titles, then one row per
// entry of the list as it stands. A cell the database holds as NULL has no text.
struct ExportTable
{
    static constexpr int ColumnCount = 3;
    using Cell = std::optional<QString>;
    using Row = std::array<Cell, ColumnCount>;

    // The field names Akkaunt, Logined and Password: the columns have no captions of their own.
    static const std::array<QString, ColumnCount>& titles();

    QList<Row> rows;
};
