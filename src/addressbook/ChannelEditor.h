#pragma once

#include "storage/ChannelStore.h"
#include "ui/PageHost.h"
#include "ui/ValueListBoxes.h"

#include <QObject>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

// The editor of one channel of the contact on the edit page: a box to choose
// create or delete, a box to type a new value and a box to pick the value to
// delete; one of the three is shown at a time. Every change is written at once.
class ChannelEditor final : public QObject
{
    Q_OBJECT
public:
    // The editor's controls, made by the page's form.
    struct Controls
    {
        QWidget* editor;
        QWidget* chooseBox;
        QAbstractButton* chooseCreate;
        QAbstractButton* chooseDelete;
        QWidget* createBox;
        QLineEdit* createField;
        QAbstractButton* createStore;
        QAbstractButton* createCancel;
        QWidget* deleteBox;
        QComboBox* deleteSelector;
        QAbstractButton* deleteButton;
        QAbstractButton* deleteCancel;
    };

    ChannelEditor(PageHost& host, ChannelStore::Channel channel, const Controls& controls, QWidget* page);

    // Shows the editor for the values of `contactId` with the choice of
    // create or delete (delete offered when there is a value). False when the
    // values cannot be read (the user has been told why); the editor stays
    // closed then.
    [[nodiscard]] bool open(qint64 contactId);
    // Hides the editor.
    void close();
    ChannelStore::Channel channel() const { return m_channel; }

signals:
    // A value was created or deleted, or the user cancelled: the page closes
    // its editors.
    void finished();

private:
    [[nodiscard]] bool reload();
    void chooseCreate();
    void storeNew();
    void chooseDelete();
    void deleteChosen();
    // "ЗАПИСЬ " value " СОЗДАНА !" and its kin.
    QString aboutValue(const QString& value, int after) const;

    PageHost& m_host;
    const ChannelStore::Channel m_channel;
    const Controls m_controls;
    QWidget* const m_page;
    qint64 m_contactId = 0;
    QStringList m_values; // the contact's values as last read
    ValueListBoxes m_boxes;
};
