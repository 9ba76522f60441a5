#pragma once

#include "BookExports.h"

#include <QWidget>

#include <memory>

namespace Ui {
class GeneralTab;
}
class PageHost;
class QAbstractButton;

// The general settings (tab sTabSheet9): language, the web-page button's
// picture, the entry order, what the close button does, and the protection
// switches. Every switch writes its key the moment it is clicked. The save
// buttons export or print the book.
class GeneralTab final : public QWidget
{
    Q_OBJECT
public:
    explicit GeneralTab(PageHost& host, QWidget* parent = nullptr);
    ~GeneralTab() override;

    // The language selector: the nine self-names, always one of them selected.
    int languageIndex() const;
    void setLanguageIndex(int index);

    int browserIndex() const;
    void setBrowserIndex(int index);

    // The request on restoring makes sense only while a program password is set.
    void setPasswordRequestAvailable(bool available);
    // Removing the password turns the request off as well.
    void passwordRemoved();

signals:
    // The user picked a language.
    void languageChosen(int index);
    // A new entry order is stored: the password book shows all entries in it.
    void sortOrderChosen(int order);
    void browserChosen(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The switches as the settings file holds them.
    void load();

    void setUpSaving();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    BookExports m_exports;
    QList<QAbstractButton*> m_sortOrders;
    QList<QAbstractButton*> m_closeActions;
};
