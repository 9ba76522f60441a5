#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class SkinTab;
}
class PageHost;
class SkinEngine;

// The skin settings: the skin of the program, chosen from the skin folder,
// and the hue offset and saturation change of its colours. Every change is
// drawn at once across the program and stored.
class SkinTab final : public QWidget
{
    Q_OBJECT
public:
    // Where more skins can be downloaded.
    static constexpr const char* SkinsAddress = "https://www.kelmora.org/skins/";
    // The captions of the two sliders.
    static constexpr int HueCaption = 352;
    static constexpr int SaturationCaption = 353;

    SkinTab(PageHost& host, SkinEngine& skins, QWidget* parent = nullptr);
    ~SkinTab() override;

    // Lists the skins of the skin folder with the current one chosen, and
    // puts the sliders at the stored values.
    void refresh();

signals:
    // The engine has drawn the program in a changed skin or palette.
    void skinApplied();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseSkin(int index);
    void setHue(int offset);
    void setSaturation(int change);
    void setDefaultShades();
    void applySkin();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
    SkinEngine& m_skins;
};
