#include "ToolButtonKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

namespace {

class EnterAsSpace final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Enter with Ctrl or Alt keeps its meaning for whoever handles it.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QToolButton*>(watched);
        if (!button)
            return false;
        // Space exactly, press and release: a menu button opens its menu, a
        // checkable one toggles, and the click comes on the release as with Space.
        QKeyEvent space(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), key->isAutoRepeat());
        QCoreApplication::sendEvent(button, &space);
        return true;
    }
};

} // namespace

namespace ToolButtonKeys {

void install()
{
    static const bool installed = [] {
        qApp->installEventFilter(new EnterAsSpace(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ToolButtonKeys
