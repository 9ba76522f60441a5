/*
 * Applies the interface language to a window, then renames its controls for screen readers.
 * LANG_SHOW indexes the window's objects by objectName and walks the language table. For each row
 * it sets a caption, a status tip, a radio item or a slider caption on the matching object. It
 * then stores the translated names of the controls marked by nameByMessage. Only after that does
 * it call refreshAccessibleNames, which builds names from those texts, captions and status tips,
 * so this order inside LANG_SHOW has to hold.
 */
#include "LanguageApplier.h"

#include "core/LanguageTable.h"
#include "core/MessageCatalogue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>

namespace {

// The catalogue number a control is named by, and its text in the current language.
const char* const NameMessage = "kelmoraNameMessage";
// nameByMessage stores a catalogue number under NameMessage; LANG_SHOW stores its translation
// under NameText, which ownName reads.
const char* const NameText = "kelmoraNameText";

// A page of a QTabWidget sits inside the tab widget's own stack.
QTabWidget* owningTabWidget(QWidget* page)
{
    // A page in a QStackedWidget whose parent is no QTabWidget yields null.
    QWidget* stack = page->parentWidget();
    if (!qobject_cast<QStackedWidget*>(stack))
        return nullptr;
    return qobject_cast<QTabWidget*>(stack->parentWidget());
}

void applyText(QObject* target, const QString& text)
{
    // QGroupBox and QLabel are tested before the general QWidget case, which only sets the text of
    // a tab page; any other object is left unchanged.
    if (auto* action = qobject_cast<QAction*>(target))
        action->setText(text);
    else if (auto* box = qobject_cast<QGroupBox*>(target))
        box->setTitle(text);
    else if (auto* label = qobject_cast<QLabel*>(target))
        label->setText(LanguageApplier::asLines(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(target))
        button->setText(text);
    else if (auto* page = qobject_cast<QWidget*>(target)) {
        if (QTabWidget* tabs = owningTabWidget(page))
            tabs->setTabText(tabs->indexOf(page), text);
    }
}

void applyHint(QObject* target, const QString& text)
{
    if (auto* action = qobject_cast<QAction*>(target))
        action->setStatusTip(text);
    else if (auto* widget = qobject_cast<QWidget*>(target))
        widget->setStatusTip(text);
}

void applyItem(QObject* target, int item, const QString& text)
{
    // Items are the radio buttons that are direct children of the target, counted in child order;
    // an index outside that range changes nothing.
    const auto options = target->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    if (item >= 0 && item < options.size())
        options[item]->setText(text);
}

QString withoutMnemonic(QString text)
{
    // Removes every '&', so "Save &as" reads "Save as"; a doubled "&&" loses both.
    return text.remove(QLatin1Char('&'));
}

bool isField(QWidget* widget)
{
    return qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
           qobject_cast<QComboBox*>(widget) || qobject_cast<QTextEdit*>(widget) ||
           qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QAbstractItemView*>(widget) ||
           qobject_cast<QAbstractSlider*>(widget);
}

QString ownName(const QWidget* widget)
{
    return widget->property(NameText).toString();
}

// A part of a composite control (a field's browse button) shares its hint.
QString hintOf(QWidget* widget)
{
    // Stops at the window, so a status tip of an enclosing window is never borrowed.
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
        if (w->isWindow())
            break;
    }
    return {};
}

QString boxCaption(QWidget* widget)
{
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto* box = qobject_cast<QGroupBox*>(up))
            return box->title().trimmed();
    }
    return {};
}

// The page (or tab) a control is shown on: a child of a stack of pages.
const QWidget* pageOf(const QWidget* widget)
{
    for (const QWidget* up = widget; up; up = up->parentWidget()) {
        // The widget itself or its nearest ancestor whose parent is a stack; widgets outside any
        // stack all share the null page.
        if (qobject_cast<const QStackedWidget*>(up->parentWidget()))
            return up;
    }
    return nullptr;
}

using HintUses = QHash<QPair<const QWidget*, QString>, int>;

// What an icon-only button does: its own name where it has one, else its hint.
QString actionOf(QAbstractButton* button)
{
    const QString own = ownName(button);
    return own.isEmpty() ? hintOf(button) : own;
}

