#pragma once

#include <QMenu>

// The popup menus of the window: a vertical side strip that reads "KELMORA"
// and items in 9-point type.
class SkinnedMenu : public QMenu
{
    Q_OBJECT
public:
    static constexpr int StripWidth = 22;

    explicit SkinnedMenu(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Adds an item that the language table and the tests find by `name`.
QAction* addNamedItem(QMenu* menu, const char* name, const QString& caption);
