/*
 * Assembles the settings tab control. The constructor places each tab's widget in its page's
 * layout with that page as parent, and hides one page. It forwards the general tab's language,
 * order and browser signals and the skin tab's skinApplied as the page's own signals. The window
 * adds the password tab later through holdPasswordTab. Every other method hands its call to the
 * general tab or switches the visible page.
 */
#include "SettingsPage.h"
#include "ui_SettingsPage.h"

#include "AboutTab.h"
#include "BackupTab.h"
#include "ButtonSkinTab.h"
#include "GeneralTab.h"
#include "SkinTab.h"
#include "ui/PageHost.h"

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct SettingsPage::Form final : Ui::SettingsPage
{
    QWidget* aboutPage() const { return sTabSheet10; }
    QWidget* backupPage() const { return sTabSheet7; }
    QWidget* buttonSkinPage() const { return sTabSheet6; }
    QWidget* generalPage() const { return sTabSheet9; }
    QWidget* passwordPage() const { return sTabSheet4; }
    QWidget* skinPage() const { return sTabSheet5; }
    QWidget* unusedPage() const { return sTabSheet8; }
};

SettingsPage::SettingsPage(PageHost& host, SkinEngine& skins, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    // The page is the parent, so Qt deletes the tab with it; m_general only points at it.
    m_general = new GeneralTab(host, m_ui->generalPage());
    // Zero margins let the general tab fill its page edge to edge.
    m_ui->generalTabHolder->setContentsMargins(0, 0, 0, 0);
    m_ui->generalTabHolder->addWidget(m_general);
    m_backup = new BackupTab(host, m_ui->backupPage());
    m_ui->backupTabLayout->addWidget(m_backup);
    m_skinTab = new SkinTab(host, skins, m_ui->skinPage());
    m_ui->skinTabLayout->addWidget(m_skinTab);
    // A signal-to-signal connection: skinApplied is re-emitted as it comes.
    connect(m_skinTab, &SkinTab::skinApplied, this, &SettingsPage::skinApplied);
    m_buttonSkinTab = new ButtonSkinTab(host, m_ui->buttonSkinPage());
    m_ui->buttonSkinTabLayout->addWidget(m_buttonSkinTab);
    // Nothing calls the about tab after construction, so no pointer to it is kept.
    m_ui->aboutTabLayout->addWidget(new AboutTab(host, m_ui->aboutPage()));
    // The export tab is reached from the export buttons only.
    m_ui->NASTROIKA_GLAV->setTabVisible(m_ui->NASTROIKA_GLAV->indexOf(m_ui->unusedPage()), false);

    // Callers connect to the page alone and need not know which tab emits.
    connect(m_general, &GeneralTab::languageChosen, this, &SettingsPage::languageChosen);
    connect(m_general, &GeneralTab::sortOrderChosen, this, &SettingsPage::sortOrderChosen);
    connect(m_general, &GeneralTab::browserChosen, this, &SettingsPage::browserChosen);
}

SettingsPage::~SettingsPage() = default;

void SettingsPage::holdPasswordTab(QWidget* tab)
{
    // The tab passed in is reparented to the password page, which then owns it.
    tab->setParent(m_ui->passwordPage());
    m_ui->passwordTabLayout->addWidget(tab);
}

void SettingsPage::passwordSet()
{
    // Setting a password only enables the request box; its checked state is left alone.
    m_general->setPasswordRequestAvailable(true);
}

void SettingsPage::passwordRemoved()
{
    // Removal also unchecks the request box, unlike passwordSet.
    m_general->passwordRemoved();
}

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
    // Selecting a page by widget works even after pages are reordered.
    m_ui->NASTROIKA_GLAV->setCurrentWidget(m_ui->aboutPage());
}

void SettingsPage::showBackupTab()
{
    m_ui->NASTROIKA_GLAV->setCurrentWidget(m_ui->backupPage());
}
