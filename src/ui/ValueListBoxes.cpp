/*
 * Makes visible only the box that matches the current State, and shows the surrounding frame for
 * every state but Closed. showChoice first enables the choice buttons according to whether any
 * value exists, then switches to Choose. offer refills a selector.
 */
#include "ValueListBoxes.h"

#include <QAbstractButton>
#include <QComboBox>

void ValueListBoxes::show(State state)
{
    m_state = state;
    // The boxes change while the frame is hidden, so that the focus never
    // lands on a control about to disappear.
    if (m_boxes.frame && state == State::Closed)
        m_boxes.frame->hide();
    // Each box is visible only in its own state, so Closed hides all four.
    m_boxes.choose->setVisible(state == State::Choose);
    m_boxes.create->setVisible(state == State::Create);
    if (m_boxes.edit)
        m_boxes.edit->setVisible(state == State::Edit);
    m_boxes.remove->setVisible(state == State::Delete);
    if (m_boxes.frame && state != State::Closed)
        m_boxes.frame->show();
}

void ValueListBoxes::showChoice(bool anyValue, QAbstractButton* focus)
{
    m_boxes.chooseCreate->setEnabled(true);
    if (m_boxes.chooseEdit)
        m_boxes.chooseEdit->setEnabled(anyValue);
    m_boxes.chooseDelete->setEnabled(anyValue);
    show(State::Choose);
    // When the requested button is disabled for lack of values, focus falls back to chooseCreate,
    // which was enabled just above.
    if (focus)
        (focus->isEnabled() ? focus : m_boxes.chooseCreate)->setFocus();
}

void ValueListBoxes::offer(QComboBox* selector, const QStringList& values)
{
    selector->clear();
    selector->addItems(values);
    selector->setCurrentIndex(values.isEmpty() ? -1 : 0);
}
