#include "ButtonSkinTab.h"
#include "ui_ButtonSkinTab.h"

#include "ButtonPictures.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "ui/PageHost.h"

#include <QStandardItemModel>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct ButtonSkinTab::Form final : Ui::ButtonSkinTab
{
    QToolButton* confirmButton() const { return sSpeedButton104; }
    QComboBox* skinSelector() const { return sComboBox22; }
};

ButtonSkinTab::ButtonSkinTab(PageHost& host, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host)
{
    m_ui->setupUi(this);
    QComboBox* list = m_ui->skinSelector();
    list->setIconSize(ButtonPictures::Size);
    auto* pictures = new QStandardItemModel(list);
    for (int number = 0; number < ButtonPictures::Count; ++number) {
        auto* item = new QStandardItem(QIcon(ButtonPictures::picture(number, devicePixelRatioF())), QString());
        // Shown as its picture only; read out by its number.
        item->setData(QString::number(number + 1), Qt::AccessibleTextRole);
        item->setData(QSize(ButtonPictures::Size.width() + 8, ItemHeight), Qt::SizeHintRole);
        pictures->appendRow(item);
    }
    list->setModel(pictures);
    connect(list, &QComboBox::activated, this, &ButtonSkinTab::onChosen);
    connect(m_ui->confirmButton(), &QToolButton::clicked, this, &ButtonSkinTab::confirm);
    refresh();
}

ButtonSkinTab::~ButtonSkinTab() = default;

void ButtonSkinTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void ButtonSkinTab::refresh()
{
    m_ui->skinSelector()->setCurrentIndex(-1);
    m_ui->confirmButton()->setEnabled(false);
    showStoredPicture();
}

void ButtonSkinTab::onChosen(int index)
{
    m_ui->confirmButton()->setEnabled(index >= 0);
    if (index >= 0)
        m_ui->confirmButton()->setFocus(Qt::OtherFocusReason);
}

void ButtonSkinTab::confirm()
{
    const int chosen = m_ui->skinSelector()->currentIndex();
    if (chosen < 0)
        return;
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::SkinButton, chosen));
    m_ui->confirmButton()->setEnabled(false);
    showStoredPicture();
    m_host.dialogs().information(this, m_host.text(ChangedText));
}

void ButtonSkinTab::showStoredPicture()
{
    // Drawn with twice the detail and shown twice the size, so the picture can be seen.
    const qreal ratio = devicePixelRatioF();
    QPixmap picture = ButtonPictures::picture(m_host.settings().value(Keys::SkinButton), ratio * 2.0);
    picture.setDevicePixelRatio(ratio);
    m_ui->buttonPicture->setPixmap(picture);
}
