#pragma once

#include <QObject>

class QLabel;
class QProgressBar;
class QStatusBar;
class WebProgress;

// The window's status bar: the hint of the control under the mouse or the
// focus, told to screen readers as it changes, and the progress bar that
// runs while an address opens or a slow step works.
class StatusLine final : public QObject
{
    Q_OBJECT
public:
    explicit StatusLine(QStatusBar& bar);

    void show(const QString& text);
    void startWebProgress();
    QProgressBar* progressBar() const { return m_progressBar; }

private:
    QLabel* m_text;
    QProgressBar* m_progressBar;
    WebProgress* m_webProgress;
};
