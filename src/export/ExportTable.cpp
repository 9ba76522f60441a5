/*
 * Builds the three column titles once; every writer and the printout use them as the header row.
 */
#include "ExportTable.h"

const std::array<QString, ExportTable::ColumnCount>& ExportTable::titles()
{
    static const std::array<QString, ColumnCount> names = {QStringLiteral("Akkaunt"), QStringLiteral("Logined"),
                                                           QStringLiteral("Password")};
    return names;
}
