#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class GroupEditTab;
}
class PageHost;
class QListWidgetItem;

// The tab that renames a group and changes its icon, or, in icon-only mode,
// changes just the icon by double-clicking one.
class GroupEditTab final : public QWidget
{
    Q_OBJECT
public:
    explicit GroupEditTab(PageHost& host, QWidget* parent = nullptr);
    ~GroupEditTab() override;

    // Fills the group selector (alphabetically) and selects the first group.
    void prepare();
    bool iconOnlyMode() const;

signals:
    void finished(bool showAllEntries);

private:
    void onGroupChosen(const QString& name);
    void onNewNameChanged(const QString& name);
    void edit();
    void enterIconOnlyMode();
    void onIconDoubleClicked(QListWidgetItem* item);
    void backToRenameMode();
    void leave();
    void clearNewName();
    void showPicker(bool shown);
    // Back to the password book, ready for the next visit.
    void finish();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    qint64 m_editedGroup = 0;
};
