#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class GroupCreateTab;
}
class PageHost;

// The tab that creates a group: a name of 3 to 20 characters and an icon.
class GroupCreateTab final : public QWidget
{
    Q_OBJECT
public:
    explicit GroupCreateTab(PageHost& host, QWidget* parent = nullptr);
    ~GroupCreateTab() override;

    // Opening from the entry-action menu starts with an empty name.
    void prepareCleared();

signals:
    // The user is done here; after a new group all entries are shown.
    void finished(bool showAllEntries);

private:
    void onNameChanged(const QString& name);
    void create();
    void reset();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
};
