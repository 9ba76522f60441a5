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

namespace {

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
    return button->mapToGlobal(QPoint(0, button->height()));
}

} // namespace

PassPage::PassPage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::PassPage>()), m_host(host), m_model(new EntryListModel(this)),
      m_entryMenu(new EntryMenu(this)), m_groupMenu(new GroupMenu(*this))
{
    m_ui->setupUi(this);
    m_details = new EntryDetails(host, *this,
                                 {m_ui->sEdit20, m_ui->sEdit19, m_ui->sEdit18, m_ui->sMemo3, m_ui->sComboBox7,
                                  m_ui->sComboBox6, m_ui->sSpeedButton34, m_ui->sSpeedButton33, m_ui->sSpeedButton11,
                                  m_ui->sSpeedButton9, m_ui->sSpeedButton7, m_ui->sSpeedButton10, m_ui->sSpeedButton8});
    // The font size changes only through the spinner's arrows.
    m_ui->sSpinEdit1->findChild<QLineEdit*>()->setReadOnly(true);
    m_ui->sSplitter1->setStretchFactor(1, 1);
    m_ui->sPanel29->installEventFilter(this);
    m_ui->sEdit13->installEventFilter(this);

    m_ui->sDBGrid1->setModel(m_model);
    // Tab leaves the list; the arrows move within it.
    m_ui->sDBGrid1->setTabKeyNavigation(false);
    m_ui->sDBGrid1->verticalHeader()->hide();
    m_ui->sDBGrid1->setShowGrid(false);
    m_ui->sDBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->sDBGrid1->setColumnWidth(0, 250);
    connect(m_ui->sDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PassPage::onCurrentRowChanged);

    buildMenus();
    connect(m_groupMenu, &GroupMenu::chosen, this, &PassPage::chooseGroup);

    connect(m_ui->sSpinEdit1, &QSpinBox::valueChanged, this, &PassPage::applyFontSize);
    connect(m_ui->sEdit13, &QLineEdit::textChanged, this, &PassPage::locate);
    connect(m_ui->sSpeedButton29, &QToolButton::clicked, this, [this] {
        selectRow(0);
        focusEntryList();
    });
    connect(m_ui->sSpeedButton30, &QToolButton::clicked, this, [this] {
        selectRow(m_model->rowCount() - 1);
        focusEntryList();
    });
    connect(m_ui->sSpeedButton31, &QToolButton::clicked, this, &PassPage::showAllEntries);
    connect(m_ui->sSpeedButton32, &QToolButton::clicked, this, [this] { popUpGroupMenu(below(m_ui->sSpeedButton32)); });
    connect(m_ui->sSpeedButton28, &QToolButton::clicked, this, &PassPage::popUpEntryMenu);
    connect(m_ui->sSpeedButton28, &QToolButton::customContextMenuRequested, this,
            [this](QPoint at) { m_entryMenu->popup(m_ui->sSpeedButton28->mapToGlobal(at)); });
    connect(m_ui->sSpeedButton35, &QToolButton::clicked, this, &PassPage::showEntryInformation);
}

PassPage::~PassPage() = default;

void PassPage::buildMenus()
{
    connect(m_entryMenu, &EntryMenu::newEntryChosen, this, &PassPage::newEntryRequested);
    connect(m_entryMenu, &EntryMenu::editEntryChosen, this, &PassPage::editEntryRequested);
    connect(m_entryMenu, &EntryMenu::deleteEntryChosen, this, &PassPage::deleteCurrentEntry);
    connect(m_entryMenu, &EntryMenu::entryInformationChosen, this, &PassPage::showEntryInformation);
    connect(m_entryMenu, &EntryMenu::newGroupChosen, this, &PassPage::createGroupRequested);
    connect(m_entryMenu, &EntryMenu::editGroupChosen, this, &PassPage::editGroupRequested);
    connect(m_entryMenu, &EntryMenu::deleteGroupChosen, this, &PassPage::deleteGroupRequested);

    m_ui->sSpeedButton32->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_ui->sSpeedButton32, &QToolButton::customContextMenuRequested, this,
            [this](QPoint at) { popUpGroupMenu(m_ui->sSpeedButton32->mapToGlobal(at)); });
}

void PassPage::setListPaneWidth(int width)
{
    const int clamped = qBound(MinListWidth, width, MaxListWidth);
    QList<int> sizes = m_ui->sSplitter1->sizes();
    const int total = std::max(sizes.value(0) + sizes.value(1), clamped + 1);
    m_ui->sSplitter1->setSizes({clamped, total - clamped});
    m_ui->sPanel3->resize(clamped, m_ui->sPanel3->height());
}

