#include "PasswordTab.h"
#include "ui_PasswordTab.h"

#include "OlderArchives.h"
#include "core/AccessibleTexts.h"
#include "core/Settings.h"
#include "platform/DesktopServices.h"
#include "platform/Dialogs.h"
#include "storage/ProgramPassword.h"
#include "ui/Guarded.h"
#include "ui/LanguageApplier.h"
#include "ui/PageHost.h"

#include <algorithm>
#include <utility>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct PasswordTab::Form final : Ui::PasswordTab
{
    QToolButton* cancelRemovalButton() const { return sSpeedButton109; }
    QToolButton* cancelSetButton() const { return sSpeedButton107; }
    QLineEdit* currentPasswordField() const { return sEdit51; }
    QToolButton* helpButton() const { return sSpeedButton105; }
    QLineEdit* hintField() const { return sEdit57; }
    QCheckBox* maskRemoveFieldBox() const { return sCheckBox3; }
    QCheckBox* maskSetFieldsBox() const { return sCheckBox2; }
    QLineEdit* newPasswordField() const { return sEdit53; }
    QToolButton* openRemovalButton() const { return sSpeedButton111; }
    QWidget* passwordSetPage() const { return sTabSheet13; }
    QWidget* removePage() const { return sTabSheet12; }
    QToolButton* removePasswordButton() const { return sSpeedButton108; }
    QLineEdit* repeatPasswordField() const { return sEdit49; }
    QWidget* setPage() const { return sTabSheet11; }
    QToolButton* setPasswordButton() const { return sSpeedButton106; }
};

namespace {

constexpr int DifferentFieldsWithHint = 198;
constexpr int DifferentFieldsWithoutHint = 196;
constexpr int AskForHint = 197;
constexpr int WrongCurrentPassword = 195;
// What a screen reader adds to the second field, named like the first.
constexpr int RepeatPasswordDescription = 347;
constexpr int PasswordCreated = 270;
constexpr int HintCreated = 271;
constexpr int PasswordRemoved = 272;
constexpr int HintRemoved = 273;

bool isBlankOrControl(QChar c)
{
    return c.unicode() <= 32 || c.isSpace() || c.category() == QChar::Other_Control;
}

// Where a password's text begins and ends once its outer blanks and control
// characters are dropped; `keepTrailingSpaces` leaves spaces at the end alone.
std::pair<qsizetype, qsizetype> passwordBounds(const QString& text, bool keepTrailingSpaces)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]) && !(keepTrailingSpaces && text[end - 1] == QLatin1Char(' ')))
        --end;
    return {begin, end};
}

// A password never begins or ends with a blank or a control character.
QString trimmedPassword(const QString& text)
{
    const auto [begin, end] = passwordBounds(text, false);
    return text.mid(begin, end - begin);
}

// The field drops outer blanks and control characters after every change,
// keeping the blanks inside. Blanks just typed at the end stay until the field
// is left: they may be the start of a blank inside ("Cat 2024" typed key by
// key), which trimming at once would silently drop from the password.
void trimField(QLineEdit* field, bool keepBlanksAtCursor = true)
{
    const QString text = field->text();
    const bool typingAtEnd = keepBlanksAtCursor && field->cursorPosition() == text.size();
    const auto [begin, end] = passwordBounds(text, typingAtEnd);
    if (begin == 0 && end == text.size())
        return;
    const qsizetype cursor = std::clamp<qsizetype>(field->cursorPosition() - begin, 0, end - begin);
    field->setText(text.mid(begin, end - begin)); // runs the field's change handler once more
    field->setCursorPosition(int(cursor));
}

void applyMask(QLineEdit* field, bool masked)
{
    field->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

} // namespace

PasswordTab::PasswordTab(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    for (QLineEdit* field : {m_ui->newPasswordField(), m_ui->repeatPasswordField(), m_ui->currentPasswordField()}) {
        field->setMaxLength(PasswordLimit);
        field->setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // '#'
    }
    m_ui->hintField()->setMaxLength(HintLimit);
    // Not after their box, as the button that sets the password is.
    for (QLineEdit* field : {m_ui->newPasswordField(), m_ui->repeatPasswordField()})
        LanguageApplier::nameByMessage(field, AccessibleTexts::NewPassword);

    connect(m_ui->newPasswordField(), &QLineEdit::textChanged, this, &PasswordTab::onFirstChanged);
    connect(m_ui->repeatPasswordField(), &QLineEdit::textChanged, this, &PasswordTab::onSecondChanged);
    connect(m_ui->currentPasswordField(), &QLineEdit::textChanged, this, &PasswordTab::onCurrentChanged);
    for (QLineEdit* field : {m_ui->newPasswordField(), m_ui->repeatPasswordField(), m_ui->currentPasswordField()})
        connect(field, &QLineEdit::editingFinished, this, [field] { trimField(field, false); });
    connect(m_ui->maskSetFieldsBox(), &QCheckBox::clicked, this, &PasswordTab::applySetMask);
    connect(m_ui->maskRemoveFieldBox(), &QCheckBox::clicked, this, &PasswordTab::applyRemoveMask);
    connect(m_ui->setPasswordButton(), &QToolButton::clicked, this, &PasswordTab::setPassword);
    connect(m_ui->cancelSetButton(), &QToolButton::clicked, this, [this] {
        clearSetFields();
        m_ui->newPasswordField()->setFocus();
    });
    connect(m_ui->helpButton(), &QToolButton::clicked, this,
            [this] { m_host.desktop().openAddress(QLatin1String(HelpAddress)); });
    connect(m_ui->openRemovalButton(), &QToolButton::clicked, this, &PasswordTab::openRemoval);
    connect(m_ui->removePasswordButton(), &QToolButton::clicked, this, &PasswordTab::removePassword);
    connect(m_ui->cancelRemovalButton(), &QToolButton::clicked, this, &PasswordTab::cancelRemoval);
}

