#pragma once

#include "UpdateCheck.h"
#include "core/SettingsKeys.h"

#include <QWidget>

#include <memory>

namespace Ui {
class AboutTab;
}
class NetworkState;
class PageHost;

// The about page: thanks, the program's pages on the web, its site, and the
// check for a newer version on request.
class AboutTab final : public QWidget
{
    Q_OBJECT
public:
    // Where the donation page lies on the program's site.
    static constexpr const char* DonationPath = "/money_help/";

    explicit AboutTab(PageHost& host, QWidget* parent = nullptr);
    ~AboutTab() override;

    // The check behind the link "НОВАЯ ВЕРСИЯ"; asks the system's network state
    // unless given another.
    UpdateCheck& updateCheck() { return *m_check; }

    // PROVERKA_OBNOVLENIE: checks for a newer version and answers with a box.
    void PROVERKA_OBNOVLENIE();

signals:
    // The answer of a check on request has been given.
    void checkAnswered();

protected:
    void changeEvent(QEvent* event) override;

private:
    void openSetting(const Keys::TextKey& key);
    void openAddress(const QString& address);
    QString siteAddress() const;
    void onCheckFinished(UpdateCheck::Outcome outcome, const QString& errorText);
    void showLinksAsLinks();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    const std::unique_ptr<NetworkState> m_systemNetwork;
    UpdateCheck* m_check;
};
