#pragma once

class QQmlEngine;

// Prepares every QML engine the program makes, so that no window is set up
// differently: the compiled-in module tree as import path, the control
// library's image provider, and (by linking this library) the static plugins
// of the program's QML modules. Documents are then loaded by their resource
// URL, "qrc:/qt/qml/<Module>/qml/<Type>.qml": Qt 6.4 cannot load a type by
// module and name.
namespace KxQmlEngine {

// Safe to call more than once on the same engine.
void prepare(QQmlEngine *engine);

// Lets the engine create asynchronously (Loader.asynchronous, list delegates
// made ahead of the visible ones) in short slices between the frames of its
// windows, as an engine of a QQuickView does; for engines shown through a
// QQuickWidget, which installs nothing of the kind. Nothing when the engine
// has a controller already.
void incubateBetweenFrames(QQmlEngine *engine);

} // namespace KxQmlEngine
