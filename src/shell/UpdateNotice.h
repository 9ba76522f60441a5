#pragma once

#include "UpdateCheck.h"

#include <QFrame>

class NetworkState;
class PageHost;
class QLabel;
class QToolButton;

// The new-version notice of the title panel: hidden until the check at start
// finds a newer version, then a red label and a button to the program's site.
class UpdateNotice final : public QFrame
{
    Q_OBJECT
public:
    // Message numbers: the notice's label, and the button's caption.
    static constexpr int NoticeText = 327;
    static constexpr int SiteButtonText = 172;

    UpdateNotice(PageHost& host, NetworkState& network, QWidget* parent = nullptr);

    UpdateCheck& updateCheck() { return *m_check; }

    // PROVERKA_OBNOVLENIE_ONLINE: the silent check at start. Without a network
    // connection nothing is said; a failed request shows the client's error.
    void PROVERKA_OBNOVLENIE_ONLINE();

signals:
    // The check at start has ended, whatever its outcome.
    void checkEnded(UpdateCheck::Outcome outcome);

private:
    void onCheckFinished(UpdateCheck::Outcome outcome);
    QString siteAddress() const;

    PageHost& m_host;
    UpdateCheck* m_check;
    QLabel* m_label;
    QToolButton* m_siteButton;
};
