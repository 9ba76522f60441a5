/*
 * Builds the about page from its form, styles the site and update-check buttons as links in the
 * current palette, and connects each button to an address: the site and donation page come from
 * the site address setting, the social buttons from their own settings, each read when clicked. A
 * click on the update button starts the UpdateCheck, whose finished signal returns to
 * onCheckFinished; that method shows one box for the outcome and then emits checkAnswered.
 */
#include "AboutTab.h"
#include "ui_AboutTab.h"

#include "core/FailureMessages.h"
#include "core/Settings.h"
#include "core/Version.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "platform/NetworkState.h"
#include "ui/PageHost.h"

#include <QEvent>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct AboutTab::Form final : Ui::AboutTab
{
    QPushButton* checkUpdateButton() const { return sWebLabel2; }
    QPushButton* donationButton() const { return sPanel71; }
    QPushButton* websiteButton() const { return sWebLabel3; }
};

namespace {

// Message numbers of the check on request.
constexpr int ServerNotAvailable = 200;
constexpr int NewerVersionUpgrade = 201;
constexpr int LatestVersion = 202;

// Drops every trailing slash so that a path beginning with a slash can be appended with exactly
// one between them: "a/b//" becomes "a/b", and "/" becomes empty.
QString withoutTrailingSlashes(QString address)
{
    while (address.endsWith(QLatin1Char('/')))
        address.chop(1);
    return address;
}

} // namespace

// m_systemNetwork is declared before m_check, so it is built first and the check can be given a
// reference to it; the check has this tab as its Qt parent and is deleted with it.
AboutTab::AboutTab(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host),
      m_systemNetwork(std::make_unique<QtNetworkState>()), m_check(new UpdateCheck(*m_systemNetwork, this))
{
    m_ui->setupUi(this);
    m_ui->aboutVersion->setText(QLatin1String(Version::Text));
    // Clicks on the pictures belong to the panel that holds them.
    for (QWidget* picture : {static_cast<QWidget*>(m_ui->Image8), static_cast<QWidget*>(m_ui->Image9),
                             static_cast<QWidget*>(m_ui->Image5)})
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    showLinksAsLinks();

    connect(m_ui->donationButton(), &QPushButton::clicked, this,
            [this] { openAddress(siteAddress() + QLatin1String(DonationPath)); });
    // Each social button reads its address from the settings at click time and trims it, so a
    // changed setting applies without rebuilding the tab.
    connect(m_ui->youTubeButton, &QToolButton::clicked, this, [this] { openSetting(Keys::YouTubeAddress); });
    connect(m_ui->vKontakteButton, &QToolButton::clicked, this, [this] { openSetting(Keys::VKontakteAddress); });
    connect(m_ui->twitterButton, &QToolButton::clicked, this, [this] { openSetting(Keys::TwitterAddress); });
    connect(m_ui->facebookButton, &QToolButton::clicked, this, [this] { openSetting(Keys::FacebookAddress); });
    connect(m_ui->moyMirButton, &QToolButton::clicked, this, [this] { openSetting(Keys::MoyMirAddress); });
    connect(m_ui->websiteButton(), &QPushButton::clicked, this, [this] { openAddress(siteAddress()); });
    connect(m_ui->checkUpdateButton(), &QPushButton::clicked, this, &AboutTab::PROVERKA_OBNOVLENIE);
    connect(m_check, &UpdateCheck::finished, this, &AboutTab::onCheckFinished);
}

AboutTab::~AboutTab() = default;

// The link buttons copy the tab's Link colour only when styled, so a palette change has to style
// them again or they keep the old colour.
void AboutTab::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        showLinksAsLinks();
}

void AboutTab::showLinksAsLinks()
{
    for (QPushButton* link : {m_ui->websiteButton(), m_ui->checkUpdateButton()}) {
        QFont font = link->font();
        font.setUnderline(true);
        link->setFont(font);
        QPalette colours = link->palette();
        // ButtonText takes the tab's Link colour; the two buttons' other palette roles stay as
        // they were.
        colours.setColor(QPalette::ButtonText, palette().color(QPalette::Link));
        link->setPalette(colours);
    }
}

QString AboutTab::siteAddress() const
{
    // Read anew on each use, trimmed, then stripped of trailing slashes, so DonationPath, which
    // starts with a slash, joins it with a single slash.
    return withoutTrailingSlashes(m_host.settings().value(Keys::SiteAddress).trimmed());
}

void AboutTab::openSetting(const Keys::TextKey& key)
{
    openAddress(m_host.settings().value(key).trimmed());
}

void AboutTab::openAddress(const QString& address)
{
    m_host.desktop().openAddress(address);
}

void AboutTab::PROVERKA_OBNOVLENIE()
{
    // The answer of the running check is still to come.
    if (m_check->isRunning())
        return;
    // The check is given the site address as it stands at this click.
    m_check->start(siteAddress());
}

void AboutTab::onCheckFinished(UpdateCheck::Outcome outcome, const QString& errorText)
{
    Dialogs& dialogs = m_host.dialogs();
    switch (outcome) {
    // Each outcome shows exactly one box; only NewerVersion asks a question, and only its Ok
    // answer opens the site.
    case UpdateCheck::Outcome::NoConnection: dialogs.error(this, m_host.text(ServerNotAvailable)); break;
    case UpdateCheck::Outcome::Failed:
        // The HTTP client's own text, in English, is the detail after the sentence the user reads.
        dialogs.error(this, m_host.text(FailureMessages::UpdateCheckFailed) + QStringLiteral("\r\n") + errorText);
        break;
    case UpdateCheck::Outcome::UpToDate: dialogs.information(this, m_host.text(LatestVersion)); break;
    case UpdateCheck::Outcome::NewerVersion:
        if (dialogs.askOkCancel(this, Dialogs::Kind::Information, m_host.text(NewerVersionUpgrade)) ==
            Dialogs::Answer::Ok)
            openAddress(siteAddress());
        break;
    }
    // Emitted for every outcome, once the box call for that outcome has returned.
    emit checkAnswered();
}
