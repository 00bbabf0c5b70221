#pragma once

// A QML scene alone in a window on a real scene graph, for the galleries and
// the tests of real input: the root item of a file shown in its own window,
// screenshots left where KX_GALLERY_OUTPUT says, and the root freed while
// the window can still render.

#include <QDir>
#include <QImage>
#include <QMap>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QSize>
#include <QString>
#include <QTest>
#include <QUrl>

#include <memory>

namespace KxTest {

// The root object of the QML file at `path`, made by `engine`; null, with the
// component's errors in `error`, when it cannot be made.
inline std::unique_ptr<QObject> createRoot(QQmlEngine &engine, const QString &path, QString *error)
{
    QQmlComponent component(&engine, QUrl::fromLocalFile(path));
    std::unique_ptr<QObject> root(component.create());
    if (!root)
        *error = component.errorString();
    return root;
}

// Shows `root`, an item, alone in `window` at `size`, or else at the item's
// own size. The item once the window is exposed; null when `root` is no item
// or the window never showed.
inline QQuickItem *showRoot(QQuickWindow &window, QObject *root, const QSize &size = QSize())
{
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item)
        return nullptr;
    window.resize(size.isValid() ? size : QSize(int(item->width()), int(item->height())));
    item->setParentItem(window.contentItem());
    window.show();
    return QTest::qWaitForWindowExposed(&window) ? item : nullptr;
}

// As showRoot(), frameless at the screen's top-left corner and active, so
// that input at screen points lands on it.
inline QQuickItem *showForInput(QQuickWindow &window, QObject *root, const QSize &size = QSize())
{
    window.setFlags(Qt::FramelessWindowHint);
    window.setPosition(0, 0);
    QQuickItem *item = showRoot(window, root, size);
    if (!item)
        return nullptr;
    window.requestActivate();
    return QTest::qWaitFor([&window] { return window.isActive(); }) ? item : nullptr;
}

// Saves each picture as "<prefix><name>.png" in the folder KX_GALLERY_OUTPUT
// names; nothing without it.
inline void saveShots(const QString &prefix, const QMap<QString, QImage> &shots)
{
    const QString output = qEnvironmentVariable("KX_GALLERY_OUTPUT");
    if (output.isEmpty())
        return;
    QDir().mkpath(output);
    for (auto it = shots.cbegin(); it != shots.cend(); ++it)
        it.value().save(output + QLatin1Char('/') + prefix + it.key() + QStringLiteral(".png"));
}

// Deletes the root while the window can still render a frame, so that its
// pictures and items are freed by a living scene graph, then hides the
// window; false when no frame came.
inline bool releaseRoot(QQuickWindow &window, std::unique_ptr<QObject> &root)
{
    QSignalSpy frames(&window, &QQuickWindow::frameSwapped);
    root.reset();
    window.update();
    const bool rendered = frames.wait(60000);
    // The render thread emits frameSwapped into the spy; hiding stops that
    // thread before the spy goes away.
    window.hide();
    return rendered;
}

} // namespace KxTest
