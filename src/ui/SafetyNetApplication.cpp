/*
 * Wraps each event delivery so an escaping exception reaches the net or a warning, and the event
 * counts as not handled.
 */
#include "SafetyNetApplication.h"

#include <stdexcept>

bool SafetyNetApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        caught(error);
    } catch (...) {
        // Non-standard throws become one std::exception.
        caught(std::runtime_error("An error of an unknown kind stopped an action."));
    }
    return false;
}

void SafetyNetApplication::caught(const std::exception& error) const
{
    if (m_net)
        m_net(error);
    else
        qWarning("An action stopped: %s", error.what());
}
