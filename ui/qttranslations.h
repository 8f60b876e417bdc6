#pragma once

#include <QTranslator>
#include <memory>

namespace trinka {

/// Qt's own texts (the Yes, No, OK and Cancel of message boxes, the line edit's context menu) in
/// the game's language, from the translations Qt ships. English, and a language Qt has no file for,
/// keep Qt's built-in English.
class QtTranslations {
  public:
    QtTranslations();
    ~QtTranslations();
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    /// Switches to `language` (an index of LanguageList); returns whether a translation is in use.
    bool Use(int language);

  private:
    std::unique_ptr<QTranslator> m_translator;
    bool m_installed = false;
};

} // namespace trinka
