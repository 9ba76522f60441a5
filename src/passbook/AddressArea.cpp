/*
 * Edits one entry's addresses of one kind, web or mail, through a choice box that leads to create,
 * edit and delete boxes. m_addresses is the list last read from AddressStore. open resets the
 * fields and reads it, and each action reads it again before offering choices and after a stored
 * change. Each write goes through PageHost::finishChange, with a lambda that refuses duplicates
 * and says whether anything changed. conclude then returns focus to the failed control or goes
 * back to the choice.
 */
#include "AddressArea.h"

#include "core/AccessibleTexts.h"
#include "core/WebAddressCheck.h"
#include "ui/FieldLimit.h"
#include "ui/FieldRules.h"
#include "ui/Guarded.h"
#include "ui/LanguageApplier.h"
#include "ui/UserText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int WebAddressTaken = 240;
constexpr int WebLinkCreatedBefore = 241;
constexpr int WebLinkCreatedAfter = 242;
constexpr int WebAddressCaption = 38;
constexpr int MailAddressTaken = 207;
constexpr int MailAddressCreatedBefore = 214;
constexpr int MailAddressCreatedAfter = 215;
constexpr int MailAddressCaption = 39;

constexpr int WrongWebAddress = 239;
// A mail address is only checked for length: "a@b" passes, "ab" does not.
constexpr int MinMailLength = 3;
// A new web address starts with this text, and a refused one is reset to it.
const QString WebPrefix = QStringLiteral("http://");

// The messages of one kind of address.
struct KindTexts
{
    int duplicate;
    int createdBefore; // the confirmation: before, the address in quotes, after
    int createdAfter;
    int fieldName; // the caption of such an address on the new entry page
};

KindTexts textsFor(AddressStore::Kind kind)
{
    return kind == AddressStore::Kind::Web
               ? KindTexts{WebAddressTaken, WebLinkCreatedBefore, WebLinkCreatedAfter, WebAddressCaption}
               : KindTexts{MailAddressTaken, MailAddressCreatedBefore, MailAddressCreatedAfter, MailAddressCaption};
}

} // namespace

AddressArea::AddressArea(PageHost& host, AddressStore::Kind kind, const Controls& controls, QWidget* page)
    : QObject(page), m_host(host), m_kind(kind), m_controls(controls), m_page(page),
      m_boxes({nullptr, controls.chooseBox, controls.chooseCreate, controls.chooseEdit, controls.chooseDelete,
               controls.createBox, controls.editBox, controls.deleteBox})
{
    const Controls& c = m_controls;
    // The edit box's caption names its selector; its field holds the address
    // itself, and its store button keeps the change, which its hint does not say.
    LanguageApplier::nameByMessage(c.editField, textsFor(kind).fieldName);
    LanguageApplier::nameByMessage(c.editStore, AccessibleTexts::SaveChange);
    FieldRules::ignoreTypedKeys(c.editSelector);
    FieldRules::ignoreTypedKeys(c.deleteSelector);

    connect(c.chooseCreate, &QAbstractButton::clicked, this, &AddressArea::chooseCreate);
    // The store button follows the text as it is typed, and Enter stores only while that button is
    // enabled, so Enter cannot skip the check.
    connect(c.createField, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_controls.createStore->setEnabled(acceptable(text)); });
    connect(c.createField, &QLineEdit::returnPressed, this, [this] {
        if (m_controls.createStore->isEnabled())
            storeNew();
    });
    connect(c.createStore, &QAbstractButton::clicked, this, &AddressArea::storeNew);
    connect(c.createCancel, &QAbstractButton::clicked, this, [this] {
        // Cancel reads the list again first; if that read fails the page stays as it is.
        if (reload())
            backToChoice(m_controls.chooseCreate);
    });

    connect(c.chooseEdit, &QAbstractButton::clicked, this, &AddressArea::chooseEdit);
    connect(c.editSelector, &QComboBox::currentTextChanged, this,
            [this, limit = FieldLimit::attach(c.editField)->limit()](const QString& address) {
                FieldRules::showStored(m_controls.editField, limit, address);
            });
    connect(c.editField, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_controls.editStore->setEnabled(acceptable(text)); });
    connect(c.editField, &QLineEdit::returnPressed, this, [this] {
        if (m_controls.editStore->isEnabled())
            storeEdit();
    });
    connect(c.editStore, &QAbstractButton::clicked, this, &AddressArea::storeEdit);
    connect(c.editCancel, &QAbstractButton::clicked, this, [this] { backToChoice(m_controls.chooseEdit); });

    connect(c.chooseDelete, &QAbstractButton::clicked, this, &AddressArea::chooseDelete);
    connect(c.deleteButton, &QAbstractButton::clicked, this, &AddressArea::deleteChosen);
    connect(c.deleteCancel, &QAbstractButton::clicked, this, [this] { backToChoice(m_controls.chooseDelete); });

    // Both store buttons stay disabled until their field holds an acceptable address.
    for (QAbstractButton* store : {c.createStore, c.editStore})
        store->setEnabled(false);
    m_boxes.showChoice(false);
}

