#pragma once

#include "storage/GroupStore.h"

#include <QObject>
#include <QPointer>

class QMenu;
class QWidget;

// The menu of every group with its picture, opened from the group button.
// It is made for each showing and goes a moment after it closes: with
// hundreds of groups its icons and its window's picture take megabytes. It
// scrolls rather than spilling past the screen's edge.
class GroupMenu final : public QObject
{
    Q_OBJECT
public:
    explicit GroupMenu(QWidget& parent);

    void popUp(const QList<GroupStore::Group>& groups, QPoint at);
    QMenu* shown() const { return m_menu; }

signals:
    void chosen(const QString& name, int icon);

private:
    static constexpr int ClosedMenuLifeMs = 250;

    QWidget& m_parent;
    QPointer<QMenu> m_menu; // while it is shown
};
