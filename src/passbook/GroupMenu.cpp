#include "GroupMenu.h"

#include "GroupIcons.h"
#include "ui/SkinnedMenu.h"

#include <QProxyStyle>
#include <QTimer>

namespace {

// Group pictures in the group menu are 24 x 24, and the menu scrolls: with
// hundreds of groups Qt would lay it out in columns past the screen's edge,
// where groups can be neither seen nor reached. A scrolling menu also takes
// Home, End, Page Up and Page Down.
class GroupMenuStyle final : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SmallIconSize)
            return GroupIcons::MenuSize;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_Menu_Scrollable)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

GroupMenu::GroupMenu(QWidget& parent) : QObject(&parent), m_parent(parent) {}

void GroupMenu::popUp(const QList<GroupStore::Group>& groups, QPoint at)
{
    delete m_menu;
    m_menu = new SkinnedMenu(&m_parent);
    m_menu->setObjectName(QStringLiteral("Menu_Gruppa"));
    auto* style = new GroupMenuStyle;
    style->setParent(m_menu);
    m_menu->setStyle(style);
    // Freed a moment after it closes: the chosen group's list is drawn first,
    // and the screen uncovered by the menu too.
    connect(m_menu, &QMenu::aboutToHide, m_menu,
            [menu = m_menu.data()] { QTimer::singleShot(ClosedMenuLifeMs, menu, &QObject::deleteLater); });
    for (const GroupStore::Group& group : groups) {
        QAction* item = m_menu->addAction(GroupIcons::icon(group.icon),
                                          QString(group.name).replace(QLatin1Char('&'), QLatin1String("&&")));
        const QString name = group.name;
        const int icon = group.icon;
        connect(item, &QAction::triggered, this, [this, name, icon] { emit chosen(name, icon); });
    }
    m_menu->popup(at);
}
