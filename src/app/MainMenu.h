#pragma once

#include "ui/SkinnedMenu.h"

// The main menu Glav_Popup, opened from the floating menu button.
class MainMenu final : public SkinnedMenu
{
    Q_OBJECT
public:
    explicit MainMenu(QWidget* parent);

    QAction* passwordBook() const { return m_R1; }
    QAction* addressBook() const { return m_N9; }
    QAction* generator() const { return m_N10; }
    QAction* settings() const { return m_N11; }
    QAction* logViewer() const { return m_N12; }

    // A locked window offers none of the five items.
    void setItemsEnabled(bool enabled);

private:
    QAction* addItem(const char* name, const char* icon, const QString& caption);

    QAction* m_R1;
    QAction* m_N9;
    QAction* m_N10;
    QAction* m_N11;
    QAction* m_N12;
};
