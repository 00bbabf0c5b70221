#include "KxQmlEngine.h"

#include "KxImageManager.h"
#include "KxImageProvider.h"

#include <QBasicTimer>
#include <QElapsedTimer>
#include <QObject>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QTimerEvent>

namespace {

// Qt 6.4 drives asynchronous creation only through a controller that the
// engine is given. QQuickView installs one, QQuickWidget none: without it
// every asynchronous Loader and every list delegate made ahead of the
// visible ones is created at once, inside the frame that asked for it. This
// one works for a few milliseconds at a time while anything is waiting,
// leaving the rest of each frame to the frame itself.
//
// A window whose scene is drawn on the GUI thread (QQuickWidget, and a
// processor-drawn OpenGL on a virtual display) comes back here only after
// each frame, and every slice that made something asks for another frame.
// With frames of 50 ms and more, a fixed slice of a few milliseconds made a
// busy week's entry blocks a handful per frame, for seconds. So a slice
// grows with the time since the last one ended: making objects keeps about
// a third of the thread, never more than MaxSliceMilliseconds at once.
class Incubation : public QObject, public QQmlIncubationController
{
public:
    explicit Incubation(QObject *parent)
        : QObject(parent)
    {
    }

protected:
    void incubatingObjectCountChanged(int count) override
    {
        if (count > 0 && !m_timer.isActive()) {
            m_lastSliceEnd.invalidate();
            m_timer.start(SliceInterval, this);
        } else if (count == 0) {
            m_timer.stop();
        }
    }

    void timerEvent(QTimerEvent *event) override
    {
        if (event->timerId() != m_timer.timerId())
            return;
        const qint64 away = m_lastSliceEnd.isValid() ? m_lastSliceEnd.elapsed() : SliceInterval;
        incubateFor(int(qBound(qint64(SliceMilliseconds), away / 2, qint64(MaxSliceMilliseconds))));
        m_lastSliceEnd.start();
    }

private:
    static constexpr int SliceInterval = 8;
    static constexpr int SliceMilliseconds = 4;
    static constexpr int MaxSliceMilliseconds = 25;
    QBasicTimer m_timer;
    QElapsedTimer m_lastSliceEnd;
};

} // namespace

namespace KxQmlEngine {

void prepare(QQmlEngine *engine)
{
    if (!engine)
        return;
    // Qt 6.4 engines do not search the compiled-in tree by themselves.
    const QString modules = QStringLiteral("qrc:/qt/qml");
    if (!engine->importPathList().contains(modules))
        engine->addImportPath(modules);
    const QString provider = QString::fromLatin1(QuilvaneControl::KxImageManager::ProviderId);
    if (!engine->imageProvider(provider))
        engine->addImageProvider(provider, new QuilvaneControl::KxImageProvider); // the engine owns it
}

void incubateBetweenFrames(QQmlEngine *engine)
{
    if (engine && !engine->incubationController())
        engine->setIncubationController(new Incubation(engine)); // a child of the engine
}

} // namespace KxQmlEngine
