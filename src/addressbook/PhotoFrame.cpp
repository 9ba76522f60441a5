/*
 * A label that shows a contact photo scaled to its current size. showPhoto decodes the bytes and
 * keeps the full image; resizeEvent refits from that kept image, never from the shown pixmap, so
 * repeated resizing loses no detail.
 */
#include "PhotoFrame.h"

#include <QPixmap>
#include <QResizeEvent>

PhotoFrame::PhotoFrame(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // The picture follows the frame; it never makes the frame grow.
    setMinimumSize(1, 1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    hide();
}

void PhotoFrame::showPhoto(const QByteArray& bytes, const QString& notice)
{
    if (bytes.isNull()) {
        clearPhoto();
        return;
    }
    PhotoDecoder::Result decoded = PhotoDecoder::decode(bytes);
    m_failure = decoded.failure;
    m_image = std::move(decoded.image);
    if (decoded.ok()) {
        setText(QString());
        fitPicture();
    } else {
        // On failure no image is kept: hasPicture reports false, resizing does not refit, and the
        // notice stands in the picture's place.
        m_image = QImage();
        setPixmap(QPixmap());
        setText(notice);
    }
    show();
}

void PhotoFrame::clearPhoto()
{
    m_image = QImage();
    m_failure = PhotoDecoder::Failure::None;
    setPixmap(QPixmap());
    setText(QString());
    hide();
}

void PhotoFrame::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    if (!m_image.isNull())
        fitPicture();
}

void PhotoFrame::fitPicture()
{
    setPixmap(QPixmap::fromImage(PhotoDecoder::fitted(m_image, contentsRect().size())));
}
