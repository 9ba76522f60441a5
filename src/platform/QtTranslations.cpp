/*
 * Keeps at most one Qt translator installed, swapping it when the interface language changes.
 */
#include "QtTranslations.h"

#include "core/MessageCatalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>

QtTranslations::~QtTranslations()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
}

bool QtTranslations::setLanguage(int languageIndex)
{
    // The old translation is removed first, so a language Qt lacks falls back to English instead
    // of keeping the previous one.
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    m_installed = false;
    const QString code = MessageCatalogue::languageCode(languageIndex);
    if (code.isEmpty() ||
        !m_translator.load(QStringLiteral("qtbase_") + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    m_installed = QCoreApplication::installTranslator(&m_translator);
    return m_installed;
}
