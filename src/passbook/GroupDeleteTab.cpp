/*
 * Builds the tab that deletes a group. prepare loads the groups and the total entry count, and
 * hands over to the last-group dialogue when only one group is left. Choosing a source counts its
 * entries. With entries, the target selector is enabled and deleting waits for a target that
 * differs from the source. The event filter tracks whether the target's list was opened, so only
 * real choices raise the same-group box. deleteGroup moves the entries and removes the group in
 * one write step passed to the host's finishChange.
 */
#include "GroupDeleteTab.h"
#include "ui_GroupDeleteTab.h"

#include "storage/DatabaseMaintenance.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"
#include "ui/Guarded.h"
#include "ui/UserText.h"

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>

#include <utility>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct GroupDeleteTab::Form final : Ui::GroupDeleteTab
{
    QToolButton* cancelButton() const { return sSpeedButton38; }
    QToolButton* deleteButton() const { return sSpeedButton50; }
    QLabel* choiceLabel() const { return sPanel23; }
    QComboBox* groupSelector() const { return sComboBox9; }
    QFrame* targetPanel() const { return sPanel22; }
    QComboBox* targetSelector() const { return sComboBox10; }
};

namespace {

constexpr int GroupHoldsMessage = 234;
constexpr int EntriesToMoveMessage = 235;
constexpr int ChosenForDeletionCapitalsMessage = 232;
constexpr int GroupHasNoEntriesMessage = 233;
constexpr int SameGroupTwiceMessage = 228;
constexpr int ChosenForDeletionMessage = 229;
constexpr int ChosenToTakeItsPlaceMessage = 230;
constexpr int HowToConfirmMessage = 231;
constexpr int GroupDeletedLogMessage = 263;
constexpr int GroupNameLogMessage = 264;
constexpr int GroupEditedAndDeletedMessage = 227;
constexpr int GroupDeletedMessage = 226;
constexpr int OnlyGroupHoldsMessage = 224;
constexpr int OnlyGroupWarningMessage = 225;
constexpr int DeleteGroupQuestionMessage = 223;

} // namespace

GroupDeleteTab::GroupDeleteTab(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    // Only the user's choices count as changes of the selectors.
    connect(m_ui->groupSelector(), &QComboBox::activated, this, &GroupDeleteTab::onSourceChosen);
    // activated also comes from the arrow keys on the closed selector: only a
    // choice from its list, Enter, or leaving it counts as the user's choice.
    connect(m_ui->targetSelector(), &QComboBox::currentIndexChanged, this,
            [this] { showTarget(TargetChange::Highlighted); });
    connect(m_ui->targetSelector(), &QComboBox::activated, this, [this] {
        // std::exchange clears the flag and returns its old value. Only an activation after the
        // list was shown counts as Chosen; arrow keys on the closed selector clear the flag first
        // in the event filter.
        if (std::exchange(m_targetListOpen, false))
            showTarget(TargetChange::Chosen);
    });
    // The popup list's Show event is what marks the list as open.
    m_targetList = m_ui->targetSelector()->view();
    m_targetList->installEventFilter(this);
    m_ui->targetSelector()->installEventFilter(this);
    connect(m_ui->deleteButton(), &QToolButton::clicked, this, &GroupDeleteTab::deleteGroup);
    connect(m_ui->cancelButton(), &QToolButton::clicked, this, [this] { emit finished(false); });
}

GroupDeleteTab::~GroupDeleteTab() = default;

