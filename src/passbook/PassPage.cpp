/*
 * Lists the entries of one group, or of all groups, in a model-backed table and keeps the group
 * bar, status label, search and font size in step with it. Choosing a group, showing all entries,
 * returning from a stored entry and deleting an entry all go through openList. openList fills the
 * model, records the shown group in the session state and selects row 0. That selection change
 * then drives EntryDetails through onCurrentRowChanged. chooseGroup and showAllEntries also write
 * the group into the settings, while SHOW_ZAPISEY_V_GRUPPE only shows it.
 */
#include "PassPage.h"
#include "ui_PassPage.h"

#include "EntryDetails.h"
#include "EntryListModel.h"
#include "EntryMenu.h"
#include "GroupIcons.h"
#include "GroupMenu.h"
#include "core/SessionState.h"
#include "core/Settings.h"
#include "storage/AddressStore.h"
#include "storage/EntryStore.h"
#include "storage/GroupStore.h"
#include "ui/BrowserIcons.h"
#include "ui/FieldRules.h"
#include "ui/Guarded.h"
#include "ui/SkinnedMenu.h"
#include "ui/UserText.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include <utility>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct PassPage::Form final : Ui::PassPage
{
    // Each accessor only returns the generated member, and this page reaches the form's controls
    // only through them, so renaming a control touches only its accessor.
    QLineEdit* accountField() const { return sEdit20; }
    QToolButton* allGroupsButton() const { return sSpeedButton31; }
    QPlainTextEdit* commentField() const { return sMemo3; }
    QToolButton* copyAccountButton() const { return sSpeedButton34; }
    QToolButton* copyLoginButton() const { return sSpeedButton33; }
    QToolButton* copyMailButton() const { return sSpeedButton7; }
    QToolButton* copyPasswordButton() const { return sSpeedButton11; }
    QToolButton* copyWebAddressButton() const { return sSpeedButton9; }
    QLabel* entryCountLabel() const { return sPanel29; }
    QToolButton* entryInformationButton() const { return sSpeedButton35; }
    QTableView* entryList() const { return sDBGrid1; }
    QToolButton* entryMenuButton() const { return sSpeedButton28; }
    QToolButton* firstEntryButton() const { return sSpeedButton29; }
    QSpinBox* fontSizeSpinner() const { return sSpinEdit1; }
    QToolButton* groupIconButton() const { return sSpeedButton61; }
    QToolButton* groupMenuButton() const { return sSpeedButton32; }
    QLabel* groupNameLabel() const { return sPanel13; }
    QToolButton* lastEntryButton() const { return sSpeedButton30; }
    QFrame* listPane() const { return sPanel3; }
    QLineEdit* loginField() const { return sEdit19; }
    QComboBox* mailSelector() const { return sComboBox6; }
    QToolButton* openMailServiceButton() const { return sSpeedButton8; }
    QToolButton* openWebPageButton() const { return sSpeedButton10; }
    QLineEdit* passwordField() const { return sEdit18; }
    QLineEdit* searchField() const { return sEdit13; }
    QSplitter* splitter() const { return sSplitter1; }
    QComboBox* webSelector() const { return sComboBox7; }
};

namespace {

// Indexes into the host's text table. A status line is built as prefix text, number and suffix
// text, for example text(InGroupMessage) + "12" + text(EntriesAfterCountMessage).
constexpr int InGroupMessage = 216;
constexpr int EntriesAfterCountMessage = 217;
constexpr int TotalMessage = 249;
constexpr int EntriesAfterTotalMessage = 250;
constexpr int AllEntriesMessage = 251;
constexpr int EntryCaptionMessage = 208;
constexpr int CreatedCaptionMessage = 209;
constexpr int TimeCaptionMessage = 210;
constexpr int DateCaptionMessage = 211;
constexpr int DeleteEntryQuestionMessage = 193;
constexpr int EntryDeletedLogMessage = 265;
constexpr int DeletedEntryLogMessage = 266;

constexpr int NoEntryBeginsSoMessage = 361;

// Where a menu opened from a button drops down, whether the mouse or the keyboard pressed it.
QPoint below(const QWidget* button)
{
    // Maps the button's bottom-left corner to screen coordinates: a button 24 pixels high gets its
    // menu at its local point (0, 24).
    return button->mapToGlobal(QPoint(0, button->height()));
}

} // namespace

