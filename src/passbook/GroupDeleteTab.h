#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class GroupDeleteTab;
}
class PageHost;

// The tab that deletes a group, moving its entries to another group first;
// the last group is deleted through a dialogue that clears the password book.
class GroupDeleteTab final : public QWidget
{
    Q_OBJECT
public:
    explicit GroupDeleteTab(PageHost& host, QWidget* parent = nullptr);
    ~GroupDeleteTab() override;

    // Opening from the entry-action menu: true when the tab is to be shown,
    // false when the last-group dialogue took over.
    bool prepare();

signals:
    void finished(bool showAllEntries);
    // The last group's entries are to be kept: the user goes to create a group.
    void createGroupRequested();
    // The password book was emptied.
    void passwordBookCleared();

private:
    void onSourceChosen();
    enum class TargetChange { Highlighted, Chosen, Left };
    // The target selector's item is shown; the box about choosing the source
    // itself comes only with the user's choice.
    void showTarget(TargetChange change);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void deleteGroup();
    void lastGroupDialogue(qint64 entryCount);
    bool clearPasswordBook();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    QObject* m_targetList = nullptr; // the target selector's list
    bool m_targetListOpen = false;
    bool m_sameTargetReported = false;
};