// An icon-only button is announced by what it does; where several on one page
// do it (the copy buttons), the caption of its box says which one it is.
QString buttonName(QAbstractButton* button, const HintUses& hintUses)
{
    const QString hint = actionOf(button);
    // A button that acts on one field of a shared box names that field's caption.
    if (auto* caption = qobject_cast<QLabel*>(button->property("captionLabel").value<QObject*>()))
        return hint + QStringLiteral(": ") + withoutMnemonic(caption->text());
    // A hint used by fewer than two icon-only buttons on the same page is already unique; two copy
    // buttons on one page each get ": " and their box's caption appended.
    if (hint.isEmpty() || hintUses.value({pageOf(button), hint}) < 2)
        return hint;
    const QString caption = boxCaption(button);
    return caption.isEmpty() ? hint : hint + QStringLiteral(": ") + caption;
}

QString fieldCaption(QWidget* field, const QHash<QWidget*, QLabel*>& buddies)
{
    // Preferred in this order: the control's own name, its buddy label, the nearest group box,
    // then its status tip.
    if (const QString own = ownName(field); !own.isEmpty())
        return own;
    if (QLabel* label = buddies.value(field))
        return withoutMnemonic(label->text());
    for (QWidget* up = field->parentWidget(); up; up = up->parentWidget()) {
        if (auto* box = qobject_cast<QGroupBox*>(up))
            return box->title().trimmed();
    }
    return field->statusTip();
}

} // namespace

namespace LanguageApplier {

QString asLines(QString text)
{
    // CR LF and LF CR each become one LF; a lone CR is kept.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1String("\n\r"), QLatin1String("\n"));
}

void LANG_SHOW(QWidget* window, int languageIndex)
{
    // Where two objects share a name, the one found later replaces the earlier in the hash.
    QHash<QString, QObject*> byName;
    const auto objects = window->findChildren<QObject*>();
    for (QObject* object : objects) {
        if (!object->objectName().isEmpty())
            byName.insert(object->objectName(), object);
    }

    for (const LanguageTable::Row& row : LanguageTable::instance().rows()) {
        QObject* target = byName.value(row.control);
        if (!target)
            continue; // the page holding it is not part of this window
        const QString text = message(languageIndex, row.message);
        switch (row.property) {
        case LanguageTable::Property::Text: applyText(target, text); break;
        case LanguageTable::Property::Hint: applyHint(target, text); break;
        case LanguageTable::Property::Item: applyItem(target, row.item, text); break;
        case LanguageTable::Property::SliderOn: target->setProperty("captionOn", text); break;
        case LanguageTable::Property::SliderOff: target->setProperty("captionOff", text); break;
        }
    }
    // Runs after the table, so the names are stored in the new language before
    // refreshAccessibleNames reads them.
    for (QObject* object : objects) {
        if (const QVariant number = object->property(NameMessage); number.isValid())
            object->setProperty(NameText, message(languageIndex, number.toInt()));
    }
    refreshAccessibleNames(window);
}

void refreshAccessibleNames(QWidget* window)
{
    const auto widgets = window->findChildren<QWidget*>();
    QHash<QWidget*, QLabel*> buddies;
    HintUses hintUses;
    // The first pass collects buddies and hint counts over the whole window before any name is
    // set, because buttonName compares counts across each page.
    for (QWidget* widget : widgets) {
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            buddies.insert(label->buddy(), label);
        if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->text().isEmpty())
            ++hintUses[{pageOf(button), actionOf(button)}];
    }
    for (QWidget* widget : widgets) {
        // Widgets with fixedAccessibleName set keep whatever name they were given.
        if (widget->property("fixedAccessibleName").toBool())
            continue;
        QString name;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            name = button->text().isEmpty() || button->property("captionLabel").isValid()
                       ? buttonName(button, hintUses)
                       : withoutMnemonic(button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            name = box->title().trimmed();
        else if (auto* label = qobject_cast<QLabel*>(widget)) {
            // A label is announced by whatever text it shows; its hint describes it.
            label->setAccessibleDescription(label->statusTip());
            continue;
        } else if (isField(widget))
            name = fieldCaption(widget, buddies);
        else if (const QString own = ownName(widget); !own.isEmpty())
            name = own;
        else
            name = widget->statusTip();
        // An empty name is only written to clear one set before; a widget that never had a name
        // stays untouched.
        if (!name.isEmpty() || !widget->accessibleName().isEmpty())
            widget->setAccessibleName(name.trimmed());
    }
}

void nameByMessage(QWidget* control, int number)
{
    // Only records the number; the text is stored, and the name set from it, at the next
    // LANG_SHOW.
    control->setProperty(NameMessage, number);
}

} // namespace LanguageApplier
