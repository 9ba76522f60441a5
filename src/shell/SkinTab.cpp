/*
 * Shows the skin list and the hue and saturation sliders, and turns each user change into three
 * steps: a SkinEngine call, a redraw through applySkin, and a settings write passed to
 * reportSettingsWrite. refresh runs at every show and loads the skin folder's names and the stored
 * slider values without treating them as changes. applySkin emits skinApplied after the engine has
 * drawn.
 */
#include "SkinTab.h"
#include "ui_SkinTab.h"

#include "SkinEngine.h"
#include "core/Settings.h"
#include "platform/DesktopServices.h"
#include "ui/PageHost.h"

#include <QSignalBlocker>

// The form's controls by what they do; the form keeps the names the
// language table and the tests find them by.
struct SkinTab::Form final : Ui::SkinTab
{
    QToolButton* defaultShadesButton() const { return sSpeedButton119; }
    QToolButton* downloadSkinsButton() const { return sWebLabel1; }
    QSlider* hueSlider() const { return sTrackBar1; }
    QSlider* saturationSlider() const { return sTrackBar2; }
    QComboBox* skinSelector() const { return sComboBox23; }
};

SkinTab::SkinTab(PageHost& host, SkinEngine& skins, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Form>()), m_host(host), m_skins(skins)
{
    // setupUi must run first, because it creates the widgets that the Form accessors return.
    m_ui->setupUi(this);
    QFont link = m_ui->downloadSkinsButton()->font();
    link.setUnderline(true);
    m_ui->downloadSkinsButton()->setFont(link);
    // activated fires only on a user's choice, so the setCurrentIndex in refresh never reaches
    // chooseSkin.
    connect(m_ui->skinSelector(), &QComboBox::activated, this, &SkinTab::chooseSkin);
    connect(m_ui->downloadSkinsButton(), &QToolButton::clicked, this,
            [this] { m_host.desktop().openAddress(QLatin1String(SkinsAddress)); });
    connect(m_ui->hueSlider(), &QSlider::valueChanged, this, &SkinTab::setHue);
    connect(m_ui->saturationSlider(), &QSlider::valueChanged, this, &SkinTab::setSaturation);
    connect(m_ui->defaultShadesButton(), &QToolButton::clicked, this, &SkinTab::setDefaultShades);
}

SkinTab::~SkinTab() = default;

void SkinTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    refresh();
}

void SkinTab::refresh()
{
    QComboBox* list = m_ui->skinSelector();
    list->clear();
    list->addItems(SkinEngine::skinNames(m_host.programFolder() + QStringLiteral("Skins/")));
    // findText gives -1 when the engine's current skin is not in the folder, which leaves no item
    // selected.
    list->setCurrentIndex(list->findText(m_skins.skinName(), Qt::MatchExactly | Qt::MatchCaseSensitive));

    const Settings& settings = m_host.settings();
    // Without these blockers, setValue would call setHue and setSaturation, which would redraw the
    // program and write back the values just read.
    const QSignalBlocker quietHue(m_ui->hueSlider());
    const QSignalBlocker quietSaturation(m_ui->saturationSlider());
    m_ui->hueSlider()->setValue(settings.value(Keys::SkinsColor1));
    m_ui->saturationSlider()->setValue(settings.value(Keys::SkinsColor2));
}

void SkinTab::chooseSkin(int index)
{
    const QString name = m_ui->skinSelector()->itemText(index);
    if (index < 0 || name == m_skins.skinName())
        return;
    // A skin that cannot be read is only logged; the engine still redraws and the name is still
    // stored.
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
        const QSignalBlocker quietHue(m_ui->hueSlider());
        const QSignalBlocker quietSaturation(m_ui->saturationSlider());
        m_ui->hueSlider()->setValue(0);
        m_ui->saturationSlider()->setValue(0);
    }
    // The blockers have gone out of scope, so the engine takes both zeros here and draws once, and
    // the two writes are merged into one FileResult that is reported once.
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
