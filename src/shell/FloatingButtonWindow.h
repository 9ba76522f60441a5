#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

#include <optional>

class PageHost;
class QAction;
class QMenu;
class QTimer;

// The floating button "butt": a small borderless picture on the desktop that
// stands in for the hidden main window. A click brings the window back; its
// context menu sets opacity, staying on top and moving, and can end the program.
class FloatingButtonWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FloatingButtonWindow)
public:
    // Where the video about the button lives.
    static constexpr const char* HelpAddress = "https://www.kelmora.org/help/floating-button/";
    static constexpr int TopInterval = 2000;
    // The opacities of the menu's items 25%, 50%, 75% and 100%, as stored.
    static constexpr int Opacities[] = {80, 130, 200, 255};

    explicit FloatingButtonWindow(PageHost& host, QWidget* parent = nullptr);
    ~FloatingButtonWindow() override;

    // Where the window goes: the stored position when there is one (a stored
    // 0, 0 counts as none), else flush with the bottom right corner of `workArea`.
    static QPoint placeFor(const QPoint& stored, const QRect& workArea);

    bool isMovingOn() const { return m_moving; }
    bool staysOnTop() const { return m_onTop; }
    QMenu* menu() const { return m_menu; }

signals:
    // A click on the button or its open item: the main window is wanted back.
    // The button has closed itself already.
    void openRequested();
    // The close item: the program is to end. The button has closed itself already.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildMenu();
    void open();
    void closeProgram();
    void setOnTop(bool on);
    void toggleOnTop();
    void toggleMoving();
    void setOpacityValue(int value);
    void fixPosition();
    void keepOnTop();

    PageHost& m_host;
    QPixmap m_picture;
    QMenu* m_menu = nullptr;
    QAction* m_topItem = nullptr;
    QAction* m_moveItem = nullptr;
    QTimer* m_topTimer = nullptr;
    bool m_moving = false;
    bool m_onTop = false;
    bool m_pressed = false;
    // Where the mouse holds the window while it is dragged by hand.
    std::optional<QPoint> m_dragOffset;
};
