#pragma once

#include <QColor>
#include <QHash>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <algorithm>

// Draws the program in one skin of the skin folder: a palette file
// "<name>.kskin" under the Fusion style, with its colours shifted by a hue
// offset (0..360) and a saturation change (-100..100).
class SkinEngine final
{
public:
    void setSkinFolder(const QString& folder) { m_folder = folder; }
    // False when the folder holds no skin of that name (the default look is used).
    bool setSkinByName(const QString& name);
    // Values from the settings file may be anything: the hue offset is taken
    // round the colour circle into 0..359, the saturation change held to -100..100.
    void setHue(int offset) { m_hue = ((offset % 360) + 360) % 360; }
    void setSaturation(int change) { m_saturation = std::clamp(change, -100, 100); }

    const QString& skinName() const { return m_name; }
    // The palette of the current skin with hue and saturation applied.
    QPalette palette() const;
    // Colour of the title panel.
    QColor titleColour() const;
    // Applies style and palette to the whole application.
    void apply() const;

    // A skin's name: its file or folder name up to the first '.'.
    static QString nameOf(const QString& fileName);
    // The skins of a folder: the names of its files that hold a skin, in the
    // order of their file names, each once. Folders and other files are left out.
    static QStringList skinNames(const QString& folder);

private:
    QColor adjusted(const QColor& colour) const;

    QString m_folder;
    QString m_name;
    QHash<QString, QColor> m_colours; // the skin file's colours, as stored
    int m_hue = 0;
    int m_saturation = 0;
};
