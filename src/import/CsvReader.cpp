/*
 * Splits text into rows of values, one row for each call to next(). The position (m_at) and the
 * line counter (m_line) carry over from one call to the next. After fail() has recorded a reason,
 * every later call returns false at once. A quoted value is gathered in runs up to each quote,
 * while an unquoted value runs to the next comma or line end.
 */
#include "CsvReader.h"

namespace {

bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

} // namespace

// It returns false so that callers can write `return fail(...)`.
bool CsvReader::fail(ImportFailure why)
{
    m_failure = why;
    return false;
}

// The caller must make sure m_at is on a CR or LF. A CR LF pair is taken as one break and counts
// as one line.
void CsvReader::skipLineEnd()
{
    if (m_text[m_at] == u'\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == u'\n')
        ++m_at;
    ++m_at;
    ++m_line;
}

bool CsvReader::next(QStringList& row)
{
    row.clear();
    if (m_failure != ImportFailure::None)
        return false;
    while (m_at < m_text.size() && isLineEnd(m_text[m_at]))
        skipLineEnd();
    if (m_at >= m_text.size())
        return false;

    QString value;
    for (;;) {
        value.clear();
        if (m_at < m_text.size() && m_text[m_at] == u'"') {
            // This line is kept so that a Truncated value reports the line where its quote opened,
            // not the end of the text.
            const qint64 opened = m_line;
            ++m_at;
            for (;;) {
                if (m_at >= m_text.size()) {
                    m_line = opened;
                    return fail(ImportFailure::Truncated);
                }
                // The longest run without a quote is taken whole.
                const qsizetype quote = m_text.indexOf(u'"', m_at);
                const qsizetype end = quote < 0 ? m_text.size() : quote;
                const QStringView run = m_text.sliced(m_at, end - m_at);
                // A CR LF pair would be counted twice, so each pair is taken off once. For
                // "a\r\nb\rc\n" that is 2 + 2 − 1 = 3 breaks.
                m_line += run.count(u'\n') + run.count(u'\r') - run.count(u"\r\n");
                value += run;
                m_at = end;
                if (value.size() > m_limits.valueChars)
                    return fail(ImportFailure::ValueTooLong);
                // No closing quote means m_at is now at the end, so the next pass of the loop
                // reports Truncated.
                if (quote < 0)
                    continue;
                ++m_at;
                if (m_at < m_text.size() && m_text[m_at] == u'"') {
                    value += u'"';
                    ++m_at;
                    continue;
                }
                break;
            }
            // Only a comma, a line end or the end of the text may follow the closing quote, so
            // `"a"b` is Damaged.
            if (m_at < m_text.size() && m_text[m_at] != u',' && !isLineEnd(m_text[m_at]))
                return fail(ImportFailure::Damaged);
        } else {
            // A quote inside an unquoted value is kept as an ordinary character.
            const qsizetype start = m_at;
            while (m_at < m_text.size() && m_text[m_at] != u',' && !isLineEnd(m_text[m_at]))
                ++m_at;
            if (m_at - start > m_limits.valueChars)
                return fail(ImportFailure::ValueTooLong);
            value = m_text.sliced(start, m_at - start).toString();
        }
        row.append(value);
        if (row.size() > m_limits.csvColumns)
            return fail(ImportFailure::Damaged);
        // The last row of a text may end without a line break.
        if (m_at >= m_text.size())
            return true;
        if (isLineEnd(m_text[m_at])) {
            skipLineEnd();
            return true;
        }
        ++m_at; // the comma
        if (m_at >= m_text.size()) {
            // A comma that ends the text ends the row with an empty value.
            row.append(QString());
            // The row is accepted when it stays within the column limit. Otherwise fail() returns
            // false.
            return row.size() <= m_limits.csvColumns || fail(ImportFailure::Damaged);
        }
    }
}
