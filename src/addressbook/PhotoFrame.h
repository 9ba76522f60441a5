#pragma once

#include "PhotoDecoder.h"

#include <QImage>
#include <QLabel>

// A contact's photo in its frame: fitted without distortion, hidden when the
// contact has none, and a short notice in place of the picture when the
// stored bytes do not decode, so that a damaged photo never interrupts the
// user with a box at every row change.
class PhotoFrame final : public QLabel
{
    Q_OBJECT
public:
    explicit PhotoFrame(QWidget* parent = nullptr);

    // Shows the photo held in `bytes`; a null array hides the frame.
    // `notice` is what the frame says when the bytes do not decode.
    void showPhoto(const QByteArray& bytes, const QString& notice);
    // No photo: the frame is emptied and hidden.
    void clearPhoto();

    bool hasPicture() const { return !m_image.isNull(); }
    PhotoDecoder::Failure failure() const { return m_failure; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitPicture();

    QImage m_image;
    PhotoDecoder::Failure m_failure = PhotoDecoder::Failure::None;
};