PassPage::PassPage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host), m_model(new EntryListModel(this)),
      m_entryMenu(new EntryMenu(this)), m_groupMenu(new GroupMenu(*this))
{
    // Must run before anything reads the form, since every accessor returns a member that setupUi
    // sets.
    m_ui->setupUi(this);
    // EntryDetails owns these fields and buttons; this page only tells it which entry to show or
    // to clear.
    m_details = new EntryDetails(host, *this,
                                 {m_ui->accountField(), m_ui->loginField(), m_ui->passwordField(), m_ui->commentField(),
                                  m_ui->webSelector(), m_ui->mailSelector(), m_ui->copyAccountButton(),
                                  m_ui->copyLoginButton(), m_ui->copyPasswordButton(), m_ui->copyWebAddressButton(),
                                  m_ui->copyMailButton(), m_ui->openWebPageButton(), m_ui->openMailServiceButton()});
    // The font size changes only through the spinner's arrows.
    m_ui->fontSizeSpinner()->findChild<QLineEdit*>()->setReadOnly(true);
    // Extra width from resizing the window goes to the second pane, while the list pane keeps its
    // width.
    m_ui->splitter()->setStretchFactor(1, 1);
    // Both filters are handled in eventFilter: a click on the count label shows entry information,
    // and Escape or Enter in the search field moves to the list.
    m_ui->entryCountLabel()->installEventFilter(this);
    m_ui->searchField()->installEventFilter(this);

    // The selection model exists only after setModel, so the currentRowChanged connection below
    // has to come after it.
    m_ui->entryList()->setModel(m_model);
    // Tab leaves the list; the arrows move within it.
    m_ui->entryList()->setTabKeyNavigation(false);
    m_ui->entryList()->verticalHeader()->hide();
    m_ui->entryList()->setShowGrid(false);
    // Rows keep a fixed height, which applyFontSize sets from the font.
    m_ui->entryList()->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->entryList()->setColumnWidth(0, 250);
    connect(m_ui->entryList()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PassPage::onCurrentRowChanged);

    buildMenus();
    connect(m_groupMenu, &GroupMenu::chosen, this, &PassPage::chooseGroup);

    connect(m_ui->fontSizeSpinner(), &QSpinBox::valueChanged, this, &PassPage::applyFontSize);
    // The search runs on every change of the field's text.
    connect(m_ui->searchField(), &QLineEdit::textChanged, this, &PassPage::locate);
    connect(m_ui->firstEntryButton(), &QToolButton::clicked, this, [this] {
        // On an empty list selectRow ignores row 0, but focus still moves to the list.
        selectRow(0);
        focusEntryList();
    });
    connect(m_ui->lastEntryButton(), &QToolButton::clicked, this, [this] {
        // On an empty list this asks for row -1, which selectRow rejects.
        selectRow(m_model->rowCount() - 1);
        focusEntryList();
    });
    connect(m_ui->allGroupsButton(), &QToolButton::clicked, this, &PassPage::showAllEntries);
    connect(m_ui->groupMenuButton(), &QToolButton::clicked, this,
            [this] { popUpGroupMenu(below(m_ui->groupMenuButton())); });
    connect(m_ui->entryMenuButton(), &QToolButton::clicked, this, &PassPage::popUpEntryMenu);
    // A right-click opens the menu at the click point directly, while a left click goes through
    // popUpEntryMenu, which first asks the database whether any group exists.
    connect(m_ui->entryMenuButton(), &QToolButton::customContextMenuRequested, this,
            [this](QPoint at) { m_entryMenu->popup(m_ui->entryMenuButton()->mapToGlobal(at)); });
    connect(m_ui->entryInformationButton(), &QToolButton::clicked, this, &PassPage::showEntryInformation);
}

