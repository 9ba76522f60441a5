#include "SkinTab.h"
#include "ui_SkinTab.h"

#include "SkinEngine.h"
#include "ui/PageHost.h"
#include "core/Settings.h"
#include "platform/DesktopServices.h"

#include <QSignalBlocker>

SkinTab::SkinTab(PageHost& host, SkinEngine& skins, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::SkinTab>()), m_host(host), m_skins(skins)
{
    m_ui->setupUi(this);
    QFont link = m_ui->sWebLabel1->font();
    link.setUnderline(true);
    m_ui->sWebLabel1->setFont(link);
    connect(m_ui->sComboBox23, &QComboBox::activated, this, &SkinTab::chooseSkin);
    connect(m_ui->sWebLabel1, &QToolButton::clicked, this,
            [this] { m_host.desktop().openAddress(QLatin1String(SkinsAddress)); });
    connect(m_ui->sTrackBar1, &QSlider::valueChanged, this, &SkinTab::setHue);
    connect(m_ui->sTrackBar2, &QSlider::valueChanged, this, &SkinTab::setSaturation);
    connect(m_ui->sSpeedButton119, &QToolButton::clicked, this, &SkinTab::setDefaultShades);
}

SkinTab::~SkinTab() = default;

void SkinTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void SkinTab::refresh()
{
    QComboBox* list = m_ui->sComboBox23;
    list->clear();
    list->addItems(SkinEngine::skinNames(m_host.programFolder() + QStringLiteral("Skins/")));
    list->setCurrentIndex(list->findText(m_skins.skinName(), Qt::MatchExactly | Qt::MatchCaseSensitive));

    const Settings& settings = m_host.settings();
    const QSignalBlocker quietHue(m_ui->sTrackBar1);
    const QSignalBlocker quietSaturation(m_ui->sTrackBar2);
    m_ui->sTrackBar1->setValue(settings.value(Keys::SkinsColor1));
    m_ui->sTrackBar2->setValue(settings.value(Keys::SkinsColor2));
}

void SkinTab::chooseSkin(int index)
{
    const QString name = m_ui->sComboBox23->itemText(index);
    if (index < 0 || name == m_skins.skinName())
        return;
    if (!m_skins.setSkinByName(name))
        qWarning("The skin %s could not be read", qUtf8Printable(name));
    applySkin();
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::SkinsName, name));
}

void SkinTab::setHue(int offset)
{
    m_skins.setHue(offset);
    applySkin();
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::SkinsColor1, offset));
}

void SkinTab::setSaturation(int change)
{
    m_skins.setSaturation(change);
    applySkin();
    m_host.reportSettingsWrite(m_host.settings().setValue(Keys::SkinsColor2, change));
}

void SkinTab::setDefaultShades()
{
    {
        // Both sliders move, and the program is drawn once.
        const QSignalBlocker quietHue(m_ui->sTrackBar1);
        const QSignalBlocker quietSaturation(m_ui->sTrackBar2);
        m_ui->sTrackBar1->setValue(0);
        m_ui->sTrackBar2->setValue(0);
    }
    m_skins.setHue(0);
    m_skins.setSaturation(0);
    applySkin();
    FileResult written = m_host.settings().setValue(Keys::SkinsColor1, 0);
    written.add(m_host.settings().setValue(Keys::SkinsColor2, 0));
    m_host.reportSettingsWrite(written);
}

void SkinTab::applySkin()
{
    m_skins.apply();
    emit skinApplied();
}
