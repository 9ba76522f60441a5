#pragma once

#include <QObject>

class QAbstractItemView;
class QWidget;

// Time stamps for measuring the program from outside (bench/real-program.sh).
// Only when the environment variable KELMORA_PAINT_STAMPS is set, the program
// prints to its standard output, with the monotonic clock in seconds:
//   where <objectName> <x> <y> <width> <height>   screen rectangle of a control, once shown
//   input key|mouse <time>                        a key or button press reaching a window
//   painted <rows> <time>                         the entry list has painted its rows
// A "painted" line follows the list's paint once the window has been flushed.
// Nothing else of the program depends on the variable.
class PaintStamps final : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* Variable = "KELMORA_PAINT_STAMPS";

    // Watches `list` and the application's input when the variable is set;
    // `located` are the controls whose rectangles a driver needs.
    static void installIfAsked(QAbstractItemView* list, const QList<QWidget*>& located);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaintStamps(QAbstractItemView* list, const QList<QWidget*>& located);

    QAbstractItemView* m_list;
    QList<QWidget*> m_located;
    bool m_placesPrinted = false;
    bool m_stampPending = false;
};