PassPage::~PassPage() = default;

// Connects the entry menu's choices. Entry deletion and entry information are handled here; every
// other choice is passed on as one of this page's signals.
void PassPage::buildMenus()
{
    connect(m_entryMenu, &EntryMenu::newEntryChosen, this, &PassPage::newEntryRequested);
    connect(m_entryMenu, &EntryMenu::editEntryChosen, this, &PassPage::editEntryRequested);
    connect(m_entryMenu, &EntryMenu::deleteEntryChosen, this, &PassPage::deleteCurrentEntry);
    connect(m_entryMenu, &EntryMenu::entryInformationChosen, this, &PassPage::showEntryInformation);
    connect(m_entryMenu, &EntryMenu::newGroupChosen, this, &PassPage::createGroupRequested);
    connect(m_entryMenu, &EntryMenu::editGroupChosen, this, &PassPage::editGroupRequested);
    connect(m_entryMenu, &EntryMenu::deleteGroupChosen, this, &PassPage::deleteGroupRequested);

    // Without the CustomContextMenu policy the button would not emit customContextMenuRequested,
    // and a right-click would not open the group menu at the cursor.
    m_ui->groupMenuButton()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_ui->groupMenuButton(), &QToolButton::customContextMenuRequested, this,
            [this](QPoint at) { popUpGroupMenu(m_ui->groupMenuButton()->mapToGlobal(at)); });
}

void PassPage::setListPaneWidth(int width)
{
    // Example: width 400 with sizes {250, 500} gives clamped 290 and total max(750, 291) = 750, so
    // the sizes become {290, 460}. Before the splitter has sizes, value() gives 0 and total
    // becomes clamped + 1, which leaves the second pane at least 1.
    const int clamped = qBound(MinListWidth, width, MaxListWidth);
    QList<int> sizes = m_ui->splitter()->sizes();
    const int total = std::max(sizes.value(0) + sizes.value(1), clamped + 1);
    m_ui->splitter()->setSizes({clamped, total - clamped});
    // listPaneWidth reads the pane's own width, so resizing the pane here makes it return the
    // clamped value at once.
    m_ui->listPane()->resize(clamped, m_ui->listPane()->height());
}

int PassPage::listPaneWidth() const
{
    return m_ui->listPane()->width();
}

void PassPage::showStoredGroup(bool openEntryList)
{
    const Settings& settings = m_host.settings();
    // A stored group of 0 stands for all entries.
    const int group = settings.value(Keys::Gruppa);
    setGroupIcon(settings.value(Keys::IconGruppa));
    m_ui->groupNameLabel()->clear();
    m_ui->groupNameLabel()->setText(settings.value(Keys::NameGruppa));
    const QString count = settings.value(Keys::ChisloZapisiGruppa);
    {
        // Applied and stored once below, whether or not the value changes.
        const QSignalBlocker quiet(m_ui->fontSizeSpinner());
        m_ui->fontSizeSpinner()->setValue(settings.value(Keys::SizeText));
    }
    applyFontSize(m_ui->fontSizeSpinner()->value());
    // The count comes from the settings as stored; it is not counted afresh here.
    setStatusText(m_host.text(InGroupMessage) + count + m_host.text(EntriesAfterCountMessage));
    if (!openEntryList)
        return;
    // With a group, its list opens inside guarded. With 0, showAllEntries runs instead, which also
    // writes the all-entries group back to the settings.
    if (group != 0)
        guarded(m_host, this, [&] { openList(group); });
    else
        showAllEntries();
}

void PassPage::applyViewSettings()
{
    const Settings& settings = m_host.settings();
    SessionState& state = m_host.state();
    // The two flags go into the session state first and then to the details, so both hold the same
    // values.
    state.maskPassword = settings.value(Keys::PassDelshow);
    state.clearClipboard = settings.value(Keys::ClearBuff);
    m_details->applyViewSettings(state.maskPassword, state.clearClipboard);
}

void PassPage::setBrowserIcon(int index)
{
    m_ui->openWebPageButton()->setIcon(BrowserIcons::icon(index));
}

