/*
 * Stacks the create, edit and delete tabs of groups in one QStackedWidget and forwards their
 * outcome signals as its own. Each open method prepares its tab, makes it current and emits
 * tabOpened. openDelete does this only when the delete tab's prepare returns true.
 */
#include "GroupsPage.h"

#include "GroupCreateTab.h"
#include "GroupDeleteTab.h"
#include "GroupEditTab.h"

#include <QStackedWidget>
#include <QVBoxLayout>

GroupsPage::GroupsPage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_tabs(new QStackedWidget(this)), m_create(new GroupCreateTab(host, m_tabs)),
      m_edit(new GroupEditTab(host, m_tabs)), m_delete(new GroupDeleteTab(host, m_tabs))
{
    setObjectName(QStringLiteral("New_Gruppa"));
    m_tabs->setObjectName(QStringLiteral("sPageControl2"));
    m_tabs->addWidget(m_create);
    m_tabs->addWidget(m_edit);
    m_tabs->addWidget(m_delete);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);

    // All three tabs report through the one finished signal, so a listener handles the end of
    // every tab alike.
    connect(m_create, &GroupCreateTab::finished, this, &GroupsPage::finished);
    connect(m_edit, &GroupEditTab::finished, this, &GroupsPage::finished);
    connect(m_delete, &GroupDeleteTab::finished, this, &GroupsPage::finished);
    connect(m_delete, &GroupDeleteTab::passwordBookCleared, this, &GroupsPage::passwordBookCleared);
    // When the delete tab asks for a new group, the create tab opens in its cleared state.
    connect(m_delete, &GroupDeleteTab::createGroupRequested, this, [this] { openCreate(true); });
}

void GroupsPage::openCreate(bool cleared)
{
    if (cleared)
        m_create->prepareCleared();
    m_tabs->setCurrentWidget(m_create);
    emit tabOpened();
}

void GroupsPage::openEdit()
{
    m_edit->prepare();
    m_tabs->setCurrentWidget(m_edit);
    emit tabOpened();
}

bool GroupsPage::openDelete()
{
    if (!m_delete->prepare())
        return false;
    m_tabs->setCurrentWidget(m_delete);
    emit tabOpened();
    return true;
}
