// Prepares every engine of a Qt Quick Test program the way the program
// prepares its own (KxQmlEngine::prepare). Add this file to the SOURCES of a
// kx_add_quick_test() that links `app` or `qmlengine`.

#include "KxQmlEngine.h"
#include "KxQuickTest.h"

namespace {
const bool registered = KxQuickTest::addEngineHook(&KxQmlEngine::prepare);
} // namespace
