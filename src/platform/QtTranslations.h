#pragma once

#include <QTranslator>

// Qt's own texts (context menus of fields, file dialogs) in the interface
// language, from the system's Qt translations where Qt has that language.
class QtTranslations final
{
public:
    QtTranslations() = default;
    ~QtTranslations();
    Q_DISABLE_COPY_MOVE(QtTranslations)

    // Puts Qt's texts into the language (selector index, -1 = none); Qt's
    // English stays where there is no translation. True when one was loaded.
    bool setLanguage(int languageIndex);

private:
    QTranslator m_translator;
    bool m_installed = false;
};
