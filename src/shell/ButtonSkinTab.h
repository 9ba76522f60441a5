#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class ButtonSkinTab;
}
class PageHost;

// The floating button's settings: which of its pictures it shows. A picture
// chosen in the list is kept only once it is confirmed; the button shows it
// from its next appearance.
class ButtonSkinTab final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int ChangedText = 199;
    static constexpr int ItemHeight = 30;

    explicit ButtonSkinTab(PageHost& host, QWidget* parent = nullptr);
    ~ButtonSkinTab() override;

    // Nothing chosen in the list, the confirm button disabled, the stored picture shown.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onChosen(int index);
    void confirm();
    void showStoredPicture();

    struct Form;
    const std::unique_ptr<Form> m_ui;
    PageHost& m_host;
};