PasswordTab::~PasswordTab() = default;

void PasswordTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void PasswordTab::refresh()
{
    // A description has no row in the language table.
    m_ui->repeatPasswordField()->setAccessibleDescription(m_host.text(RepeatPasswordDescription));
    m_ui->passwordPages->setCurrentWidget(m_host.programPassword().isSet() ? m_ui->passwordSetPage() : m_ui->setPage());
}

void PasswordTab::onFirstChanged(const QString& text)
{
    // The hint field and the set button are left alone: they follow the second field only.
    m_ui->repeatPasswordField()->setEnabled(!text.isEmpty());
    trimField(m_ui->newPasswordField());
}

void PasswordTab::onSecondChanged(const QString& text)
{
    // Clearing both fields must not offer an empty password.
    const QString password = trimmedPassword(text);
    const bool same = password == trimmedPassword(m_ui->newPasswordField()->text()) && !password.isEmpty();
    m_ui->hintField()->setEnabled(same);
    m_ui->setPasswordButton()->setEnabled(same);
    trimField(m_ui->repeatPasswordField());
}

void PasswordTab::onCurrentChanged(const QString& text)
{
    m_ui->removePasswordButton()->setEnabled(!text.isEmpty());
    trimField(m_ui->currentPasswordField());
}

void PasswordTab::applySetMask()
{
    const bool masked = m_ui->maskSetFieldsBox()->isChecked();
    applyMask(m_ui->newPasswordField(), masked);
    applyMask(m_ui->repeatPasswordField(), masked);
}

void PasswordTab::applyRemoveMask()
{
    applyMask(m_ui->currentPasswordField(), m_ui->maskRemoveFieldBox()->isChecked());
}

void PasswordTab::setPassword()
{
    // The fields may differ again: the first can be edited after the button was enabled.
    const QString first = trimmedPassword(m_ui->newPasswordField()->text());
    const QString second = trimmedPassword(m_ui->repeatPasswordField()->text());
    const QString hint = m_ui->hintField()->text();
    if (!hint.isEmpty()) {
        if (first != second)
            refuseDifferentFields(DifferentFieldsWithHint);
        else
            store(second, hint);
        return;
    }
    switch (m_host.dialogs().askYesNo(this, Dialogs::Kind::Confirmation, m_host.text(AskForHint))) {
    case Dialogs::Answer::Yes:
        m_ui->hintField()->clear();
        m_ui->hintField()->setFocus();
        break;
    case Dialogs::Answer::No:
        if (first != second)
            refuseDifferentFields(DifferentFieldsWithoutHint);
        else
            store(second, std::nullopt);
        break;
    default: break; // the box was closed: nothing is done
    }
}

void PasswordTab::store(const QString& password, const std::optional<QString>& hint)
{
    if (password.isEmpty() || SlowStep::isRunning())
        return;
    const bool stored = slowStep([&] { m_host.programPassword().set(password, hint); });
    if (!stored)
        return;
    // The password is set whether or not its archive can be written; the backup says so itself.
    static_cast<void>(m_host.BUCKAP_BAZA());
    OlderArchives::secure(m_host, this);
    QStringList events{m_host.text(PasswordCreated)};
    if (hint)
        events << m_host.text(HintCreated);
    m_host.LOG_FILES(events);
    clearSetFields();
    m_ui->passwordPages->setCurrentWidget(m_ui->passwordSetPage());
    m_ui->openRemovalButton()->setFocus();
    emit passwordSet();
}

bool PasswordTab::slowStep(const std::function<void()>& work)
{
    // The tab takes no second click while the key is derived; the window goes on.
    setEnabled(false);
    const bool done = guarded(m_host, this, [&] { m_host.runSlowStep(work); });
    setEnabled(true);
    return done;
}

void PasswordTab::refuseDifferentFields(int message)
{
    m_host.dialogs().error(this, m_host.text(message));
    clearSetFields();
    m_ui->newPasswordField()->setFocus();
}

void PasswordTab::clearSetFields()
{
    // The second first: it then differs from the first, which disables the
    // hint field and the set button; emptying the first disables the second.
    m_ui->repeatPasswordField()->clear();
    m_ui->newPasswordField()->clear();
}

void PasswordTab::openRemoval()
{
    m_ui->passwordPages->setCurrentWidget(m_ui->removePage());
    m_ui->currentPasswordField()->setFocus();
}

void PasswordTab::cancelRemoval()
{
    m_ui->currentPasswordField()->clear();
    m_ui->passwordPages->setCurrentWidget(m_ui->passwordSetPage());
    m_ui->openRemovalButton()->setFocus();
}

void PasswordTab::removePassword()
{
    const QString typed = trimmedPassword(m_ui->currentPasswordField()->text());
    if (SlowStep::isRunning())
        return;
    bool right = false;
    if (!slowStep([&] { right = m_host.programPassword().matches(typed); }))
        return;
    if (!right) {
        m_host.dialogs().error(this, m_host.text(WrongCurrentPassword));
        m_ui->currentPasswordField()->clear();
        return;
    }
    const bool removed = slowStep([&] { m_host.programPassword().remove(); });
    if (!removed)
        return;
    static_cast<void>(m_host.BUCKAP_BAZA());
    m_host.LOG_FILES(QStringList{m_host.text(PasswordRemoved), m_host.text(HintRemoved)});
    m_ui->currentPasswordField()->clear();
    m_ui->passwordPages->setCurrentWidget(m_ui->setPage());
    m_ui->newPasswordField()->setFocus();
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::QueryPass, false));
    emit passwordRemoved();
}
