/*
 * Edits one kind of contact value (a ChannelStore::Channel such as Mail) for one contact, through
 * boxes that ValueListBoxes shows one at a time: choice, create and delete. open loads the
 * contact's values and shows the choice. The create and delete paths each write through the host's
 * finishChange without a backup, report the result with a message built from numbered texts, and
 * emit finished. The values are read again before the delete box is shown, so its list follows
 * changes made in other windows. A failed load on open closes all the boxes.
 */
#include "ChannelEditor.h"

#include "ChannelInput.h"
#include "ui/FieldRules.h"
#include "ui/Guarded.h"
#include "ui/UserText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Text numbers passed to m_host.text: the two halves around a value in a message, and one
// duplicate warning for each channel kind.
constexpr int ValueBefore = 203;
constexpr int ValueDeleted = 204;
constexpr int ValueCreated = 205;
constexpr int DuplicateNumber = 206;
constexpr int DuplicateMail = 207;

} // namespace

ChannelEditor::ChannelEditor(PageHost& host, ChannelStore::Channel channel, const Controls& controls, QWidget* page)
    : QObject(page), m_host(host), m_channel(channel), m_controls(controls), m_page(page),
      m_boxes({controls.editor, controls.chooseBox, controls.chooseCreate, nullptr, controls.chooseDelete,
               controls.createBox, nullptr, controls.deleteBox})
{
    const Controls& c = m_controls;
    ChannelInput::apply(c.createField, channel, ChannelInput::Place::Editor);
    FieldRules::ignoreTypedKeys(c.deleteSelector);

    connect(c.chooseCreate, &QAbstractButton::clicked, this, &ChannelEditor::chooseCreate);
    // Store is enabled only while the field has text, and Return checks the same state, so an
    // empty value is never stored.
    connect(c.createField, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_controls.createStore->setEnabled(!text.isEmpty()); });
    connect(c.createField, &QLineEdit::returnPressed, this, [this] {
        if (m_controls.createStore->isEnabled())
            storeNew();
    });
    connect(c.createStore, &QAbstractButton::clicked, this, &ChannelEditor::storeNew);
    connect(c.chooseDelete, &QAbstractButton::clicked, this, &ChannelEditor::chooseDelete);
    connect(c.deleteButton, &QAbstractButton::clicked, this, &ChannelEditor::deleteChosen);
    for (QAbstractButton* cancel : {c.createCancel, c.deleteCancel})
        connect(cancel, &QAbstractButton::clicked, this, &ChannelEditor::finished);

    // Everything starts hidden and disabled until open is called.
    c.createStore->setEnabled(false);
    c.chooseDelete->setEnabled(false);
    close();
}

bool ChannelEditor::open(qint64 contactId)
{
    // The values are cleared first, so a failed reload never leaves values from the previous
    // contact.
    m_contactId = contactId;
    m_values.clear();
    if (!reload()) {
        close();
        return false;
    }
    m_boxes.showChoice(!m_values.isEmpty(), m_controls.chooseCreate);
    return true;
}

void ChannelEditor::close()
{
    m_boxes.show(ValueListBoxes::State::Closed);
}

bool ChannelEditor::reload()
{
    return guarded(m_host, m_page, [&] { m_values = ChannelStore(m_host.database()).values(m_channel, m_contactId); });
}

void ChannelEditor::chooseCreate()
{
    m_controls.createField->clear();
    m_controls.createStore->setEnabled(false);
    m_boxes.show(ValueListBoxes::State::Create);
    m_controls.createField->setFocus();
}

void ChannelEditor::storeNew()
{
    QLineEdit* field = m_controls.createField;
    const QString value = field->text();
    if (value.isEmpty())
        return;
    // Mail has its own duplicate warning, and every other channel uses the number warning.
    const int duplicate = m_channel == ChannelStore::Channel::Mail ? DuplicateMail : DuplicateNumber;
    bool refused = false;
    // Runs inside finishChange. If the same value is already there, it sets refused and returns
    // false, so nothing is written. For example, adding an address the contact already has is
    // refused.
    const auto write = [&](const Database& db) {
        ChannelStore channels(db);
        if (channels.holds(m_channel, m_contactId, value)) {
            refused = true;
            return false;
        }
        channels.add(m_channel, m_contactId, value);
        return true;
    };
    const PageHost::ChangeOutcome outcome = m_host.finishChange(m_page, PageChange{.write = write, .backup = false});
    // Here finished is emitted before the information box appears.
    if (outcome == PageHost::ChangeOutcome::Stored) {
        emit finished();
        m_host.dialogs().information(m_page, aboutValue(value, ValueCreated));
        return;
    }
    // Other failures keep the typed value. Only a duplicate clears it.
    if (refused) {
        // Told once the transaction has ended, so that the box never holds the database.
        m_host.dialogs().warning(m_page, m_host.text(duplicate));
        field->clear();
    }
    // Focus goes back to the field on every path that did not store the value.
    field->setFocus();
}

void ChannelEditor::chooseDelete()
{
    if (!reload())
        return;
    ValueListBoxes::offer(m_controls.deleteSelector, m_values);
    m_controls.deleteButton->setEnabled(!m_values.isEmpty());
    // With no values, the delete button stays disabled and focus goes to cancel.
    m_boxes.show(ValueListBoxes::State::Delete);
    (m_values.isEmpty() ? static_cast<QWidget*>(m_controls.deleteCancel) : m_controls.deleteSelector)->setFocus();
}

void ChannelEditor::deleteChosen()
{
    QComboBox* selector = m_controls.deleteSelector;
    // An empty selector has no current item, so there is nothing to delete.
    if (selector->currentIndex() < 0)
        return;
    // Read before the write, so both messages name the value that was chosen.
    const QString value = selector->currentText();
    // A value already gone (another window) is gone all the same: the box still says so.
    const auto write = [&](const Database& db) {
        ChannelStore(db).remove(m_channel, m_contactId, value);
        return true;
    };
    if (m_host.finishChange(m_page, PageChange{.write = write, .backup = false}) != PageHost::ChangeOutcome::Stored) {
        chooseDelete(); // the list as the database holds it now
        return;
    }
    // Unlike storeNew, this shows the information box before finished is emitted.
    m_host.dialogs().information(m_page, aboutValue(value, ValueDeleted));
    emit finished();
}

QString ChannelEditor::aboutValue(const QString& value, int after) const
{
    // For example, ValueBefore text, then the value, then ValueDeleted text. The value is passed
    // through UserText::isolated.
    return m_host.text(ValueBefore) + UserText::isolated(value) + m_host.text(after);
}
