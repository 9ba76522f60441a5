/*
 * Reports each distinct write refusal only once, and shows collected failure texts in one error
 * box, or on standard error after beQuiet.
 */
#include "FailureReports.h"

#include "core/FileResult.h"
#include "platform/Dialogs.h"

FailureReports::FailureReports(Dialogs& dialogs, QWidget& window) : m_dialogs(dialogs), m_window(window) {}

bool FailureReports::firstRefusal(const FileResult& result)
{
    // The key joins path and reason, so the same file refused for a new reason is reported again.
    const QString refusal = result.path() + QLatin1Char('\n') + result.reason();
    if (m_refusalsTold.contains(refusal))
        return false;
    m_refusalsTold << refusal;
    return true;
}

void FailureReports::report(const QStringList& texts)
{
    if (texts.isEmpty())
        return;
    const QString all = texts.join(QStringLiteral("\r\n\r\n"));
    if (m_quiet)
        qWarning("%s", qUtf8Printable(all));
    else
        m_dialogs.error(&m_window, all);
}
