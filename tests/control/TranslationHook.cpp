// Installs the library's catalogues of the system locale for the engines of
// a Quick Test run, as the program does at start-up.

#include <QLocale>
#include <QObject>
#include <QQmlEngine>

#include "KxQuickTest.h"
#include "Translator.h"

namespace {

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) {
    // The loader leaves its translators installed, and so alive, unless told
    // to unload them.
    auto *translator = new QuilvaneCommon::Translator;
    translator->load(QLocale::system(), {});
    QObject::connect(engine, &QObject::destroyed, [translator] {
        translator->unload();
        delete translator;
    });
});

} // namespace
