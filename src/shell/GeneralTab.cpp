/*
 * Builds the general settings tab and keeps it in step with the host's settings. The constructor
 * fills the language and browser selectors and wires every radio button and check box so that a
 * click writes its key through the host at once and reports the write; the entry order is also
 * emitted as sortOrderChosen. Each time the tab is shown, load() reads those keys back into the
 * controls. setUpSaving() connects the save buttons to the BookExports member, passing the clicked
 * button's status tip. The import button runs a BookImport built for that one click.
 */
#include "GeneralTab.h"
#include "ui_GeneralTab.h"

#include "BookImport.h"
#include "core/MessageCatalogue.h"
#include "core/Settings.h"
#include "export/ExportFormat.h"
#include "platform/Dialogs.h"
#include "storage/ProgramPassword.h"
#include "ui/BrowserIcons.h"
#include "ui/Guarded.h"
#include "ui/PageHost.h"

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct GeneralTab::Form final : Ui::GeneralTab
{
    QCheckBox* askPasswordOnRestoreBox() const { return sCheckBox11; }
    QComboBox* browserSelector() const { return sComboBox26; }
    QCheckBox* clearClipboardBox() const { return sCheckBox5; }
    QToolButton* htmlButton() const { return sSpeedButton6; }
    QComboBox* languageSelector() const { return sComboBox24; }
    QCheckBox* maskPasswordBox() const { return sCheckBox4; }
    QToolButton* printButton() const { return sSpeedButton125; }
    QToolButton* rtfButton() const { return sSpeedButton127; }
    QToolButton* unicodeTextButton() const { return sSpeedButton126; }
    QToolButton* xlsButton() const { return sSpeedButton4; }
};

GeneralTab::GeneralTab(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host), m_exports(host, *this)
{
    // The form's widgets exist only after setupUi, so it must run before any selector is filled or
    // connected.
    m_ui->setupUi(this);
    m_ui->languageSelector()->addItems(MessageCatalogue::selfNames());
    connect(m_ui->languageSelector(), &QComboBox::activated, this, &GeneralTab::languageChosen);

    const QStringList browsers = BrowserIcons::names();
    // The browser names list is indexed by position up to BrowserIcons::Count, so it must hold at
    // least that many entries.
    for (int i = 0; i < BrowserIcons::Count; ++i)
        m_ui->browserSelector()->addItem(BrowserIcons::icon(i), browsers[i]);
    connect(m_ui->browserSelector(), &QComboBox::activated, this, &GeneralTab::browserChosen);

    m_sortOrders = {m_ui->sRadioGroup2Item0, m_ui->sRadioGroup2Item1, m_ui->sRadioGroup2Item2};
    // A button's position in the list is the value stored: clicking the third button writes 2
    // under Keys::Sortirovka and then emits sortOrderChosen(2).
    for (int order = 0; order < m_sortOrders.size(); ++order) {
        connect(m_sortOrders[order], &QAbstractButton::clicked, this, [this, order] {
            m_host.reportSettingsWrite(m_host.settings().setValue(Keys::Sortirovka, order));
            emit sortOrderChosen(order);
        });
    }
    m_closeActions = {m_ui->sRadioGroup3Item0, m_ui->sRadioGroup3Item1, m_ui->sRadioGroup3Item2};
    for (int action = 0; action < m_closeActions.size(); ++action) {
        connect(m_closeActions[action], &QAbstractButton::clicked, this,
                [this, action] { m_host.reportSettingsWrite(m_host.settings().setValue(Keys::CloseWindows, action)); });
    }
    // Each box stores its new checked state under its own key on a user click.
    const auto storeOnClick = [this](QAbstractButton* box, const Keys::BoolKey& key) {
        connect(box, &QAbstractButton::clicked, this,
                [this, &key](bool checked) { m_host.reportSettingsWrite(m_host.settings().setValue(key, checked)); });
    };
    storeOnClick(m_ui->maskPasswordBox(), Keys::PassDelshow);
    storeOnClick(m_ui->clearClipboardBox(), Keys::ClearBuff);
    storeOnClick(m_ui->askPasswordOnRestoreBox(), Keys::QueryPass);
    setUpSaving();
}

GeneralTab::~GeneralTab() = default;

void GeneralTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loading runs on every showing, after the base handler, so values changed elsewhere since the
    // last showing appear.
    load();
}

void GeneralTab::load()
{
    const Settings& settings = m_host.settings();
    // A stored index outside the group checks nothing and leaves the buttons as they were.
    const auto check = [](const QList<QAbstractButton*>& group, int index) {
        if (index >= 0 && index < group.size())
            group[index]->setChecked(true);
    };
    check(m_sortOrders, settings.value(Keys::Sortirovka));
    check(m_closeActions, settings.value(Keys::CloseWindows));
    m_ui->maskPasswordBox()->setChecked(settings.value(Keys::PassDelshow));
    m_ui->clearClipboardBox()->setChecked(settings.value(Keys::ClearBuff));
    m_ui->askPasswordOnRestoreBox()->setChecked(settings.value(Keys::QueryPass));
    // The ask-on-restore box can be used only while a program password is set.
    setPasswordRequestAvailable(m_host.programPassword().isSet());
}

void GeneralTab::setPasswordRequestAvailable(bool available)
{
    m_ui->askPasswordOnRestoreBox()->setEnabled(available);
}

void GeneralTab::passwordRemoved()
{
    // setChecked emits no clicked signal, so this unchecks the box on screen without writing
    // Keys::QueryPass.
    m_ui->askPasswordOnRestoreBox()->setChecked(false);
    setPasswordRequestAvailable(false);
}

int GeneralTab::languageIndex() const
{
    return m_ui->languageSelector()->currentIndex();
}

void GeneralTab::setLanguageIndex(int index)
{
    // A stored value that names no language (a hand-edited file) opens in
    // Russian rather than with every caption empty.
    const bool valid = index >= 0 && index < m_ui->languageSelector()->count();
    // With nine entries, a stored 9 or -1 selects entry 0.
    m_ui->languageSelector()->setCurrentIndex(valid ? index : 0);
}

int GeneralTab::browserIndex() const
{
    return m_ui->browserSelector()->currentIndex();
}

void GeneralTab::setBrowserIndex(int index)
{
    // An out-of-range index passes -1, which leaves no browser selected.
    m_ui->browserSelector()->setCurrentIndex(index >= 0 && index < m_ui->browserSelector()->count() ? index : -1);
}

void GeneralTab::setUpSaving()
{
    // The status tip is read when the button is clicked, not when it is connected.
    const auto exportOnClick = [this](QAbstractButton* button, const ExportFormat& format) {
        connect(button, &QAbstractButton::clicked, this,
                [this, button, &format] { m_exports.exportAs(format, button->statusTip()); });
    };
    exportOnClick(m_ui->xlsButton(), ExportFormat::xls());
    exportOnClick(m_ui->htmlButton(), ExportFormat::html());
    connect(m_ui->printButton(), &QAbstractButton::clicked, this, [this] { m_exports.print(); });
    exportOnClick(m_ui->unicodeTextButton(), ExportFormat::unicodeText());
    exportOnClick(m_ui->rtfButton(), ExportFormat::rtf());
    connect(m_ui->exportKeePassXcButton, &QAbstractButton::clicked, this,
            [this] { m_exports.exportKeePassXc(m_ui->exportKeePassXcButton->statusTip()); });
    // The importer is a temporary that exists only while chooseAndRun runs.
    connect(m_ui->importButton, &QAbstractButton::clicked, this, [this] { BookImport(m_host, this).chooseAndRun(); });
}