bool GroupDeleteTab::prepare()
{
    QList<GroupStore::Group> groups;
    qint64 entries = 0;
    // Both reads share one guarded call; if it returns false, the tab is not shown.
    if (!guarded(m_host, this, [&] {
            groups = GroupStore(m_host.database()).groups(m_host.alphabet());
            entries = EntryStore(m_host.database()).countAll();
        }))
        return false;
    // Exactly one group goes to the dialogue. With no groups the code goes on, and both selectors
    // stay empty.
    if (groups.size() == 1) {
        lastGroupDialogue(entries);
        return false;
    }
    QStringList names;
    for (const GroupStore::Group& group : std::as_const(groups))
        names << group.name;
    m_ui->groupSelector()->clear();
    m_ui->groupSelector()->addItems(names);
    m_ui->targetSelector()->clear();
    m_ui->targetSelector()->addItems(names);
    // With no names the index is -1. setCurrentIndex does not emit activated, so onSourceChosen
    // does not run here.
    m_ui->groupSelector()->setCurrentIndex(names.isEmpty() ? -1 : 0);
    // Nothing may be deleted before the preselected source has been looked at:
    // a state left from an earlier visit could delete a group without moving its entries.
    m_ui->deleteButton()->setEnabled(false);
    // This comes after the refills because clearing and refilling an enabled target selector
    // changes its index, and showTarget could then enable the delete button.
    m_ui->targetSelector()->setEnabled(false);
    m_ui->choiceLabel()->clear();
    return true;
}

void GroupDeleteTab::onSourceChosen()
{
    const QString source = m_ui->groupSelector()->currentText();
    qint64 count = 0;
    if (!guarded(m_host, this, [&] {
            // The id is found by the group's name and passed straight on; the returned count
            // decides whether entries must be moved.
            const qint64 id = GroupStore(m_host.database()).IDGlavGruppa(source);
            count = EntryStore(m_host.database()).SKOLKO_ZAPISEY_V_GRUPPE(id);
        }))
        return;
    // The source still holds entries, so deleting waits for a target; the label puts the count
    // between quotes.
    if (count > 0) {
        m_ui->deleteButton()->setEnabled(false);
        m_ui->targetSelector()->setEnabled(true);
        m_ui->choiceLabel()->setText(m_host.text(GroupHoldsMessage) + QStringLiteral("\" ") + QString::number(count) +
                                     QStringLiteral(" \"") + m_host.text(EntriesToMoveMessage));
    } else {
        // With no entries, deleting is allowed at once. The disabled target selector later tells
        // deleteGroup not to move anything.
        m_ui->targetSelector()->setEnabled(false);
        m_ui->deleteButton()->setEnabled(true);
        m_ui->choiceLabel()->setText(m_host.text(ChosenForDeletionCapitalsMessage) + QStringLiteral("\" ") +
                                     UserText::isolated(source) + QStringLiteral(" \"\r\n") +
                                     m_host.text(GroupHasNoEntriesMessage));
    }
}

void GroupDeleteTab::showTarget(TargetChange change)
{
    // A disabled target means the source has no entries, so there is nothing to compare.
    if (!m_ui->targetSelector()->isEnabled())
        return;
    // Moving the highlight forgets an earlier report, so the same clash can be reported again.
    if (change == TargetChange::Highlighted)
        m_sameTargetReported = false;
    const QString source = m_ui->groupSelector()->currentText();
    const QString target = m_ui->targetSelector()->currentText();
    if (target == source) {
        m_ui->deleteButton()->setEnabled(false);
        // Leaving the selector after the box has been shown does not show it again.
        const bool report = change == TargetChange::Chosen || (change == TargetChange::Left && !m_sameTargetReported);
        if (report) {
            m_sameTargetReported = true;
            m_host.dialogs().error(this, m_host.text(SameGroupTwiceMessage));
        }
        return;
    }
    m_ui->deleteButton()->setEnabled(true);
    m_ui->choiceLabel()->setText(m_host.text(ChosenForDeletionMessage) + UserText::isolated(source) +
                                 QStringLiteral("\r\n") + m_host.text(ChosenToTakeItsPlaceMessage) +
                                 UserText::isolated(target) + QStringLiteral("\r\n") +
                                 m_host.text(HowToConfirmMessage));
    // Focus moves only when the pair differs. The FocusOut this causes runs showTarget with Left,
    // which redraws the same label.
    if (change == TargetChange::Chosen)
        m_ui->targetPanel()->setFocus();
}