bool AddressArea::open(qint64 entryId)
{
    // Everything of the previous entry is cleared before the new entry's list is read; the result
    // says whether that read succeeded.
    m_entryId = entryId;
    m_addresses.clear();
    m_controls.createField->clear();
    m_controls.editField->clear();
    m_controls.editSelector->clear();
    m_controls.deleteSelector->clear();
    const bool read = reload();
    backToChoice(nullptr);
    return read;
}

bool AddressArea::reload()
{
    // The list is replaced only when the store's read returns.
    return guarded(m_host, m_page, [&] { m_addresses = AddressStore(m_host.database()).addresses(m_kind, m_entryId); });
}

void AddressArea::backToChoice(QAbstractButton* focus)
{
    m_boxes.showChoice(!m_addresses.isEmpty(), focus);
}

bool AddressArea::acceptable(const QString& address) const
{
    // A web address must pass WebAddressCheck; a mail address needs only three characters.
    return m_kind == AddressStore::Kind::Web ? WebAddressCheck::passes(address) : address.size() >= MinMailLength;
}

bool AddressArea::refusedFormat(QLineEdit* field)
{
    // Only web addresses can be refused here. The user is warned, the field is reset to the
    // prefix, and true stops the caller.
    if (m_kind != AddressStore::Kind::Web || WebAddressCheck::passes(field->text()))
        return false;
    m_host.dialogs().warning(m_page, m_host.text(WrongWebAddress));
    field->setText(WebPrefix);
    return true;
}

void AddressArea::chooseCreate()
{
    m_controls.createField->setText(m_kind == AddressStore::Kind::Web ? WebPrefix : QString());
    m_controls.createStore->setEnabled(acceptable(m_controls.createField->text()));
    m_boxes.show(ValueListBoxes::State::Create);
    m_controls.createField->setFocus();
}

void AddressArea::storeNew()
{
    QLineEdit* field = m_controls.createField;
    // The format is tested first so that a bad web address gets its warning; a mail address that
    // is too short is ignored without a word.
    if (refusedFormat(field) || !acceptable(field->text()))
        return;
    const QString address = field->text();
    const KindTexts texts = textsFor(m_kind);
    // The duplicate test runs inside the write, against the database finishChange passes.
    // Returning false there stores nothing.
    const auto write = [&](const Database& db) {
        AddressStore addresses(db);
        if (addresses.holds(m_kind, m_entryId, address)) {
            m_host.dialogs().warning(m_page, m_host.text(texts.duplicate));
            return false;
        }
        addresses.add(m_kind, m_entryId, address);
        return true;
    };
    // The confirmation is the before-text, then the address isolated between quote marks and
    // spaces on its own line, then the after-text.
    const PageChange change{.write = write,
                            .storedText = m_host.text(texts.createdBefore) + QStringLiteral("\r\n\" ") +
                                          UserText::isolated(address) + QStringLiteral(" \"\r\n") +
                                          m_host.text(texts.createdAfter),
                            .backup = false};
    conclude(m_host.finishChange(m_page, change), field, m_controls.chooseCreate);
}

void AddressArea::chooseEdit()
{
    // The list is read again so that the offered addresses match the store.
    if (!reload())
        return;
    // The field follows the first address put in.
    ValueListBoxes::offer(m_controls.editSelector, m_addresses);
    m_boxes.show(ValueListBoxes::State::Edit);
    m_controls.editField->setFocus();
}

void AddressArea::storeEdit()
{
    QLineEdit* field = m_controls.editField;
    if (refusedFormat(field) || !acceptable(field->text()))
        return;
    const QString address = field->text();
    // The address chosen is read before the write, and the rename goes from it to the new text.
    const QString chosen = m_controls.editSelector->currentText();
    const auto write = [&](const Database& db) {
        AddressStore addresses(db);
        // The address itself counts: a text stored unchanged, or changed in letter case only, is refused.
        if (addresses.holds(m_kind, m_entryId, address)) {
            m_host.dialogs().warning(m_page, m_host.text(textsFor(m_kind).duplicate));
            return false;
        }
        return addresses.rename(m_kind, m_entryId, chosen, address);
    };
    conclude(m_host.finishChange(m_page, PageChange{.write = write, .backup = false}), field, m_controls.chooseEdit);
}

void AddressArea::chooseDelete()
{
    if (!reload())
        return;
    ValueListBoxes::offer(m_controls.deleteSelector, m_addresses);
    m_boxes.show(ValueListBoxes::State::Delete);
    m_controls.deleteSelector->setFocus();
}

void AddressArea::deleteChosen()
{
    const QString chosen = m_controls.deleteSelector->currentText();
    // With nothing chosen, nothing is deleted.
    if (m_controls.deleteSelector->currentIndex() < 0)
        return;
    // Whether remove changed anything decides if the change counts as stored.
    const auto write = [&](const Database& db) { return AddressStore(db).remove(m_kind, m_entryId, chosen); };
    conclude(m_host.finishChange(m_page, PageChange{.write = write, .backup = false}), m_controls.deleteSelector,
             m_controls.chooseDelete);
}

void AddressArea::conclude(PageHost::ChangeOutcome outcome, QWidget* retry, QAbstractButton* next)
{
    // Any outcome but Stored sends focus back to the control to try again. A stored change reads
    // the list again and returns to the choice, with focus on the button that began it.
    if (outcome != PageHost::ChangeOutcome::Stored) {
        retry->setFocus();
        return;
    }
    if (reload())
        backToChoice(next);
}
