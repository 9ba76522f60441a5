#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class EntryEditPage;
}
class AddressArea;
class PageHost;

// The page Redakt_Pass: one entry's group, account, login, password and
// comment, stored together, and its web and mail addresses, each changed at
// once in its own area.
class EntryEditPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinAccountLength = 3;

    explicit EntryEditPage(PageHost& host, QWidget* parent = nullptr);
    ~EntryEditPage() override;

    // Loads the entry `entryId`, chooses `shownGroup` when it is one of the
    // groups, and offers the choice in both address areas. False when the
    // entry cannot be read (the user has been told why).
    [[nodiscard]] bool open(qint64 entryId, const QString& shownGroup);

    AddressArea* webArea() const { return m_web; }
    AddressArea* mailArea() const { return m_mail; }

signals:
    // The entry is stored: its (possibly new) group and its id.
    void stored(qint64 groupId, const QString& groupName, qint64 entryId, const QString& account);
    // The page is left without storing the fields; address changes are kept.
    void left(qint64 entryId);
    void createGroupRequested();

private:
    void onAccountChanged(const QString& account);
    void store();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    AddressArea* m_web;
    AddressArea* m_mail;
    qint64 m_entryId = 0;
};