int PassPage::listPaneWidth() const
{
    return m_ui->sPanel3->width();
}

void PassPage::showStoredGroup(bool openEntryList)
{
    const Settings& settings = m_host.settings();
    const int group = settings.value(Keys::Gruppa);
    setGroupIcon(settings.value(Keys::IconGruppa));
    m_ui->sPanel13->clear();
    m_ui->sPanel13->setText(settings.value(Keys::NameGruppa));
    const QString count = settings.value(Keys::ChisloZapisiGruppa);
    {
        // Applied and stored once below, whether or not the value changes.
        const QSignalBlocker quiet(m_ui->sSpinEdit1);
        m_ui->sSpinEdit1->setValue(settings.value(Keys::SizeText));
    }
    applyFontSize(m_ui->sSpinEdit1->value());
    setStatusText(m_host.text(InGroupMessage) + count + m_host.text(EntriesAfterCountMessage));
    if (!openEntryList)
        return;
    if (group != 0)
        guarded(m_host, this, [&] { openList(group); });
    else
        showAllEntries();
}

void PassPage::applyViewSettings()
{
    const Settings& settings = m_host.settings();
    SessionState& state = m_host.state();
    state.maskPassword = settings.value(Keys::PassDelshow);
    state.clearClipboard = settings.value(Keys::ClearBuff);
    m_details->applyViewSettings(state.maskPassword, state.clearClipboard);
}

void PassPage::setBrowserIcon(int index)
{
    m_ui->sSpeedButton10->setIcon(BrowserIcons::icon(index));
}

void PassPage::focusEntryList()
{
    m_ui->sDBGrid1->setFocus();
}

void PassPage::openList(qint64 groupId)
{
    const int sortOrder = m_host.state().sortOrder;
    std::optional<EntryList> early = m_host.takeStartList(groupId, sortOrder);
    m_model->setRows(early ? std::move(*early)
                           : EntryStore(m_host.database()).list(sortOrder, m_host.alphabet(), groupId));
    m_host.state().shownGroupId = groupId;
    if (m_model->rowCount() == 0)
        clearDetails(); // nothing listed, nothing shown
    selectRow(0);
}

void PassPage::reread()
{
    const qint64 shownEntry = m_host.state().currentEntryId;
    const int group = m_host.settings().value(Keys::Gruppa);
    if (group == 0) {
        showAllEntries();
    } else {
        guarded(m_host, this, [&] {
            openList(group);
            const qint64 count = EntryStore(m_host.database()).SKOLKO_ZAPISEY_V_GRUPPE(group);
            setStatusText(m_host.text(InGroupMessage) + QString::number(count) + m_host.text(EntriesAfterCountMessage));
        });
    }
    const int row = m_model->rowOf(shownEntry);
    if (row > 0)
        selectRow(row);
}

void PassPage::selectRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const QModelIndex index = m_model->index(row, 0);
    m_ui->sDBGrid1->setUpdatesEnabled(false);
    m_ui->sDBGrid1->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_ui->sDBGrid1->scrollTo(index);
    m_ui->sDBGrid1->setUpdatesEnabled(true);
}

