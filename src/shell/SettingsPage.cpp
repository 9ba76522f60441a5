#include "SettingsPage.h"
#include "ui_SettingsPage.h"

#include "AboutTab.h"
#include "BackupTab.h"
#include "app/PageHost.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "protection/PasswordTab.h"
#include "protection/ProgramPassword.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>

SettingsPage::SettingsPage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::SettingsPage>()), m_host(host)
{
    m_ui->setupUi(this);
    m_backup = new BackupTab(host, m_ui->sTabSheet7);
    m_ui->backupTabLayout->addWidget(m_backup);
    m_password = new PasswordTab(host, m_ui->sTabSheet4);
    m_ui->passwordTabLayout->addWidget(m_password);
    m_ui->aboutTabLayout->addWidget(new AboutTab(host, m_ui->sTabSheet10));
    // The export tab is reached from the export buttons only.
    m_ui->NASTROIKA_GLAV->setTabVisible(m_ui->NASTROIKA_GLAV->indexOf(m_ui->sTabSheet8), false);

    m_ui->sComboBox24->addItems(MessageCatalogue::selfNames());
    m_ui->sComboBox24->setCurrentIndex(-1);
    connect(m_ui->sComboBox24, &QComboBox::activated, this, &SettingsPage::languageChosen);
    connect(m_ui->sComboBox24->lineEdit(), &QLineEdit::textEdited, this, &SettingsPage::onLanguageTextEdited);

    m_ui->sComboBox26->addItems({QStringLiteral("Chrome"), QStringLiteral("Firefox"), QStringLiteral("IE"),
                                 QStringLiteral("Maxthon"), QStringLiteral("Netscape"), QStringLiteral("Opera"),
                                 QStringLiteral("Safari")});

    // The password request on restoring the window makes sense only while a password is set.
    m_ui->sTabSheet9->installEventFilter(this);
    connect(m_ui->sCheckBox11, &QCheckBox::clicked, this,
            [this](bool checked) { m_host.reportSettingsWrite(m_host.settings().setValue(Keys::QueryPass, checked)); });
    connect(m_password, &PasswordTab::passwordSet, this, [this] { m_ui->sCheckBox11->setEnabled(true); });
    connect(m_password, &PasswordTab::passwordRemoved, this, [this] {
        m_ui->sCheckBox11->setChecked(false);
        m_ui->sCheckBox11->setEnabled(false);
    });
}

SettingsPage::~SettingsPage() = default;

bool SettingsPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->sTabSheet9 && event->type() == QEvent::Show)
        showPasswordRequest();
    return QWidget::eventFilter(watched, event);
}

void SettingsPage::showPasswordRequest()
{
    m_ui->sCheckBox11->setChecked(m_host.settings().value(Keys::QueryPass));
    m_ui->sCheckBox11->setEnabled(m_host.programPassword().isSet());
}

int SettingsPage::languageIndex() const
{
    return m_ui->sComboBox24->currentIndex();
}

void SettingsPage::setLanguageIndex(int index)
{
    const bool valid = index >= 0 && index < m_ui->sComboBox24->count();
    m_ui->sComboBox24->setCurrentIndex(valid ? index : -1);
    if (!valid)
        m_ui->sComboBox24->setEditText(QString());
}

void SettingsPage::onLanguageTextEdited(const QString& text)
{
    // Typing selects the language whose name it is, or none.
    const int index = m_ui->sComboBox24->findText(text, Qt::MatchFixedString);
    if (index != m_ui->sComboBox24->currentIndex()) {
        m_ui->sComboBox24->setCurrentIndex(index);
        m_ui->sComboBox24->setEditText(text);
    }
    emit languageChosen(index);
}

int SettingsPage::browserIndex() const
{
    return m_ui->sComboBox26->currentIndex();
}

void SettingsPage::setBrowserIndex(int index)
{
    m_ui->sComboBox26->setCurrentIndex(index >= 0 && index < m_ui->sComboBox26->count() ? index : -1);
}

void SettingsPage::showAboutTab()
{
    m_ui->NASTROIKA_GLAV->setCurrentWidget(m_ui->sTabSheet10);
}

void SettingsPage::showBackupTab()
{
    m_ui->NASTROIKA_GLAV->setCurrentWidget(m_ui->sTabSheet7);
}
