#include "SettingsPage.h"
#include "ui_SettingsPage.h"

#include "AboutTab.h"
#include "BackupTab.h"
#include "ButtonSkinTab.h"
#include "GeneralTab.h"
#include "SkinTab.h"
#include "ui/PageHost.h"
#include "protection/PasswordTab.h"

SettingsPage::SettingsPage(PageHost& host, SkinEngine& skins, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::SettingsPage>()), m_host(host)
{
    m_ui->setupUi(this);
    m_general = new GeneralTab(host, m_ui->sTabSheet9);
    m_ui->generalTabHolder->setContentsMargins(0, 0, 0, 0);
    m_ui->generalTabHolder->addWidget(m_general);
    m_backup = new BackupTab(host, m_ui->sTabSheet7);
    m_ui->backupTabLayout->addWidget(m_backup);
    m_password = new PasswordTab(host, m_ui->sTabSheet4);
    m_ui->passwordTabLayout->addWidget(m_password);
    m_skinTab = new SkinTab(host, skins, m_ui->sTabSheet5);
    m_ui->skinTabLayout->addWidget(m_skinTab);
    connect(m_skinTab, &SkinTab::skinApplied, this, &SettingsPage::skinApplied);
    m_buttonSkinTab = new ButtonSkinTab(host, m_ui->sTabSheet6);
    m_ui->buttonSkinTabLayout->addWidget(m_buttonSkinTab);
    m_ui->aboutTabLayout->addWidget(new AboutTab(host, m_ui->sTabSheet10));
    // The export tab is reached from the export buttons only.
    m_ui->NASTROIKA_GLAV->setTabVisible(m_ui->NASTROIKA_GLAV->indexOf(m_ui->sTabSheet8), false);

    connect(m_general, &GeneralTab::languageChosen, this, &SettingsPage::languageChosen);
    connect(m_general, &GeneralTab::sortOrderChosen, this, &SettingsPage::sortOrderChosen);
    connect(m_general, &GeneralTab::browserChosen, this, &SettingsPage::browserChosen);
    connect(m_password, &PasswordTab::passwordSet, this, [this] { m_general->setPasswordRequestAvailable(true); });
    connect(m_password, &PasswordTab::passwordRemoved, m_general, &GeneralTab::passwordRemoved);
}

SettingsPage::~SettingsPage() = default;

int SettingsPage::languageIndex() const
{
    return m_general->languageIndex();
}

void SettingsPage::setLanguageIndex(int index)
{
    m_general->setLanguageIndex(index);
}

int SettingsPage::browserIndex() const
{
    return m_general->browserIndex();
}

void SettingsPage::setBrowserIndex(int index)
{
    m_general->setBrowserIndex(index);
}

void SettingsPage::showAboutTab()
{
    m_ui->NASTROIKA_GLAV->setCurrentWidget(m_ui->sTabSheet10);
}

void SettingsPage::showBackupTab()
{
    m_ui->NASTROIKA_GLAV->setCurrentWidget(m_ui->sTabSheet7);
}
