/*
 * Replaces Qt's accessible interface for combo boxes with one that keeps the list view as child 0,
 * the edit line as child 1 when the box is editable, and the popup as its action. It names the box
 * by its caption and reports its current text as the value. install() registers the factory once
 * per process; Qt then asks the factory about objects, and it answers only for widgets of class
 * QComboBox.
 */
#include "AccessibleComboBox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace {

// What Qt's own interface offers (the list and the edit line as children, the
// popup as the action), with the caption as the name.
class CaptionedComboBox final : public QAccessibleWidget
{
public:
    explicit CaptionedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    // Child 0 is the popup's view; child 1 exists only while the box is editable.
    int childCount() const override { return box()->isEditable() ? 2 : 1; }

    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(box()->view());
        if (index == 1 && box()->isEditable())
            return QAccessible::queryAccessibleInterface(box()->lineEdit());
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        if (child->object() == box()->view())
            return 0;
        if (box()->isEditable() && child->object() == box()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QLineEdit* line = box()->isEditable() ? box()->lineEdit() : nullptr;
        // x and y are screen coordinates, so the edit line's rectangle is mapped to global ones
        // first; any other point reports no child.
        if (line && QRect(line->mapToGlobal(QPoint(0, 0)), line->size()).contains(x, y))
            return child(1);
        return nullptr;
    }

    QString text(QAccessible::Text kind) const override
    {
        // An editable box reports what is typed in its line, which need not match any item.
        const QString current = box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
        if (kind == QAccessible::Value)
            return current;
        const QString own = QAccessibleWidget::text(kind);
        // A selector without any caption still says something.
        return kind == QAccessible::Name && own.isEmpty() ? current : own;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }

    void doAction(const QString& action) override
    {
        if (action != showMenuAction() && action != pressAction())
            return;
        // Both action names toggle the popup: it is shown when hidden and hidden when shown.
        if (box()->view()->isVisible())
            box()->hidePopup();
        else
            box()->showPopup();
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The factory creates this interface only for QComboBox objects, which is what makes this cast
    // hold.
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* captionedComboBoxes(const QString& className, QObject* object)
{
    // Null for any other class lets Qt fall back to its own interfaces.
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new CaptionedComboBox(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

namespace AccessibleComboBox {

void install()
{
    // Factories installed later are asked first: this one before Qt's.
    static const bool installed = (QAccessible::installFactory(captionedComboBoxes), true);
    Q_UNUSED(installed);
}

} // namespace AccessibleComboBox
