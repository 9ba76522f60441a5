#pragma once

#include "ImportedBook.h"

#include <QStringView>

// The program's own Unicode text export read back: the title line
// "Akkaunt<TAB>Logined<TAB>Password", then one line of three cells per entry.
// The pictures the export writes for a tab, CR and LF inside a cell (U+2409,
// U+240D, U+240A) turn back into those characters. The export holds no
// groups: every entry comes without one.
namespace UnicodeTextReader {

bool recognises(QStringView start);

ImportRead read(QStringView text, const ImportLimits& limits);

} // namespace UnicodeTextReader