void PassPage::focusEntryList()
{
    m_ui->entryList()->setFocus();
}

void PassPage::openList(qint64 groupId)
{
    const int sortOrder = m_host.state().sortOrder;
    // A list taken from the host for this group and sort order is used as it is; without one, the
    // entry store reads it. Group id 0 lists every entry, as showAllEntries relies on.
    std::optional<EntryList> early = m_host.takeStartList(groupId, sortOrder);
    m_model->setRows(early ? std::move(*early)
                           : EntryStore(m_host.database()).list(sortOrder, m_host.alphabet(), groupId));
    m_host.state().shownGroupId = groupId;
    // selectRow below finds no row 0 on an empty list, so no row change would clear the old
    // details.
    if (m_model->rowCount() == 0)
        clearDetails(); // nothing listed, nothing shown
    selectRow(0);
}

void PassPage::reread()
{
    // Taken before openList moves the current row to the first entry.
    const qint64 shownEntry = m_host.state().currentEntryId;
    const int group = m_host.settings().value(Keys::Gruppa);
    if (group == 0) {
        showAllEntries();
    } else {
        guarded(m_host, this, [&] {
            openList(group);
            // Counted from the database, because the stored count may be out of date after a
            // change.
            const qint64 count = EntryStore(m_host.database()).SKOLKO_ZAPISEY_V_GRUPPE(group);
            setStatusText(m_host.text(InGroupMessage) + QString::number(count) + m_host.text(EntriesAfterCountMessage));
        });
    }
    // Row 0 is already current after openList. An entry no longer listed leaves the first row
    // current.
    const int row = m_model->rowOf(shownEntry);
    if (row > 0)
        selectRow(row);
}

void PassPage::selectRow(int row)
{
    // Out-of-range rows, such as -1 or any row of an empty list, change nothing.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    // Updates are off while the row changes and scrolls, so the list repaints once.
    m_ui->entryList()->setUpdatesEnabled(false);
    // ClearAndSelect leaves exactly this row selected. currentRowChanged, and with it the details
    // reload, fires only when the row actually differs.
    m_ui->entryList()->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_ui->entryList()->scrollTo(index);
    m_ui->entryList()->setUpdatesEnabled(true);
}

void PassPage::showAllEntries()
{
    guarded(m_host, this, [&] {
        // Group 0 lists every entry. The settings then store group 0, icon 0, an empty name and
        // the listed row count as text.
        openList(0);
        const int rows = m_model->rowCount();
        setStatusText(m_host.text(TotalMessage) + QString::number(rows) + m_host.text(EntriesAfterTotalMessage));
        setGroupIcon(0);
        m_ui->groupNameLabel()->setText(m_host.text(AllEntriesMessage));
        m_host.reportSettingsWrite(
            m_host.settings().setValues(Settings::Changes()
                                            .set(Keys::Gruppa, 0)
                                            .set(Keys::IconGruppa, 0)
                                            .set(Keys::NameGruppa, QString())
                                            .set(Keys::ChisloZapisiGruppa, QString::number(rows))));
    });
}

void PassPage::chooseGroup(const QString& name, int icon)
{
    guarded(m_host, this, [&] {
        // The group is found by its name; the name label shows that same name.
        const qint64 id = GroupStore(m_host.database()).IDGlavGruppa(name);
        openList(id);
        const qint64 count = EntryStore(m_host.database()).SKOLKO_ZAPISEY_V_GRUPPE(id);
        setGroupIcon(icon);
        m_ui->groupNameLabel()->setText(name);
        setStatusText(m_host.text(InGroupMessage) + QString::number(count) + m_host.text(EntriesAfterCountMessage));
        m_host.reportSettingsWrite(
            m_host.settings().setValues(Settings::Changes()
                                            .set(Keys::Gruppa, int(id))
                                            .set(Keys::IconGruppa, icon)
                                            .set(Keys::NameGruppa, name)
                                            .set(Keys::ChisloZapisiGruppa, QString::number(count))));
        if (count == 0)
            clearDetails();
    });
}

