#include "StrengthMeter.h"

#include "GuiResources.h"
#include "PageHost.h"
#include "core/AccessibleTexts.h"
#include "core/PasswordStrength.h"
#include "FieldRules.h"
#include "platform/Dialogs.h"

#include <QEvent>
#include <QLineEdit>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

#include <algorithm>

namespace {

const char* const LevelProperty = "kelmoraStrengthLevel";
constexpr int PadlockGrid = 16;

struct Shades
{
    QColor light;
    QColor dark;
};
constexpr Shades Gold{QColor(0xff, 0xe0, 0x82), QColor(0xc7, 0x8a, 0x00)};
constexpr Shades Grey{QColor(0xd6, 0xd6, 0xd6), QColor(0x8c, 0x8c, 0x8c)};

// One padlock of the theme's picture, filled with a vertical gradient so it
// reads as metal rather than a flat stamp.
QImage padlock(QSvgRenderer& renderer, const QSize& pixels, const Shades& shades)
{
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QLinearGradient metal(0, 0, 0, pixels.height());
    metal.setColorAt(0, shades.light);
    metal.setColorAt(1, shades.dark);
    painter.fillRect(picture.rect(), metal);
    return picture;
}

int levelOf(const QToolButton* meter)
{
    const QVariant level = meter->property(LevelProperty);
    return level.isValid() ? level.toInt() : -1;
}

// A screen reader cannot see the padlocks: the description says the level.
void describe(PageHost& host, QToolButton* meter)
{
    meter->setAccessibleDescription(
        host.text(AccessibleTexts::StrengthLevel).arg(levelOf(meter)).arg(StrengthMeter::PadlockCount));
}

void show(PageHost& host, QToolButton* meter, int level)
{
    if (levelOf(meter) == level)
        return;
    meter->setProperty(LevelProperty, level);
    meter->setIcon(StrengthMeter::icon(level));
    describe(host, meter);
}

// The language is chosen on another page: the description takes it up when
// the meter is shown again.
class DescriptionLanguage final : public QObject
{
public:
    DescriptionLanguage(PageHost& host, QToolButton* meter) : QObject(meter), m_host(host), m_meter(meter)
    {
        meter->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_meter && event->type() == QEvent::Show)
            describe(m_host, m_meter);
        return false;
    }

private:
    PageHost& m_host;
    QToolButton* m_meter;
};

} // namespace

QPixmap StrengthMeter::image(int level, qreal devicePixelRatio)
{
    const int gold = std::clamp(level, 0, PadlockCount);
    const QSize pixels = (QSizeF(ImageSize) * devicePixelRatio).toSize();
    QImage strip(pixels, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);

    GuiResources::load();
    QSvgRenderer renderer(QStringLiteral(":/icons/padlock.svg"));
    const qreal slot = qreal(pixels.width()) / PadlockCount;
    // The theme's padlock is drawn on a 16-pixel grid: kept at that size its
    // edges fall on whole pixels and stay sharp (its margins are transparent).
    const int side = qRound(PadlockGrid * devicePixelRatio);
    const QImage goldLock = padlock(renderer, QSize(side, side), Gold);
    const QImage greyLock = padlock(renderer, QSize(side, side), Grey);
    QPainter painter(&strip);
    for (int i = 0; i < PadlockCount; ++i) {
        const QPoint at(qRound(i * slot + (slot - side) / 2), (pixels.height() - side) / 2);
        painter.drawImage(at, i < gold ? goldLock : greyLock);
    }
    painter.end();

    QPixmap result = QPixmap::fromImage(strip);
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QIcon StrengthMeter::icon(int level)
{
    QIcon icon;
    icon.addPixmap(image(level, 1));
    icon.addPixmap(image(level, 2));
    return icon;
}

void StrengthMeter::attach(PageHost& host, QToolButton* meter, QLineEdit* password, bool dropLeadingBlanks)
{
    meter->setIconSize(ImageSize);
    meter->setToolButtonStyle(Qt::ToolButtonIconOnly);
    meter->setProperty(LevelProperty, QVariant());
    show(host, meter, 0);
    new DescriptionLanguage(host, meter);
    QObject::connect(password, &QLineEdit::textChanged, meter, [&host, meter, password] {
        show(host, meter, PasswordStrength::level(password->text(), levelOf(meter), QLocale()));
    });
    // Connected after the meter: the level is judged first, then the shorter text is judged again.
    if (dropLeadingBlanks)
        FieldRules::dropLeadingBlanks(password);
    QObject::connect(meter, &QToolButton::clicked, meter,
                     [&host, meter] { host.dialogs().information(meter->window(), host.text(ExplanationMessage)); });
}

int StrengthMeter::shownLevel(const QToolButton* meter)
{
    return levelOf(meter);
}
