/*
 * A toggle switch whose on/off state is the button's checked state. Its two captions are
 * Q_PROPERTY members, so forms and other code can set them by name through Qt's property system.
 */
#pragma once

#include <QAbstractButton>

// A two-position slider that shows the caption of its present position.
class ToggleSlider final : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(QString captionOn READ captionOn WRITE setCaptionOn)
    Q_PROPERTY(QString captionOff READ captionOff WRITE setCaptionOff)
public:
    explicit ToggleSlider(QWidget* parent = nullptr);

    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }

    QString captionOn() const { return m_captionOn; }
    void setCaptionOn(const QString& caption);
    QString captionOff() const { return m_captionOff; }
    void setCaptionOff(const QString& caption);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showCaption();

    QString m_captionOn;
    QString m_captionOff;
};
