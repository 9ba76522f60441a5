#pragma once

#include <QWidget>

#include <array>
#include <memory>

namespace Ui {
class ContactEditPage;
}
class ChannelEditor;
class PageHost;
class PhotoEditor;
class SkinnedMenu;

// The page REDAKT_BOOK: a contact's names, address and comments, stored
// together; its channel values and its photo, each changed at once.
class ContactEditPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinNameLength = 3;

    explicit ContactEditPage(PageHost& host, QWidget* parent = nullptr);
    ~ContactEditPage() override;

    // Fills the fields and the photo of contact `contactId`, shows the channel
    // menu with every editor closed and applies the rule of the save button.
    // False when the contact cannot be read (the user has been told why).
    [[nodiscard]] bool open(qint64 contactId);

    qint64 contactId() const { return m_contactId; }

signals:
    // The fields are stored, archived and logged.
    void saved(qint64 contactId, const QString& firstName);
    // The page is left without storing the fields; the archive is written,
    // and channel and photo changes are kept.
    void left(qint64 contactId, const QString& firstName);

private:
    void openChannel(ChannelEditor* editor);
    void closeEditors();
    // A first name or a surname of MinNameLength characters.
    void applySaveRule();
    void popUpChannelMenu();
    void save();
    void leave();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    SkinnedMenu* m_channelMenu;
    std::array<ChannelEditor*, 5> m_editors{};
    PhotoEditor* m_photo;
    qint64 m_contactId = 0;
};
