#pragma once

#include <QWidget>

#include <functional>

#include <memory>
#include <optional>

namespace Ui {
class PasswordTab;
}
class PageHost;
class QLineEdit;

// The settings tab of the program password: three pages the program switches
// between (set, remove, and "the password is set").
class PasswordTab final : public QWidget
{
    Q_OBJECT
public:
    // Where the help for this page lives.
    static constexpr const char* HelpAddress = "https://www.kelmora.org/help/password/";
    // Each password field takes this many characters at most, the hint field HintLimit.
    static constexpr int PasswordLimit = 20;
    static constexpr int HintLimit = 200;

    explicit PasswordTab(PageHost& host, QWidget* parent = nullptr);
    ~PasswordTab() override;

    // Shows the page that matches whether a program password is set.
    void refresh();

signals:
    void passwordSet();
    // Query_Pass has been written false.
    void passwordRemoved();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onFirstChanged(const QString& text);
    void onSecondChanged(const QString& text);
    void onCurrentChanged(const QString& text);
    void applySetMask();
    void applyRemoveMask();
    void setPassword();
    void store(const QString& password, const std::optional<QString>& hint);
    void refuseDifferentFields(int message);
    // A key derivation beside the window, guarded; false when it failed and the user was told.
    bool slowStep(const std::function<void()>& work);
    void clearSetFields();
    void openRemoval();
    void cancelRemoval();
    void removePassword();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
};
