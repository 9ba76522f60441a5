#pragma once

#include <QStringList>

class QAbstractButton;
class QComboBox;
class QWidget;

// The boxes of an editor of a list of values (an entry's addresses, a
// contact's phones), one shown at a time: the choice of an action, then the
// box that creates, edits or deletes a value. The editors that use it differ
// in what they store and say; the way between the boxes is this one.
class ValueListBoxes final
{
public:
    enum class State { Closed, Choose, Create, Edit, Delete };

    struct Boxes
    {
        QWidget* frame; // holds the boxes and hides with them; nullptr where it is always shown
        QWidget* choose;
        QAbstractButton* chooseCreate;
        QAbstractButton* chooseEdit; // nullptr where values are not edited
        QAbstractButton* chooseDelete;
        QWidget* create;
        QWidget* edit; // nullptr where values are not edited
        QWidget* remove;
    };

    explicit ValueListBoxes(const Boxes& boxes) : m_boxes(boxes) {}

    void show(State state);
    State state() const { return m_state; }
    // The choice again: create always offered, edit and delete when there is
    // a value; the focus goes to `focus`, or to create when that is disabled.
    void showChoice(bool anyValue, QAbstractButton* focus = nullptr);
    // The values in `selector`, the first one chosen.
    static void offer(QComboBox* selector, const QStringList& values);

private:
    const Boxes m_boxes;
    State m_state = State::Closed;
};
