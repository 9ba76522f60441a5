/*
 * A tab widget with tabs down the left edge whose captions read level. Its tab bar swaps each
 * tab's measured width and height. It paints the tab shape as the style does, then draws the label
 * in a swapped rectangle under a quarter turn. That turn undoes the turn the style gives a side
 * tab's text.
 */
#include "SideTabWidget.h"

#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace {

class AcrossTabBar final : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        // The base measures a side tab lying down; stand it up.
        QSize size = QTabBar::tabSizeHint(index);
        // A measured 20 by 90 becomes 90 by 20, wide enough for the caption laid flat.
        size.transpose();
        return size;
    }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        for (int index = 0; index < count(); ++index) {
            // Hidden tabs are skipped so that they leave no gap or stray caption.
            if (!isTabVisible(index))
                continue;
            QStyleOptionTab option;
            initStyleOption(&option, index);
            painter.drawControl(QStyle::CE_TabBarTabShape, option);
            // The style writes a side tab's caption turned a quarter; turn it back.
            const QPoint centre = option.rect.center();
            // The label's rectangle is swapped about the tab's centre so that, once turned, it
            // covers the tab exactly.
            QSize across = option.rect.size();
            across.transpose();
            option.rect = QRect(QPoint(), across);
            option.rect.moveCenter(centre);
            // save and restore keep the turn from carrying over to the next tab.
            painter.save();
            painter.translate(centre);
            painter.rotate(90);
            painter.translate(-centre);
            painter.drawControl(QStyle::CE_TabBarTabLabel, option);
            painter.restore();
        }
    }
};

} // namespace

SideTabWidget::SideTabWidget(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new AcrossTabBar(this));
    setTabPosition(QTabWidget::West);
    // Without eliding, a long caption widens the tab rather than being cut.
    tabBar()->setElideMode(Qt::ElideNone);
}
