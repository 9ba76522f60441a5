#pragma once

#include "storage/AddressStore.h"
#include "ui/PageHost.h"
#include "ui/ValueListBoxes.h"

#include <QObject>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QWidget;

// One address list (web or mail) of the entry on the edit page. Of its four
// boxes one is shown at a time: choose an action, create, edit or delete an
// address. Every change is written at once.
class AddressArea final : public QObject
{
    Q_OBJECT
public:
    // The area's controls, made by the page's form.
    struct Controls
    {
        QWidget* chooseBox;
        QAbstractButton* chooseCreate;
        QAbstractButton* chooseEdit;
        QAbstractButton* chooseDelete;
        QWidget* createBox;
        QLineEdit* createField;
        QAbstractButton* createStore;
        QAbstractButton* createCancel;
        QWidget* editBox;
        QComboBox* editSelector;
        QLineEdit* editField;
        QAbstractButton* editStore;
        QAbstractButton* editCancel;
        QWidget* deleteBox;
        QComboBox* deleteSelector;
        QAbstractButton* deleteButton;
        QAbstractButton* deleteCancel;
    };

    AddressArea(PageHost& host, AddressStore::Kind kind, const Controls& controls, QWidget* page);

    // The addresses of `entryId`: only the choice shown, the fields empty, edit
    // and delete offered when there is an address. False when the list cannot
    // be read (the user has been told why).
    [[nodiscard]] bool open(qint64 entryId);

private:
    // Reads the list again; false when it cannot be read.
    [[nodiscard]] bool reload();
    // Shows the choice again, with edit and delete offered when there is an
    // address; the focus goes to `focus`, or to create when that is disabled.
    void backToChoice(QAbstractButton* focus);
    bool acceptable(const QString& address) const;

    void chooseCreate();
    void storeNew();
    void chooseEdit();
    void storeEdit();
    void chooseDelete();
    void deleteChosen();

    // Refuses a web address without an accepted beginning and offers the
    // beginning instead.
    bool refusedFormat(QLineEdit* field);
    // After a change: the choice again, with the focus on `next`, when it is
    // stored; otherwise the box stays open for another try at `retry`.
    void conclude(PageHost::ChangeOutcome outcome, QWidget* retry, QAbstractButton* next);

    PageHost& m_host;
    const AddressStore::Kind m_kind;
    const Controls m_controls;
    QWidget* const m_page;
    qint64 m_entryId = 0;
    QStringList m_addresses; // the entry's list as last read
    ValueListBoxes m_boxes;
};
