#pragma once

#include "ImportedBook.h"

#include <QStringList>
#include <QStringView>

// Rows of comma-separated values as RFC 4180 has them: a quoted value may hold
// commas, line breaks and doubled quotes; lines end in CR LF, LF or CR; blank
// lines are skipped. Browsers write a quote inside an unquoted value as it
// is, and so it is read. One pass over the text, each character looked at
// once; a row is never longer than the limits allow.
class CsvReader final
{
public:
    CsvReader(QStringView text, const ImportLimits& limits) : m_text(text), m_limits(limits) {}

    // The next row into `row`; false at the end of the text or at a fault
    // (then failure() says which, and line() where).
    [[nodiscard]] bool next(QStringList& row);

    ImportFailure failure() const { return m_failure; }
    // The line the reader is on, counted from 1.
    qint64 line() const { return m_line; }

private:
    bool fail(ImportFailure why);
    void skipLineEnd();

    QStringView m_text;
    const ImportLimits& m_limits;
    qsizetype m_at = 0;
    qint64 m_line = 1;
    ImportFailure m_failure = ImportFailure::None;
};
