#pragma once

class QQmlEngine;

// Prepares every QML engine the program makes, so that no window is set up
// differently: the compiled-in module tree as import path, the control
// library's image provider, a controller that runs asynchronous creation
// (Loader.asynchronous) in short slices between frames, and (by linking this
// library) the static plugins of the program's QML modules. Documents are then loaded by their resource
// URL, "qrc:/qt/qml/<Module>/qml/<Type>.qml": Qt 6.4 cannot load a type by
// module and name.
namespace KxQmlEngine {

// Safe to call more than once on the same engine.
void prepare(QQmlEngine *engine);

} // namespace KxQmlEngine
