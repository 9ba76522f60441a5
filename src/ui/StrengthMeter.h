#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

class PageHost;
class QLineEdit;
class QToolButton;

// The strength meter beside a password field: a strip of ten padlocks, the
// first ones gold as the password grows longer.
class StrengthMeter final
{
public:
    static constexpr int PadlockCount = 10;
    static constexpr QSize ImageSize{150, 17};
    // The box that explains the meter.
    static constexpr int ExplanationMessage = 236;

    // Meter image `level` (0 to 10: that many gold padlocks, the rest grey),
    // drawn for a screen of `devicePixelRatio`; ImageSize in logical pixels.
    static QPixmap image(int level, qreal devicePixelRatio);
    // The same image at 1× and 2×, for a button.
    static QIcon icon(int level);

    // Makes `meter` the meter of `password`: image 0 at once, a new image on
    // every change of the field (the program's own changes included), the
    // explaining box on a click. With `dropLeadingBlanks` the field also loses
    // its leading characters of code 32 or less on every change.
    static void attach(PageHost& host, QToolButton* meter, QLineEdit* password, bool dropLeadingBlanks);

    // The level `meter` shows; -1 when it is not a meter.
    static int shownLevel(const QToolButton* meter);
};
