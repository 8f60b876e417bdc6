/*
 * Keeps at most one Qt translator installed. Use removes the previous one before anything else, so
 * a failed switch leaves Qt's English. The destructor removes it only while the application object
 * still exists.
 */
#include "ui/qttranslations.h"

#include "core/texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace trinka {

QtTranslations::QtTranslations() : m_translator(std::make_unique<QTranslator>()) {}

QtTranslations::~QtTranslations() {
    if (m_installed && QCoreApplication::instance()) QCoreApplication::removeTranslator(m_translator.get());
}

bool QtTranslations::Use(int language) {
    if (m_installed) QCoreApplication::removeTranslator(m_translator.get());
    m_installed = false;
    const QString code = QString::fromStdString(LanguageCode(language));
    // English, and a language with no code, get no translator at all.
    if (code.isEmpty() || code == "en") return false;
    // A fresh translator: one that failed to load keeps nothing of the language before.
    m_translator = std::make_unique<QTranslator>();
    if (!m_translator->load("qtbase_" + code, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    m_installed = QCoreApplication::installTranslator(m_translator.get());
    return m_installed;
}

} // namespace trinka
