#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ContactCreatePage;
}
class PageHost;
class QLineEdit;

// The page NEW_BOOK: a new contact with its names, address, comments and one
// value of each channel.
class ContactCreatePage final : public QWidget
{
    Q_OBJECT
public:
    // A contact needs a first name or a surname of at least this many characters.
    static constexpr int MinNameLength = 3;

    explicit ContactCreatePage(PageHost& host, QWidget* parent = nullptr);
    ~ContactCreatePage() override;

    // Empties every field; the focus goes to the first name.
    void open();

signals:
    // The contact is stored, with its channel values, backup and log lines.
    void created(qint64 contactId, const QString& firstName);
    void cancelled();

private:
    QList<QLineEdit*> channelFields() const;
    void applyEnableRule();
    void create();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
};
