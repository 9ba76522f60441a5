#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class EntryCreatePage;
}
class PageHost;

// The page New_Pass: a new entry with its group, account, login, password,
// comment, and its first web and mail address.
class EntryCreatePage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinAccountLength = 3;

    explicit EntryCreatePage(PageHost& host, QWidget* parent = nullptr);
    ~EntryCreatePage() override;

    // Fills the group selector, chooses `shownGroup` when it is one of the
    // groups, and empties the fields. False when the groups cannot be read
    // (the user has been told why).
    [[nodiscard]] bool open(const QString& shownGroup);

signals:
    // The entry is stored: its group and its own id.
    void stored(qint64 groupId, const QString& groupName, qint64 entryId, const QString& account);
    void cancelled();
    void createGroupRequested();

private:
    void onAccountChanged(const QString& account);
    void store();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
};
