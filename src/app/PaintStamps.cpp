/*
 * Prints timing lines to standard output, watching the entry list's viewport and every event of
 * the application when the variable is set. A press reaching a window prints an input line at
 * once. A paint of the viewport queues one zero-delay call, and a flag stops later paints from
 * queuing another until it has run. That call prints the located controls' rectangles on its first
 * run only, then the row count and the time.
 */
#include "PaintStamps.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <cstdio>
#include <ctime>

namespace {

double monotonicSeconds()
{
    // The monotonic clock does not jump when the wall clock is changed, so differences between
    // stamps stay meaningful.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void printLine(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    // Each line is flushed at once, so a reader on a pipe sees it without waiting for the buffer
    // to fill.
    std::fflush(stdout);
}

} // namespace

void PaintStamps::installIfAsked(QAbstractItemView* list, const QList<QWidget*>& located)
{
    // A null list, or a variable that is unset or empty, installs nothing.
    if (!list || qEnvironmentVariableIsEmpty(Variable))
        return;
    // The filter is a child of the list and is destroyed with it.
    auto* stamps = new PaintStamps(list, located);
    list->viewport()->installEventFilter(stamps);
    qApp->installEventFilter(stamps);
}

PaintStamps::PaintStamps(QAbstractItemView* list, const QList<QWidget*>& located)
    : QObject(list), m_list(list), m_located(located)
{
}

bool PaintStamps::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    // Every press reaches its window first, then the widget: the window's copy is counted once.
    if ((type == QEvent::KeyPress || type == QEvent::MouseButtonPress) && watched->isWindowType()) {
        printLine(QByteArrayLiteral("input ") + (type == QEvent::KeyPress ? "key " : "mouse ") +
                  QByteArray::number(monotonicSeconds(), 'f', 6));
        return false;
    }
    if (type != QEvent::Paint || watched != m_list->viewport() || m_stampPending)
        return false;
    // The paint is about to run; the queued call runs after it and after the window's flush.
    m_stampPending = true;
    QTimer::singleShot(0, this, [this] {
        m_stampPending = false;
        if (!m_placesPrinted) {
            m_placesPrinted = true;
            for (const QWidget* widget : std::as_const(m_located)) {
                const QRect area(widget->mapToGlobal(QPoint(0, 0)), widget->size());
                printLine(QStringLiteral("where %1 %2 %3 %4 %5")
                              .arg(widget->objectName())
                              .arg(area.x())
                              .arg(area.y())
                              .arg(area.width())
                              .arg(area.height())
                              .toUtf8());
            }
        }
        // A list without a model is printed with 0 rows.
        const int rows = m_list->model() ? m_list->model()->rowCount() : 0;
        printLine("painted " + QByteArray::number(rows) + ' ' + QByteArray::number(monotonicSeconds(), 'f', 6));
    });
    return false;
}
