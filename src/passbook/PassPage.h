#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class PassPage;
}
class Settings;

// The password-book page: entry list, group bar, search, font size and the
// details of the current entry.
class PassPage final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int MinListWidth = 220;
    static constexpr int MaxListWidth = 290;

    explicit PassPage(const Settings& settings, QWidget* parent = nullptr);
    ~PassPage() override;

    // Width of the entry-list pane, kept within its limits.
    void setListPaneWidth(int width);
    int listPaneWidth() const;

    void setGroupName(const QString& name);
    void setStatusText(const QString& text);
    // Sets the font-size spinner; its change applies and stores the size.
    void setFontSize(int size);
    // The password-book action: the mask flag applies to the password field.
    void setPasswordMasked(bool masked);
    void focusEntryList();

private:
    void applyFontSize(int size);

    const std::unique_ptr<Ui::PassPage> m_ui;
    const Settings& m_settings;
};
