#include "PassPage.h"
#include "ui_PassPage.h"

#include "core/Settings.h"

PassPage::PassPage(const Settings& settings, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::PassPage>()), m_settings(settings)
{
    m_ui->setupUi(this);
    // The details show the current entry; they are never typed into.
    for (QLineEdit* field : {m_ui->sEdit20, m_ui->sEdit19, m_ui->sEdit18})
        field->setReadOnly(true);
    m_ui->sMemo3->setReadOnly(true);
    m_ui->sEdit18->setStyleSheet(QStringLiteral("lineedit-password-character: 35;")); // '#'
    // The font size changes only through the spinner's arrows.
    m_ui->sSpinEdit1->findChild<QLineEdit*>()->setReadOnly(true);
    m_ui->sSplitter1->setStretchFactor(1, 1);

    connect(m_ui->sSpinEdit1, &QSpinBox::valueChanged, this, &PassPage::applyFontSize);
}

PassPage::~PassPage() = default;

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

void PassPage::setGroupName(const QString& name)
{
    m_ui->sPanel13->setText(name);
}

void PassPage::setStatusText(const QString& text)
{
    m_ui->sPanel29->setText(text);
}

void PassPage::setFontSize(int size)
{
    m_ui->sSpinEdit1->setValue(size);
    applyFontSize(m_ui->sSpinEdit1->value());
}

void PassPage::applyFontSize(int size)
{
    QFont font = m_ui->sDBGrid1->font();
    font.setPointSize(size);
    font.setBold(true);
    m_ui->sDBGrid1->setFont(font);
    m_settings.setValue(Keys::SizeText, size);
}

void PassPage::setPasswordMasked(bool masked)
{
    m_ui->sEdit18->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
}

void PassPage::focusEntryList()
{
    m_ui->sDBGrid1->setFocus();
}
