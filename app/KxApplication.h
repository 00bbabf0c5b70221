#pragma once

#include <QApplication>
#include <QList>
#include <QMutex>
#include <QString>

// The application object. It receives the system's open-document requests
// and queues their paths until the splash window is gone; the start-up code
// decides when a queued path opens a window.
class KxApplication : public QApplication
{
    Q_OBJECT

public:
    KxApplication(int &argc, char **argv);
    ~KxApplication() override;

    // The running application object, null when the application object is
    // not a KxApplication.
    static KxApplication *instance();

    // Queues `path` unless an equal path (case-sensitive) is queued.
    void addFile(const QString &path);
    // The first queued path, removed from the queue; empty when none is.
    QString takeFile();
    // Removes every queued entry equal to `path`.
    void removeFile(const QString &path);
    int fileCount() const;

    // True until the splash window has hidden and the queue has been handed
    // on. GUI thread only.
    bool splashExists() const { return m_splashExists; }
    void setSplashExists(bool exists) { m_splashExists = exists; }

signals:
    // Every open-document request, also for a path queued already.
    void fileOpened(QString file);

protected:
    bool event(QEvent *event) override;

private:
    QList<QString> m_files;
    mutable QMutex m_filesLock;
    bool m_splashExists = true;
};
