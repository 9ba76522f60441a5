#pragma once

#include <QObject>

class QColor;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QToolButton;
class QWidget;

// The captionless window's own title: the main menu's floating button over
// the title panel, the restore, maximise and close buttons, and dragging the
// window by its panels.
class TitleBar final : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QFrame* frame;       // the window's whole inner panel
        QFrame* title;       // the title panel
        QLabel* caption;     // the program's name on it
        QFrame* buttonStrip; // the window's buttons
        QToolButton* restore;
        QToolButton* maximise;
        QToolButton* close;
    };

    TitleBar(QMainWindow& window, const Parts& parts, QMenu& mainMenu);

    QToolButton& menuButton() const { return *m_menuButton; }
    // Locked, the window can be neither resized nor closed by its buttons.
    void setWindowButtonsShown(bool shown);
    void setTitleColour(const QColor& colour);
    // A panel over the whole window (the lock screen) stays above the menu's button.
    void keepBelow(QWidget* panel) { m_keepAbove = panel; }
    // Beside the caption, as high as the title panel.
    void placeMenuButton();

signals:
    void closeClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMainWindow& m_window;
    const Parts m_parts;
    QToolButton* m_menuButton;
    QWidget* m_keepAbove = nullptr;
};
