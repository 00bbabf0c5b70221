/*
 * Builds a floating window around a fixed base document and lets a manipulator handle its input
 * and closing. Each constructor runs initialize(), which wires the manipulator and then loads the
 * base document; setContent() can work only once a root item has been set. Input travels from the
 * manipulator through the on... slots and leaves as signals that carry plain values. Closing takes
 * two steps: closeWithAnimation() merely emits a request, and the window deletes itself only after
 * the manipulator reports that it has closed.
 */
#include "KxFloatingWindow.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>

#include "KxFreedMemory.h"
#include "KxWindowManipulator.h"

namespace QuilvaneControl {

namespace {

const QUrl baseDocumentUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Quilvane/Control/qml/KxFloatingBase.qml"));
}

} // namespace

KxFloatingWindow::KxFloatingWindow(QWindow *parent)
    : QQuickView(parent)
{
    initialize();
}

KxFloatingWindow::KxFloatingWindow(QQmlEngine *engine, QWindow *parent)
    : QQuickView(engine, parent)
{
    initialize();
}

KxFloatingWindow::KxFloatingWindow(const QUrl &source, QWindow *parent)
    : QQuickView(parent)
{
    Q_UNUSED(source);
    initialize();
}

KxFloatingWindow::KxFloatingWindow(QAnyStringView uri, QAnyStringView typeName, QWindow *parent)
    : QQuickView(parent)
{
    Q_UNUSED(uri);
    Q_UNUSED(typeName);
    initialize();
}

KxFloatingWindow::~KxFloatingWindow()
{
    // The content was created from C++ and belongs to no QML object; it goes
    // while the engine that created it is still there.
    delete m_content;
    KxFreedMemory::releaseSoon();
}

void KxFloatingWindow::initialize()
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setColor(Qt::transparent);
    connect(
        this, &QWindow::visibleChanged, this,
        [this](bool visible) {
            if (visible)
                requestActivate();
        },
        Qt::QueuedConnection);

    m_manipulator = new KxWindowManipulator(this);
    m_manipulator->setWindow(this);
    m_manipulator->setMinimumSize(minimumSize());
    m_manipulator->setMaximumSize(maximumSize());
    connect(m_manipulator, &KxWindowManipulator::rootContentActivatedChanged, this,
            &KxFloatingWindow::rootContentActivatedChanged);
    // The flag is read at closing time, so it can be changed until then. deleteLater() is used
    // because the manipulator is still emitting its signal here, and deleting the window at once
    // would pull objects out from under that call.
    connect(m_manipulator, &KxWindowManipulator::windowClosed, this, [this] {
        if (m_deleteOnClose)
            deleteLater();
    });
    // "open" is called by name, so the root item needs an invokable method of that name without
    // arguments. The call is queued and runs after the visibility change has been handled; a
    // window shown before its root item is set gets no such call.
    connect(this, &QWindow::visibleChanged, this, [this](bool visible) {
        if (visible && m_rootItem)
            QMetaObject::invokeMethod(m_rootItem, "open", Qt::QueuedConnection);
    });
    // Each signal carries one dimension, so the other is read from the window: a new width of 300
    // at a minimum height of 200 passes on 300x200.
    connect(this, &QWindow::minimumWidthChanged, this,
            [this](int width) { m_manipulator->setMinimumSize(QSize(width, minimumHeight())); });
    connect(this, &QWindow::minimumHeightChanged, this,
            [this](int height) { m_manipulator->setMinimumSize(QSize(minimumWidth(), height)); });
    connect(m_manipulator, &KxWindowManipulator::keyPressed, this, &KxFloatingWindow::onKeyPressed);
    connect(m_manipulator, &KxWindowManipulator::keyReleased, this, &KxFloatingWindow::onKeyReleased);
    setResizeMode(QQuickView::SizeRootObjectToView);
    // Must come before setSource(), because bindings in the base document that use "window" are
    // evaluated while it is being created.
    rootContext()->setContextProperty(QStringLiteral("window"), this);
    // Qt 6.4's engines do not look in the compiled-in module tree by
    // themselves; the base document imports the library from there.
    engine()->addImportPath(QStringLiteral("qrc:/qt/qml"));
    setSource(baseDocumentUrl());
    connect(m_manipulator, &KxWindowManipulator::mouseReleased, this, &KxFloatingWindow::onMouseReleased);
}

bool KxFloatingWindow::rootContentActivated() const
{
    return m_manipulator ? m_manipulator->rootContentActivated() : false;
}

void KxFloatingWindow::setRootContentActivated(bool activated)
{
    // The manipulator's own change signal is relayed as this one.
    if (m_manipulator)
        m_manipulator->setRootContentActivated(activated);
}

void KxFloatingWindow::setDeleteOnClose(bool deleteOnClose)
{
    if (m_deleteOnClose == deleteOnClose)
        return;
    m_deleteOnClose = deleteOnClose;
    emit deleteOnCloseChanged();
}

void KxFloatingWindow::setRootItem(QQuickItem *item)
{
    if (m_rootItem == item)
        return;
    m_rootItem = item;
    emit rootItemChanged();
}

void KxFloatingWindow::setSemiTransparentEnabled(bool enabled)
{
    if (m_semiTransparentEnabled == enabled)
        return;
    m_semiTransparentEnabled = enabled;
    emit semiTransparentEnabledChanged();
}

void KxFloatingWindow::setContent(const QUrl &url)
{
    if (!m_rootItem) {
        qWarning("KxFloatingWindow: no base document to hold the content %s", qPrintable(url.toString()));
        return;
    }
    QQmlComponent component(engine(), url);
    // Readiness is tested right away without waiting, so a URL that loads asynchronously, such as
    // a network one, counts as a failure here.
    QObject *object = component.isReady() ? component.create(rootContext()) : nullptr;
    if (!object)
        qWarning("KxFloatingWindow: cannot create the content: %s", qPrintable(component.errorString()));
    // A content set before is replaced, not leaked.
    if (m_content && m_content != object)
        m_content->deleteLater();
    m_content = object;
    // Keeps the QML engine's garbage collector away from the object, which is left to the next
    // setContent() or the destructor.
    if (object)
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    m_rootItem->setProperty("contentItem", QVariant::fromValue(object));
}

void KxFloatingWindow::closeWithAnimation()
{
    emit closeRequested();
}

void KxFloatingWindow::onKeyPressed(QKeyEvent *event)
{
    // The event object is valid only during delivery, so its key and modifiers are copied out as
    // integers.
    emit keyPressed(event->key(), int(event->modifiers()));
}

void KxFloatingWindow::onKeyReleased(QKeyEvent *event)
{
    emit keyReleased(event->key(), int(event->modifiers()));
}

void KxFloatingWindow::onMouseReleased(QMouseEvent *event, bool inResizeArea)
{
    // A right-button release in the resize area belongs to resizing and is not reported as a
    // click.
    if (inResizeArea || !event || event->button() != Qt::RightButton)
        return;
    const QPointF pos = event->position();
    // Positions can be fractional and are rounded to the nearest whole pixel: (10.6, 20.4) becomes
    // (11, 20).
    emit rightButtonClicked(QPoint(qRound(pos.x()), qRound(pos.y())));
}

} // namespace QuilvaneControl
