#pragma once

// Hooks for Qt Quick Test programs made with kx_add_quick_test(). A test's own
// C++ sources register what every QML engine of the run needs (context
// properties, image providers, native test helpers) from a static initializer:
//
//     static const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) { ... });

#include <QList>

class QQmlEngine;

namespace KxQuickTest {

using EngineHook = void (*)(QQmlEngine *engine);

inline QList<EngineHook> &engineHooks()
{
    static QList<EngineHook> hooks;
    return hooks;
}

inline bool addEngineHook(EngineHook hook)
{
    engineHooks().append(hook);
    return true;
}

} // namespace KxQuickTest
