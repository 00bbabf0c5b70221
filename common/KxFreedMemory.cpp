#include "KxFreedMemory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>
#include <QThread>
#include <QTimer>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

Q_LOGGING_CATEGORY(lcMemory, "kx.memory", QtInfoMsg)

} // namespace

void KxFreedMemory::releaseSoon()
{
#if defined(__GLIBC__)
    QCoreApplication *application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return;
    // Windows often close together (a main window with its find window):
    // one release after the last of them.
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(application);
        timer->setSingleShot(true);
        timer->setInterval(1000);
        QObject::connect(timer, &QTimer::timeout, timer, [] {
            QElapsedTimer took;
            took.start();
            malloc_trim(0);
            qCDebug(lcMemory, "freed memory handed back in %lld ms", took.elapsed());
        });
    }
    timer->start();
#endif
}