void PassPage::showAllEntries()
{
    guarded(m_host, this, [&] {
        openList(0);
        const int rows = m_model->rowCount();
        setStatusText(m_host.text(TotalMessage) + QString::number(rows) + m_host.text(EntriesAfterTotalMessage));
        setGroupIcon(0);
        m_ui->sPanel13->setText(m_host.text(AllEntriesMessage));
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
        const qint64 id = GroupStore(m_host.database()).IDGlavGruppa(name);
        openList(id);
        const qint64 count = EntryStore(m_host.database()).SKOLKO_ZAPISEY_V_GRUPPE(id);
        setGroupIcon(icon);
        m_ui->sPanel13->setText(name);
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
    const int row = m_model->locate(text);
    // An emptied field misses nothing, even in an empty list.
    if (row >= 0 || text.isEmpty()) {
        selectRow(row);
        if (std::exchange(m_searchMissed, false))
            m_host.showStatusMessage(QString());
        return;
    }
    // No row stays marked as if it were the one found, and the status bar
    // (which a screen reader hears) says what was not found.
    m_ui->sDBGrid1->selectionModel()->clearSelection();
    m_host.showStatusMessage(m_host.text(NoEntryBeginsSoMessage) + UserText::isolated(text));
    m_searchMissed = true;
}

bool PassPage::hasEntries() const
{
    return m_model->rowCount() > 0;
}

qint64 PassPage::currentEntryId() const
{
    const int row = m_ui->sDBGrid1->currentIndex().row();
    return row < 0 ? 0 : m_model->idAt(row);
}

QString PassPage::shownGroupName() const
{
    return m_ui->sPanel13->text();
}

void PassPage::showStoredEntry(qint64 groupId, const QString& groupName, qint64 entryId, const QString& account)
{
    m_ui->sPanel13->clear();
    m_ui->sPanel13->setText(SHOW_ZAPISEY_V_GRUPPE(groupId, groupName));
    // By its id: another entry may begin with the same account.
    const int row = m_model->rowOf(entryId);
    if (row >= 0)
        selectRow(row);
    else
        locate(account);
}

void PassPage::showEntryAgain(qint64 entryId)
{
    const int row = m_model->rowOf(entryId);
    if (row < 0)
        return;
    selectRow(row);
    guarded(m_host, this, [&] { m_details->show(entryId); }); // the same row: no row change reloads its addresses
}

void PassPage::setGroupIcon(int icon)
{
    m_ui->sSpeedButton61->setIcon(GroupIcons::icon(icon));
    m_ui->sSpeedButton61->setIconSize(QSize(GroupIcons::MenuSize, GroupIcons::MenuSize));
}

void PassPage::setStatusText(const QString& text)
{
    m_ui->sPanel29->setText(text);
}

void PassPage::clearDetails()
{
    m_details->clear();
}

void PassPage::onCurrentRowChanged()
{
    const int row = m_ui->sDBGrid1->currentIndex().row();
    if (row < 0)
        return;
    guarded(m_host, this, [&] { m_details->show(m_model->idAt(row)); });
}

void PassPage::popUpEntryMenu()
{
    bool anyGroup = false;
    if (!guarded(m_host, this, [&] { anyGroup = !GroupStore(m_host.database()).groups().isEmpty(); }))
        return;
    m_entryMenu->popUp(anyGroup, hasEntries(), below(m_ui->sSpeedButton28));
}

void PassPage::popUpGroupMenu(QPoint at)
{
    QList<GroupStore::Group> groups;
    if (guarded(m_host, this, [&] { groups = GroupStore(m_host.database()).groups(m_host.alphabet()); }))
        m_groupMenu->popUp(groups, at);
}

void PassPage::showEntryInformation()
{
    EntryStore::Entry entry;
    const int row = m_ui->sDBGrid1->currentIndex().row();
    if (row >= 0 && !guarded(m_host, this, [&] { entry = EntryStore(m_host.database()).entry(m_model->idAt(row)); }))
        return;
    const QString crlf = QStringLiteral("\r\n");
    m_host.dialogs().information(this, m_host.text(EntryCaptionMessage) + UserText::isolated(entry.akkaunt) + crlf +
                                           m_host.text(CreatedCaptionMessage) + crlf + m_host.text(TimeCaptionMessage) +
                                           entry.time + crlf + m_host.text(DateCaptionMessage) + entry.date);
}

void PassPage::deleteCurrentEntry()
{
    const int row = m_ui->sDBGrid1->currentIndex().row();
    if (row < 0)
        return;
    const qint64 id = m_model->idAt(row);
    const QString account = m_model->accountAt(row);
    if (m_host.dialogs().askOkCancel(this, Dialogs::Kind::Confirmation,
                                     m_host.text(DeleteEntryQuestionMessage) + UserText::isolated(account) +
                                         QStringLiteral(" ?")) != Dialogs::Answer::Ok) {
        focusEntryList();
        return;
    }
    m_host.state().currentEntryId = id;
    const auto write = [&](const Database& db) {
        AddressStore(db).removeAllOf(id);
        EntryStore(db).remove(id);
        return true;
    };
    const PageChange change{
        .write = write,
        .logLines = {m_host.text(EntryDeletedLogMessage), m_host.text(DeletedEntryLogMessage) + account}};
    if (m_host.finishChange(this, change) != PageHost::ChangeOutcome::Stored)
        return;
    clearDetails();
    showAllEntries();
    focusEntryList();
}

void PassPage::applyFontSize(int size)
{
    QFont font = m_ui->sDBGrid1->font();
    font.setPointSize(size);
    font.setBold(true);
    m_ui->sDBGrid1->setFont(font);
    m_ui->sDBGrid1->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 6);
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::SizeText, size));
}

void PassPage::showEvent(QShowEvent* event)
{
    // Whatever brings the password book forward, the two view settings are read afresh.
    QWidget::showEvent(event);
    applyViewSettings();
}

bool PassPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui->sPanel29 && event->type() == QEvent::MouseButtonRelease) {
        showEntryInformation();
        return true;
    }
    if (watched == m_ui->sEdit13 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusEntryList();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
