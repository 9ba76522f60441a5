#include "GeneratorPage.h"
#include "ui_GeneratorPage.h"

#include "core/PasswordGenerator.h"
#include "platform/Dialogs.h"
#include "ui/Guarded.h"
#include "ui/PageHost.h"

#include <QFontDatabase>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct GeneratorPage::Form final : Ui::GeneratorPage
{
    ClampingSpinBox* countSpinner() const { return sSpinEdit3; }
    QPushButton* generateButton() const { return sButton1; }
    ClampingSpinBox* lengthSpinner() const { return sSpinEdit2; }
    QPlainTextEdit* passwordsText() const { return sMemo7; }
};

using PasswordGenerator::CharacterClass;

namespace {

constexpr int NoCharactersChosenMessage = 191;

} // namespace

GeneratorPage::GeneratorPage(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    // Blanks and look-alike characters (l, 1, I) must be told apart before copying.
    m_ui->passwordsText()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    connect(m_ui->generateButton(), &QPushButton::clicked, this, &GeneratorPage::generateList);
}

GeneratorPage::~GeneratorPage() = default;

void GeneratorPage::generateList()
{
    m_ui->passwordsText()->clear();
    // A value still being typed counts as typed, brought into range.
    m_ui->lengthSpinner()->interpretText();
    m_ui->countSpinner()->interpretText();
    const int count = m_ui->countSpinner()->value();
    const int length = m_ui->lengthSpinner()->value();

    QList<CharacterClass> chosen;
    const std::pair<QCheckBox*, CharacterClass> boxes[] = {
        {m_ui->sCheckBox1, CharacterClass::Digits},        {m_ui->sCheckBox6, CharacterClass::LatinLower},
        {m_ui->sCheckBox7, CharacterClass::LatinUpper},    {m_ui->sCheckBox8, CharacterClass::Symbols},
        {m_ui->sCheckBox9, CharacterClass::CyrillicLower}, {m_ui->sCheckBox10, CharacterClass::CyrillicUpper},
    };
    for (const auto& [box, characterClass] : boxes) {
        if (box->isChecked())
            chosen << characterClass;
    }
    const QString alphabet = PasswordGenerator::alphabet(chosen);
    if (alphabet.isEmpty()) {
        m_host.dialogs().show(this, Dialogs::Kind::Plain, m_host.text(NoCharactersChosenMessage));
        return;
    }

    QStringList passwords;
    // A random source that fails reaches the user led by a sentence in the interface language.
    const bool made = guarded(m_host, this, [&] {
        for (int i = 0; i < count; ++i)
            passwords << PasswordGenerator::generate(alphabet, length);
    });
    if (!made)
        return;
    m_ui->passwordsText()->setPlainText(passwords.join(QLatin1Char('\n')));
}
