#pragma once

#include <QObject>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

// The program's icon in the system tray while the main window is hidden
// there, with its menu PopupMenu1: open (MenuItem1) and close (MenuItem13).
class TrayIcon final : public QObject
{
    Q_OBJECT
public:
    // `window` owns the menu, so that the language table reaches its items.
    explicit TrayIcon(QWidget* window);

    void show();
    void hide();
    bool isVisible() const;
    QSystemTrayIcon* icon() const { return m_icon; }

signals:
    // A click on the icon, or the open item.
    void openRequested();
    // The close item: the program ends.
    void closeRequested();

private:
    QSystemTrayIcon* m_icon;
    QMenu* m_menu;
};
