#pragma once

#include <QString>

class QWidget;

// What the user typed, shown by the program, is text and never markup, and
// keeps its writing direction to itself.
namespace UserText {

// `text` as a directional isolate: a name in a right-to-left script, or one
// holding a stray direction mark, leaves the words around it in their order.
// Nothing is added to an empty text.
QString isolated(const QString& text);

// Every label under `root` shows its text as it is: Qt would take a text that
// looks like markup (a group named "<u>x</u>") for rich text.
void plainLabels(QWidget* root);

} // namespace UserText