bool GroupDeleteTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_targetList) {
        if (event->type() == QEvent::Show)
            m_targetListOpen = true;
    } else if (watched == m_ui->targetSelector()) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Any key on the closed selector means the next activation did not come from the list.
            m_targetListOpen = false;
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                showTarget(TargetChange::Chosen);
                // Enter is consumed here, so the combo box does not handle it too.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut &&
                   static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            showTarget(TargetChange::Left);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GroupDeleteTab::deleteGroup()
{
    const QString source = m_ui->groupSelector()->currentText();
    const QString target = m_ui->targetSelector()->currentText();
    // onSourceChosen enables the target only when the source holds entries, so this tells whether
    // a move is needed.
    const bool moveEntries = m_ui->targetSelector()->isEnabled();
    if (moveEntries && target == source) // never delete a group into itself
        return;
    const auto write = [&](const Database& db) {
        GroupStore groups(db);
        // Both ids are looked up by name inside the write step, and the entries are moved before
        // the source is removed.
        const qint64 sourceId = groups.IDGlavGruppa(source);
        if (moveEntries)
            EntryStore(db).moveToGroup(sourceId, groups.IDGlavGruppa(target));
        groups.remove(sourceId);
        return true;
    };
    // Only a delete that moved entries writes log lines; a delete without entries shows its
    // confirmation alone.
    const PageChange change =
        moveEntries
            ? PageChange{.write = write,
                         .logLines = {m_host.text(GroupDeletedLogMessage), m_host.text(GroupNameLogMessage) + source},
                         .storedText = m_host.text(GroupEditedAndDeletedMessage)}
            : PageChange{.write = write, .storedText = m_host.text(GroupDeletedMessage)};
    if (m_host.finishChange(this, change) != PageHost::ChangeOutcome::Stored)
        return;
    emit finished(true);
}

void GroupDeleteTab::lastGroupDialogue(qint64 entryCount)
{
    Dialogs& dialogs = m_host.dialogs();
    // The entries can be kept: OK on the warning sends the user to create a group, and the
    // password book is left untouched.
    if (entryCount > 0) {
        const QString warning =
            m_host.text(OnlyGroupHoldsMessage) + QString::number(entryCount) + m_host.text(OnlyGroupWarningMessage);
        if (dialogs.askOkCancel(this, Dialogs::Kind::Warning, warning) == Dialogs::Answer::Ok) {
            emit createGroupRequested();
            return;
        }
        // The && means clearPasswordBook runs only after OK. Both its outcomes end with
        // finished(true), but only a stored clear also emits passwordBookCleared.
        if (dialogs.askOkCancel(this, Dialogs::Kind::Confirmation, m_host.text(DeleteGroupQuestionMessage)) ==
                Dialogs::Answer::Ok &&
            clearPasswordBook()) {
            emit finished(true);
            emit passwordBookCleared();
            return;
        }
        emit finished(true);
        return;
    }
    // With no entries, a cancelled or unstored clear ends with finished(false).
    if (dialogs.askOkCancel(this, Dialogs::Kind::Confirmation, m_host.text(DeleteGroupQuestionMessage)) ==
            Dialogs::Answer::Ok &&
        clearPasswordBook()) {
        emit finished(true);
        return;
    }
    emit finished(false);
}

bool GroupDeleteTab::clearPasswordBook()
{
    // The write step writes no log lines and has no confirmation text; the result is true only
    // when the host reports Stored.
    const auto write = [](const Database& db) {
        DatabaseMaintenance::DELETE_BAZA_PAROLEY(db);
        return true;
    };
    const PageChange change{.write = write};
    return m_host.finishChange(this, change) == PageHost::ChangeOutcome::Stored;
}
