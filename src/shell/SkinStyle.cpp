#include "SkinStyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <algorithm>
#include <cmath>

namespace {

constexpr double RoomyContrast = 7.0; // a colour this far off keeps 3:1 even half blended in
// A coloured picture is left as it is when a quarter of it stands out by this
// much from the colour it is taken to stand on: a button's face is a gradient
// around that colour.
constexpr double ClearContrast = 4.5;
constexpr double VisibleShare = 0.25;
constexpr int Tolerance = 24; // channel difference still taken as one colour

// A picture drawn in the skin's colours: a monochrome one in `ink` (its shape
// kept), a coloured one with an outline of `ink` around its shape. A disabled
// monochrome picture takes `disabledInk`; other disabled pictures stay as Qt greys them.
class SkinnedIconEngine final : public QIconEngine
{
public:
    SkinnedIconEngine(const QIcon& source, bool outlined, const QColor& ink, const QColor& disabledInk)
        : m_source(source), m_outlined(outlined), m_ink(ink), m_disabledInk(disabledInk)
    {
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatioF(), mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_source.actualSize(size, mode, state);
    }

    // `size` is in device pixels.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        if (m_outlined && mode == QIcon::Disabled)
            return m_source.pixmap(size, 1.0, mode, state);
        const QImage picture = m_source.pixmap(size, 1.0, QIcon::Normal, state)
                                   .toImage()
                                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QImage shape = picture;
        QPainter painter(&shape);
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(shape.rect(), mode == QIcon::Disabled ? m_disabledInk : m_ink);
        painter.end();
        if (!m_outlined)
            return QPixmap::fromImage(std::move(shape));

        // The shape in ink, widened by about a pixel in 24, under the picture.
        QImage result(picture.size(), QImage::Format_ARGB32_Premultiplied);
        result.fill(Qt::transparent);
        painter.begin(&result);
        const int width = std::max(1, qRound(picture.width() / 24.0));
        for (int dy = -width; dy <= width; ++dy) {
            for (int dx = -width; dx <= width; ++dx)
                painter.drawImage(dx, dy, shape);
        }
        painter.drawImage(0, 0, picture);
        painter.end();
        return QPixmap::fromImage(std::move(result));
    }

    QIconEngine* clone() const override { return new SkinnedIconEngine(*this); }

private:
    QIcon m_source;
    bool m_outlined;
    QColor m_ink;
    QColor m_disabledInk;
};

double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

QColor blackOrWhiteOn(const QColor& background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return SkinStyle::contrast(black, background) >= SkinStyle::contrast(white, background) ? black : white;
}

bool sameColour(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) <= Tolerance && std::abs(a.green() - b.green()) <= Tolerance &&
           std::abs(a.blue() - b.blue()) <= Tolerance;
}

} // namespace

SkinStyle::SkinStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

double SkinStyle::contrast(const QColor& a, const QColor& b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor SkinStyle::inkOn(const QColor& background, const QColor& text)
{
    // Thin strokes are drawn with soft edges that carry less contrast than
    // their colour: the text colour is kept only where it has room to spare.
    const QColor strongest = blackOrWhiteOn(background);
    const double own = contrast(text, background);
    return own >= RoomyContrast || own >= contrast(strongest, background) ? text : strongest;
}

SkinStyle::Look SkinStyle::lookOf(const QIcon& icon, const QSize& size, const QColor& background) const
{
    const QString key =
        QStringLiteral("%1 %2x%3 %4").arg(icon.cacheKey()).arg(size.width()).arg(size.height()).arg(background.rgb());
    if (const auto known = m_looks.constFind(key); known != m_looks.cend())
        return *known;
    // Pictures that change (the meter's, the chosen group's) come as new icons each time.
    if (m_looks.size() > 1024)
        m_looks.clear();

    const QImage picture = icon.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    QColor first;
    bool single = true;
    int seen = 0;
    int standingOut = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.alpha() < 128)
                continue; // soft edges
            ++seen;
            standingOut += contrast(pixel, background) >= ClearContrast;
            const int spread = std::max({pixel.red(), pixel.green(), pixel.blue()}) -
                               std::min({pixel.red(), pixel.green(), pixel.blue()});
            if (!first.isValid())
                first = pixel;
            single = single && spread <= Tolerance && sameColour(pixel, first);
        }
    }
    Look look = Look::AsItIs;
    if (seen > 0 && single)
        look = Look::Recoloured;
    else if (seen > 0 && standingOut < VisibleShare * seen)
        look = Look::Outlined;
    m_looks.insert(key, look);
    return look;
}

QIcon SkinStyle::skinned(const QIcon& icon, const QSize& size, const QPalette& palette, bool onFace) const
{
    if (icon.isNull())
        return icon;
    // What lies under the picture: the button's face where one is drawn, else
    // whatever the button stands on.
    const QColor background = palette.color(QPalette::Active, onFace ? QPalette::Button : QPalette::Window);
    const QPalette::ColorRole text = onFace ? QPalette::ButtonText : QPalette::WindowText;
    const Look look = lookOf(icon, size, background);
    if (look == Look::AsItIs)
        return icon;
    const QColor ink = look == Look::Recoloured ? inkOn(background, palette.color(QPalette::Active, text))
                                                : blackOrWhiteOn(background);
    return QIcon(new SkinnedIconEngine(icon, look == Look::Outlined, ink, palette.color(QPalette::Disabled, text)));
}

void SkinStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    if (element == CE_ToolButtonLabel) {
        if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            QStyleOptionToolButton copy(*tool);
            const bool raised =
                !(tool->state & State_AutoRaise) || (tool->state & (State_MouseOver | State_Sunken | State_On));
            copy.icon = skinned(tool->icon, tool->iconSize, tool->palette, raised);
            QProxyStyle::drawControl(element, &copy, painter, widget);
            return;
        }
    }
    if (element == CE_PushButtonLabel) {
        if (const auto* push = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            QStyleOptionButton copy(*push);
            copy.icon =
                skinned(push->icon, push->iconSize, push->palette, !(push->features & QStyleOptionButton::Flat));
            QProxyStyle::drawControl(element, &copy, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
