/*
 * Turns the system's file-open events into queued paths and a signal. event() puts the path into
 * the queue before it emits fileOpened, so a directly connected slot can already take or remove
 * it. The queue's methods lock one mutex for their whole body, which makes each call atomic, but
 * not a sequence such as fileCount() followed by takeFile().
 */
#include "KxApplication.h"

#include <QFileOpenEvent>
#include <QLoggingCategory>
#include <QMutexLocker>

namespace {

// Each open-document request as it arrives (QT_LOGGING_RULES="kx.app.debug=true").
Q_LOGGING_CATEGORY(lcApplication, "kx.app", QtInfoMsg)

} // namespace

KxApplication::KxApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
}

KxApplication::~KxApplication() = default;

KxApplication *KxApplication::instance()
{
    return qobject_cast<KxApplication *>(QCoreApplication::instance());
}

void KxApplication::addFile(const QString &path)
{
    const QMutexLocker locker(&m_filesLock);
    if (!m_files.contains(path))
        m_files.append(path);
}

QString KxApplication::takeFile()
{
    const QMutexLocker locker(&m_filesLock);
    // An empty queue is told by the returned string, not by a count asked for beforehand, which
    // another thread could make stale.
    return m_files.isEmpty() ? QString() : m_files.takeFirst();
}

void KxApplication::removeFile(const QString &path)
{
    const QMutexLocker locker(&m_filesLock);
    m_files.removeAll(path);
}

int KxApplication::fileCount() const
{
    const QMutexLocker locker(&m_filesLock);
    return int(m_files.size());
}

bool KxApplication::event(QEvent *event)
{
    if (event->type() == QEvent::FileOpen) {
        const QString path = static_cast<QFileOpenEvent *>(event)->file();
        qCDebug(lcApplication).noquote() << QStringLiteral("file: ") + path;
        // addFile() has released the lock when it returns; the mutex is not recursive, so a slot
        // calling takeFile() with it still held would deadlock.
        addFile(path);
        emit fileOpened(path);
        event->accept();
        return true;
    }
    return QApplication::event(event);
}
