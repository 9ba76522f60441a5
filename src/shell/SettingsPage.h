#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class SettingsPage;
}
class BackupTab;
class GeneralTab;
class ButtonSkinTab;
class PageHost;
class SkinEngine;
class SkinTab;

// The settings page: the tab control NASTROIKA_GLAV with its seven tabs.
class SettingsPage final : public QWidget
{
    Q_OBJECT
public:
    // `skins` is the engine that draws the program; the skins tab changes it.
    SettingsPage(PageHost& host, SkinEngine& skins, QWidget* parent = nullptr);
    ~SettingsPage() override;

    // The language selector: the nine self-names; -1 when nothing is selected.
    int languageIndex() const;
    void setLanguageIndex(int index);

    int browserIndex() const;
    void setBrowserIndex(int index);

    void showAboutTab();
    void showBackupTab();

    // The program password tab, built by the window, takes its place among the tabs.
    void holdPasswordTab(QWidget* tab);
    // A program password was set or removed on that tab.
    void passwordSet();
    void passwordRemoved();

signals:
    // The user picked a language, or typed a text that names none (-1).
    void languageChosen(int index);
    // A new entry order is stored.
    void sortOrderChosen(int order);
    void browserChosen(int index);
    // The program is drawn in a changed skin or palette.
    void skinApplied();

private:
    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    GeneralTab* m_general;
    BackupTab* m_backup;
    SkinTab* m_skinTab;
    ButtonSkinTab* m_buttonSkinTab;
};
