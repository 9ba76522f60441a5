/*
 * Handles key presses in its one field. Enter, Return and Esc emit submitted with the field's
 * text, F1 shows the text in clear, and F12 emits closeRequested. These keys are consumed; every
 * other key or event passes on.
 */
#include "PasswordKeyFilter.h"

#include <QKeyEvent>
#include <QLineEdit>

PasswordKeyFilter::PasswordKeyFilter(QLineEdit* field) : QObject(field), m_field(field)
{
    field->installEventFilter(this);
}

bool PasswordKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_field || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape: emit submitted(m_field->text()); return true;
    case Qt::Key_F1: m_field->setEchoMode(QLineEdit::Normal); return true;
    case Qt::Key_F12: emit closeRequested(); return true;
    default: return QObject::eventFilter(watched, event);
    }
}
