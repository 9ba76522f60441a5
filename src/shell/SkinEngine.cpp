/*
 * Reads a skin as named colours from the "Skin" group of an INI file in the skin folder, keeping
 * them as stored. On each call it builds a palette from them on top of Fusion's standard palette.
 * Hue and saturation are applied at that point, and disabled colours are derived from the active
 * ones. apply() installs SkinStyle if it is not yet the application style, then sets the palette.
 * Call setSkinFolder before setSkinByName; hue and saturation can change at any time and take
 * effect on the next palette().
 */
#include "SkinEngine.h"

#include "SkinStyle.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace {

struct Role
{
    const char* key;
    QPalette::ColorRole role;
};

// The skin keys that set palette roles; "Title" is read only by titleColour().
constexpr Role Roles[] = {
    {"Window", QPalette::Window},       {"WindowText", QPalette::WindowText},
    {"Base", QPalette::Base},           {"AlternateBase", QPalette::AlternateBase},
    {"Button", QPalette::Button},       {"ButtonText", QPalette::ButtonText},
    {"Highlight", QPalette::Highlight}, {"HighlightedText", QPalette::HighlightedText},
};

QColor mix(const QColor& from, const QColor& to, float share)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * share,
                            from.greenF() + (to.greenF() - from.greenF()) * share,
                            from.blueF() + (to.blueF() - from.blueF()) * share);
}

// A disabled control keeps its shape but fades: its texts move most of the way
// towards their background, and its fields take the window's colour.
void fadeDisabled(QPalette& palette)
{
    // Texts and highlights move 60% towards their background; fields 80% and button faces 50%
    // towards the window.
    constexpr float Fade = 0.6f;
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    const QColor button = palette.color(QPalette::Active, QPalette::Button);
    const QColor base = palette.color(QPalette::Active, QPalette::Base);
    palette.setColor(QPalette::Disabled, QPalette::WindowText,
                     mix(palette.color(QPalette::Active, QPalette::WindowText), window, Fade));
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     mix(palette.color(QPalette::Active, QPalette::Text), window, Fade));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     mix(palette.color(QPalette::Active, QPalette::ButtonText), button, Fade));
    palette.setColor(QPalette::Disabled, QPalette::Base, mix(base, window, 0.8f));
    palette.setColor(QPalette::Disabled, QPalette::Button, mix(button, window, 0.5f));
    palette.setColor(QPalette::Disabled, QPalette::Highlight,
                     mix(palette.color(QPalette::Active, QPalette::Highlight), window, Fade));
    palette.setColor(QPalette::Disabled, QPalette::HighlightedText,
                     mix(palette.color(QPalette::Active, QPalette::HighlightedText), window, Fade));
}

QFileInfoList skinFiles(const QString& folder)
{
    // Folders are left out and hidden files kept, sorted by name regardless of case, so the first
    // file in that order comes first.
    return QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
}

// The colours of a skin file; none when the file is no skin.
QHash<QString, QColor> coloursOf(const QString& path)
{
    QHash<QString, QColor> colours;
    // Values that do not parse as colours are dropped, so a file with none yields an empty hash
    // and counts as no skin.
    QSettings skin(path, QSettings::IniFormat);
    skin.beginGroup(QStringLiteral("Skin"));
    for (const QString& key : skin.childKeys()) {
        const QColor colour = QColor::fromString(skin.value(key).toString());
        if (colour.isValid())
            colours.insert(key, colour);
    }
    return colours;
}

} // namespace

QString SkinEngine::nameOf(const QString& fileName)
{
    // "Blue.dark.kskin" gives "Blue"; a name starting with '.' gives an empty string.
    return fileName.section(QLatin1Char('.'), 0, 0);
}

bool SkinEngine::setSkinByName(const QString& name)
{
    // The name is kept even when no file matches; the cleared colours make palette() return plain
    // Fusion.
    m_name = name;
    m_colours.clear();
    for (const QFileInfo& entry : skinFiles(m_folder)) {
        if (nameOf(entry.fileName()) != name)
            continue;
        // Read once here; hue and saturation are applied whenever a colour is asked for.
        m_colours = coloursOf(entry.filePath());
        // Several files can share a name: the first, in name order, that holds colours wins.
        if (!m_colours.isEmpty())
            return true;
    }
    return false;
}

QStringList SkinEngine::skinNames(const QString& folder)
{
    QStringList names;
    for (const QFileInfo& entry : skinFiles(folder)) {
        const QString name = nameOf(entry.fileName());
        // Each file is read to check it holds colours; empty names and repeats are skipped.
        if (!name.isEmpty() && !names.contains(name) && !coloursOf(entry.filePath()).isEmpty())
            names << name;
    }
    return names;
}

QColor SkinEngine::adjusted(const QColor& colour) const
{
    float h = 0, s = 0, l = 0, a = 0;
    colour.getHslF(&h, &s, &l, &a);
    // HSL reports -1 as the hue of a grey; its saturation is 0, so the turn changes nothing.
    if (h < 0) // grey has no hue to turn
        h = 0;
    // A hue of 0.9 with an offset of 90 gives 0.9 + 0.25 + 1 = 2.15, which wraps to 0.15.
    h = std::fmod(h + m_hue / 360.0f + 1.0f, 1.0f);
    // A change of +50 takes a saturation of 0.6 to 0.9; -100 turns every colour grey; results are
    // held to 0..1.
    s = std::clamp(s * (1.0f + m_saturation / 100.0f), 0.0f, 1.0f);
    return QColor::fromHslF(h, s, l, a);
}

QPalette SkinEngine::palette() const
{
    // A Fusion style is built only for its standard palette and freed on return.
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QPalette palette = fusion->standardPalette();
    if (m_colours.isEmpty())
        return palette;
    for (const Role& role : Roles) {
        const QColor colour = m_colours.value(QLatin1String(role.key));
        if (colour.isValid())
            palette.setColor(role.role, adjusted(colour));
    }
    // Text follows the adjusted WindowText, since no skin key sets Text.
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    fadeDisabled(palette);
    return palette;
}

QColor SkinEngine::titleColour() const
{
    const QColor colour = m_colours.value(QStringLiteral("Title"));
    // Without a valid "Title" colour the panel takes the palette's Mid.
    return colour.isValid() ? adjusted(colour) : palette().color(QPalette::Mid);
}

void SkinEngine::apply() const
{
    // A new style would polish every widget again: only the palette changes between skins.
    if (!qobject_cast<SkinStyle*>(QApplication::style()))
        QApplication::setStyle(new SkinStyle);
    QApplication::setPalette(palette());
}
