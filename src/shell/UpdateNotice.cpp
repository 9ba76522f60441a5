/*
 * A hidden frame holding a bold red label and a button that opens the site address stored in
 * settings. PROVERKA_OBNOVLENIE_ONLINE starts an UpdateCheck against that address. onCheckFinished
 * fills in the texts and shows the frame only for a newer version. Every outcome is passed on
 * through checkEnded, so the caller learns when the check is over even when nothing is shown.
 */
#include "UpdateNotice.h"

#include "ui/PageHost.h"
#include "core/Settings.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

UpdateNotice::UpdateNotice(PageHost& host, NetworkState& network, QWidget* parent)
    : QFrame(parent), m_host(host), m_check(new UpdateCheck(network, this)), m_label(new QLabel(this)),
      m_siteButton(new QToolButton(this))
{
    setObjectName(QStringLiteral("updateNotice"));
    m_label->setObjectName(QStringLiteral("updateNoticeLabel"));
    m_siteButton->setObjectName(QStringLiteral("updateSiteButton"));

    QFont bold = m_label->font();
    bold.setBold(true);
    m_label->setFont(bold);
    QPalette red = m_label->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_label->setPalette(red);

    m_siteButton->setIcon(QIcon(QStringLiteral(":/icons/update.svg")));
    m_siteButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_siteButton->setAutoRaise(true);
    m_siteButton->setCursor(Qt::PointingHandCursor);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_label);
    layout->addWidget(m_siteButton);
    // The frame stays hidden until a check finds a newer version; nothing in this class hides it
    // again.
    hide();

    // The address is read again at each click, so a change in settings takes effect without
    // rebuilding the notice.
    connect(m_siteButton, &QToolButton::clicked, this, [this] { m_host.desktop().openAddress(siteAddress()); });
    connect(m_check, &UpdateCheck::finished, this, &UpdateNotice::onCheckFinished);
}

QString UpdateNotice::siteAddress() const
{
    return m_host.settings().value(Keys::SiteAddress).trimmed();
}

void UpdateNotice::PROVERKA_OBNOVLENIE_ONLINE()
{
    m_check->start(siteAddress());
}

void UpdateNotice::onCheckFinished(UpdateCheck::Outcome outcome)
{
    switch (outcome) {
    case UpdateCheck::Outcome::NewerVersion:
        // The texts are fetched from the host only when the notice is shown, in whatever language
        // is current at that moment.
        m_label->setText(m_host.text(NoticeText));
        m_siteButton->setText(m_host.text(SiteButtonText));
        // The accessible name follows the caption, so screen readers announce the same words.
        m_siteButton->setAccessibleName(m_siteButton->text());
        show();
        break;
    // Nobody asked for this check: a site that cannot be reached is no reason
    // to stop the user with a box at every start. The check on request says why.
    case UpdateCheck::Outcome::Failed:
    case UpdateCheck::Outcome::UpToDate:
    case UpdateCheck::Outcome::NoConnection: break;
    }
    emit checkEnded(outcome);
}
