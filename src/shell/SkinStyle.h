#pragma once

#include <QHash>
#include <QProxyStyle>

// The Fusion style as the skins draw it, with the pictures of buttons kept
// visible on every skin (a contrast of at least 3:1 with what they stand on).
// The theme's monochrome pictures are drawn in one dark grey that all but
// vanishes on a dark skin: they take the colour of the text the skin sets
// beside them instead (or black or white where that colour is too faint).
// A coloured picture that does not stand out from its background keeps its
// colours and gets a thin outline in such a colour.
class SkinStyle final : public QProxyStyle
{
    Q_OBJECT
public:
    SkinStyle();

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

    // The colour to draw a monochrome picture on `background` with: `text`
    // where it stands out clearly, else black or white, whichever stands out more.
    static QColor inkOn(const QColor& background, const QColor& text);
    // The contrast ratio of two colours, 1 to 21.
    static double contrast(const QColor& a, const QColor& b);

private:
    enum class Look { AsItIs, Recoloured, Outlined };
    // How `icon` at `size` is drawn on `background`.
    Look lookOf(const QIcon& icon, const QSize& size, const QColor& background) const;
    QIcon skinned(const QIcon& icon, const QSize& size, const QPalette& palette, bool onFace) const;

    mutable QHash<QString, Look> m_looks; // by picture, size and background
};