// Shows the group and its count but writes nothing to the settings. It returns the name so that
// the caller can put it into the name label, as showStoredEntry does.
QString PassPage::SHOW_ZAPISEY_V_GRUPPE(qint64 id, const QString& name)
{
    guarded(m_host, this, [&] {
        openList(id);
        const GroupStore groups(m_host.database());
        setGroupIcon(groups.ICON_Gruppa(id));
        const qint64 count = EntryStore(m_host.database()).SKOLKO_ZAPISEY_V_GRUPPE(groups.IDGlavGruppa(name));
        setStatusText(m_host.text(InGroupMessage) + QString::number(count) + m_host.text(EntriesAfterCountMessage));
    });
    return name;
}

void PassPage::locate(const QString& text)
{
    // A miss gives a negative row. An empty field then reaches selectRow with that row, which
    // ignores it and leaves the current row as it was.
    const int row = m_model->locate(text);
    // An emptied field misses nothing, even in an empty list.
    if (row >= 0 || text.isEmpty()) {
        selectRow(row);
        // std::exchange clears the flag, so the status bar is emptied once after a miss and not on
        // every later keystroke.
        if (std::exchange(m_searchMissed, false))
            m_host.showStatusMessage(QString());
        return;
    }
    // No row stays marked as if it were the one found, and the status bar
    // (which a screen reader hears) says what was not found.
    m_ui->entryList()->selectionModel()->clearSelection();
    m_host.showStatusMessage(m_host.text(NoEntryBeginsSoMessage) + UserText::isolated(text));
    m_searchMissed = true;
}

bool PassPage::hasEntries() const
{
    return m_model->rowCount() > 0;
}

qint64 PassPage::currentEntryId() const
{
    const int row = m_ui->entryList()->currentIndex().row();
    // With no current row (-1), the result is 0.
    return row < 0 ? 0 : m_model->idAt(row);
}

QString PassPage::shownGroupName() const
{
    return m_ui->groupNameLabel()->text();
}

void PassPage::showStoredEntry(qint64 groupId, const QString& groupName, qint64 entryId, const QString& account)
{
    // The label is set from SHOW_ZAPISEY_V_GRUPPE's return value, and that call has already
    // rebuilt the list for this group.
    m_ui->groupNameLabel()->clear();
    m_ui->groupNameLabel()->setText(SHOW_ZAPISEY_V_GRUPPE(groupId, groupName));
    // By its id: another entry may begin with the same account.
    const int row = m_model->rowOf(entryId);
    // If the id is not in the list, the first entry that begins with the account is located
    // instead.
    if (row >= 0)
        selectRow(row);
    else
        locate(account);
}

void PassPage::showEntryAgain(qint64 entryId)
{
    const int row = m_model->rowOf(entryId);
    // An entry no longer listed leaves the list and details as they are.
    if (row < 0)
        return;
    selectRow(row);
    guarded(m_host, this, [&] { m_details->show(entryId); }); // the same row: no row change reloads its addresses
}

void PassPage::setGroupIcon(int icon)
{
    m_ui->groupIconButton()->setIcon(GroupIcons::icon(icon));
    // The icon size is set on every call, for each group's picture.
    m_ui->groupIconButton()->setIconSize(QSize(GroupIcons::MenuSize, GroupIcons::MenuSize));
}

void PassPage::setStatusText(const QString& text)
{
    m_ui->entryCountLabel()->setText(text);
}

void PassPage::clearDetails()
{
    m_details->clear();
}

void PassPage::onCurrentRowChanged()
{
    // Reads the view's current index rather than the signal's arguments. A -1 row, with no current
    // row, leaves the details as they are.
    const int row = m_ui->entryList()->currentIndex().row();
    if (row < 0)
        return;
    guarded(m_host, this, [&] { m_details->show(m_model->idAt(row)); });
}

