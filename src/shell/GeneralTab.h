#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class GeneralTab;
}
class PageHost;
class QAbstractButton;
struct ExportFormat;
struct ExportTable;

// The general settings (tab sTabSheet9): language, the web-page button's
// picture, the entry order, what the close button does, and the protection
// switches. Every switch writes its key the moment it is clicked. The save
// buttons export or print the entry list as the password book shows it.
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
    // The rows of the entry list as it stands: the shown group (or all
    // groups) in the current order. False when the database refused; the
    // user has been told why.
    [[nodiscard]] bool readBook(ExportTable& table);
    void exportAs(const ExportFormat& format, const QString& caption);
    // Every entry of the book with its group, comment and addresses, in KeePassXC's layout.
    void exportKeePassXc(const QString& caption);
    // Writes the bytes of an export; tells the user when the file could not be written.
    void saveExport(const QString& path, const QByteArray& bytes);
    void printBook();

    const std::unique_ptr<Ui::GeneralTab> m_ui;
    PageHost& m_host;
    QList<QAbstractButton*> m_sortOrders;
    QList<QAbstractButton*> m_closeActions;
};
