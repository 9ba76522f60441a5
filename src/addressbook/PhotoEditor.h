#pragma once

#include <QObject>

class PageHost;
class PhotoFrame;
class QAbstractButton;
class QWidget;

// The photo of the contact on the edit page: shown in its frame, set from a
// JPEG file of at most 30,000 bytes, deleted, or saved back to a file
// byte for byte. Every change is written at once.
class PhotoEditor final : public QObject
{
    Q_OBJECT
public:
    static constexpr const char* HelpAddress = "https://www.kelmora.org/help/photo/";
    // The file dialogs' filter: Qt matches these patterns with letter case.
    static constexpr const char* FileFilter = "JPEG (*.jpg *.jpeg *.JPG *.JPEG)";
    static constexpr const char* SuggestedFileName = "Image.jpg";

    struct Controls
    {
        PhotoFrame* frame;
        QAbstractButton* setButton;
        QAbstractButton* deleteButton;
        QAbstractButton* saveButton;
        QAbstractButton* helpButton;
    };

    PhotoEditor(PageHost& host, const Controls& controls, QWidget* page);

    // Shows the photo of `contactId`; delete and save are offered when it has
    // one. False when it cannot be read (the user has been told why).
    [[nodiscard]] bool open(qint64 contactId);

private:
    [[nodiscard]] bool refresh();
    void setPhoto();
    void deletePhoto();
    void savePhoto();
    // The bytes of the file at `path` when they can be stored as the photo;
    // null, with the user told why, when not.
    QByteArray acceptableFile(const QString& path);

    PageHost& m_host;
    const Controls m_controls;
    QWidget* const m_page;
    qint64 m_contactId = 0;
};
