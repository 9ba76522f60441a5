/*
 * A checkable button drawn as a rounded track with a knob. When on, the track takes the highlight
 * colour and the knob sits at the right; when off, it takes the button colour and the knob sits at
 * the left. showCaption sets the button's text to the caption of the present state whenever the
 * state or either caption changes. sizeHint leaves room for the longer caption, so the widget's
 * width does not change when it is toggled.
 */
#include "ToggleSlider.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {
constexpr int TrackWidth = 44;
constexpr int TrackHeight = 22;
} // namespace

ToggleSlider::ToggleSlider(QWidget* parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setChecked(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::toggled, this, &ToggleSlider::showCaption);
}

void ToggleSlider::setCaptionOn(const QString& caption)
{
    m_captionOn = caption;
    showCaption();
}

void ToggleSlider::setCaptionOff(const QString& caption)
{
    m_captionOff = caption;
    showCaption();
}

void ToggleSlider::showCaption()
{
    // The caption is the button's text, so screen readers announce it too.
    setText(isOn() ? m_captionOn : m_captionOff);
    // The text width changes with the caption, so the layout is asked to read sizeHint again.
    updateGeometry();
    update();
}

QSize ToggleSlider::sizeHint() const
{
    const int textWidth =
        std::max(fontMetrics().horizontalAdvance(m_captionOn), fontMetrics().horizontalAdvance(m_captionOff));
    // Example: captions 30 and 40 pixels wide give a width of 44 + 10 + 40 = 94; the height is the
    // taller of the track and a text line, plus 4.
    return {TrackWidth + 10 + textWidth, std::max(TrackHeight, fontMetrics().height()) + 4};
}

void ToggleSlider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track(1, (height() - TrackHeight) / 2.0, TrackWidth, TrackHeight);
    painter.setPen(palette().color(QPalette::Mid));
    painter.setBrush(isOn() ? palette().color(QPalette::Highlight) : palette().color(QPalette::Button));
    painter.drawRoundedRect(track, TrackHeight / 2.0, TrackHeight / 2.0);
    const qreal knob = TrackHeight - 4;
    const qreal knobX = isOn() ? track.right() - knob - 2 : track.left() + 2;
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawEllipse(QRectF(knobX, track.top() + 2, knob, knob));
    if (hasFocus()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRoundedRect(track.adjusted(-1, -1, 1, 1), TrackHeight / 2.0, TrackHeight / 2.0);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(QRect(TrackWidth + 10, 0, width() - TrackWidth - 10, height()), Qt::AlignVCenter, text());
}
