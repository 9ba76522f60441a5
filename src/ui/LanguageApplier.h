#pragma once

class QString;
class QWidget;

// LANG_SHOW: writes the catalogue texts of one language into every control of
// the language table found under `window` (by objectName), then renews the
// accessible names that screen readers announce.
namespace LanguageApplier {

void LANG_SHOW(QWidget* window, int languageIndex);

// Accessible names follow the visible texts: a button's caption, or its hint
// when it shows only an icon; a field's label or the caption of its box.
void refreshAccessibleNames(QWidget* window);

// Where the hint or caption would not say what `control` does, catalogue text
// `number` names it instead, in the language LANG_SHOW puts in next.
void nameByMessage(QWidget* control, int number);

// The catalogue breaks lines with CR LF, or LF CR; a label breaks them at LF alone.
QString asLines(QString text);

} // namespace LanguageApplier
