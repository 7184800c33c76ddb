/*
 * Switches Qt's own built-in texts between English and Chinese by loading Qt's qtbase Chinese
 * catalogue into one application-wide translator.
 */
#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {
// One translator for the program, owned by the application so it goes with it.
QTranslator* ProgramTranslator() {
    // QPointer turns null if the application deletes the translator, so the next call makes a new
    // one.
    static QPointer<QTranslator> translator;
    if (!translator) translator = new QTranslator(QCoreApplication::instance());
    return translator;
}
}  // namespace

bool UseQtTranslations(DisplayLanguage language) {
    QTranslator* translator = ProgramTranslator();
    // Removing it first leaves English with no translator, and keeps a switch back to Chinese from
    // installing it twice.
    QCoreApplication::removeTranslator(translator);
    if (language == LANGUAGE_ENGLISH) return true;
    // If loading fails, false is returned and the translator stays removed, so Qt's texts stay
    // English.
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                          QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        return false;
    return QCoreApplication::installTranslator(translator);
}