void PassPage::popUpEntryMenu()
{
    bool anyGroup = false;
    // If the group query fails, no menu opens. Otherwise the menu is told whether any group exists
    // and whether any entry is listed.
    if (!guarded(m_host, this, [&] { anyGroup = !GroupStore(m_host.database()).groups().isEmpty(); }))
        return;
    m_entryMenu->popUp(anyGroup, hasEntries(), below(m_ui->entryMenuButton()));
}

void PassPage::popUpGroupMenu(QPoint at)
{
    QList<GroupStore::Group> groups;
    // The menu opens only when reading the groups succeeded.
    if (guarded(m_host, this, [&] { groups = GroupStore(m_host.database()).groups(m_host.alphabet()); }))
        m_groupMenu->popUp(groups, at);
}

void PassPage::showEntryInformation()
{
    EntryStore::Entry entry;
    const int row = m_ui->entryList()->currentIndex().row();
    // With no current row, entry stays default-constructed and the dialog shows the captions with
    // empty values. If the read fails, no dialog opens.
    if (row >= 0 && !guarded(m_host, this, [&] { entry = EntryStore(m_host.database()).entry(m_model->idAt(row)); }))
        return;
    // The dialog's lines are joined with CR LF.
    const QString crlf = QStringLiteral("\r\n");
    m_host.dialogs().information(this, m_host.text(EntryCaptionMessage) + UserText::isolated(entry.akkaunt) + crlf +
                                           m_host.text(CreatedCaptionMessage) + crlf + m_host.text(TimeCaptionMessage) +
                                           entry.time + crlf + m_host.text(DateCaptionMessage) + entry.date);
}

void PassPage::deleteCurrentEntry()
{
    const int row = m_ui->entryList()->currentIndex().row();
    // Without a current row there is nothing to delete.
    if (row < 0)
        return;
    const qint64 id = m_model->idAt(row);
    const QString account = m_model->accountAt(row);
    if (m_host.dialogs().askOkCancel(this, Dialogs::Kind::Confirmation,
                                     m_host.text(DeleteEntryQuestionMessage) + UserText::isolated(account) +
                                         QStringLiteral(" ?")) != Dialogs::Answer::Ok) {
        // On Cancel, focus goes back to the list and nothing is written.
        focusEntryList();
        return;
    }
    // The session records the entry being deleted before the change is handed to the host.
    m_host.state().currentEntryId = id;
    const auto write = [&](const Database& db) {
        // The entry's addresses are removed before the entry itself, and both removals are in the
        // one write passed to finishChange.
        AddressStore(db).removeAllOf(id);
        EntryStore(db).remove(id);
        return true;
    };
    const PageChange change{
        .write = write,
        .logLines = {m_host.text(EntryDeletedLogMessage), m_host.text(DeletedEntryLogMessage) + account}};
    // Any outcome but Stored leaves the list and details as they were.
    if (m_host.finishChange(this, change) != PageHost::ChangeOutcome::Stored)
        return;
    clearDetails();
    // After a deletion the page shows all entries and stores the all-entries group, whichever
    // group was shown before.
    showAllEntries();
    focusEntryList();
}

void PassPage::applyFontSize(int size)
{
    QFont font = m_ui->entryList()->font();
    font.setPointSize(size);
    font.setBold(true);
    m_ui->entryList()->setFont(font);
    // Row height is the font's height plus 6: a font 16 pixels high gives rows of 22.
    m_ui->entryList()->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    // Every size change is written to the settings at once.
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::SizeText, size));
}

void PassPage::showEvent(QShowEvent* event)
{
    // Whatever brings the password book forward, the two view settings are read afresh.
    QWidget::showEvent(event);
    // Runs after the base class has handled the show event.
    applyViewSettings();
}

bool PassPage::eventFilter(QObject* watched, QEvent* event)
{
    // A release on the count label shows entry information and is consumed.
    if (watched == m_ui->entryCountLabel() && event->type() == QEvent::MouseButtonRelease) {
        showEntryInformation();
        return true;
    }
    if (watched == m_ui->searchField() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Escape, Return and Enter move to the list and are consumed; other keys reach the field
        // as usual.
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusEntryList();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
