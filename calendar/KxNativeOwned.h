#pragma once

#include <QJSEngine>

// Marks `object` as owned by native code before it is handed to QML through a
// role, a signal or a context property: the JavaScript collector would
// otherwise delete an object it received without a parent.
template<typename T>
T *nativeOwned(T *object)
{
    if (object)
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}
