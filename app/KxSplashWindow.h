#pragma once

#include <QPointer>
#include <QQuickView>
#include <QString>

class KxMainWindow;

// The first window of the program: a frameless, transparent 320 x 320 view
// with the start message and a spinner. Showing it opens the first main
// window; it follows that window's set-up, shows it when it is ready and
// then closes itself.
class KxSplashWindow : public QQuickView
{
    Q_OBJECT
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString copyrightYear READ copyrightYear CONSTANT)
    Q_PROPERTY(QString copyrightHolder READ copyrightHolder CONSTANT)
    Q_PROPERTY(bool animationEnabled READ animationEnabled WRITE setAnimationEnabled NOTIFY animationEnabledChanged)
    Q_PROPERTY(int startSequence READ startSequence WRITE setStartSequence NOTIFY startSequenceChanged)

public:
    explicit KxSplashWindow(const QString &path, QWindow *parent = nullptr);
    ~KxSplashWindow() override;

    QString version() const;
    QString copyrightYear() const;
    QString copyrightHolder() const;

    bool animationEnabled() const { return m_animationEnabled; }
    void setAnimationEnabled(bool enabled);
    // 0 starting, 1 loading, 2 (and above) ready.
    int startSequence() const { return m_startSequence; }
    void setStartSequence(int sequence);

    // The schedule-file path handed over by the program entry.
    QString splashPath() const { return m_splashPath; }
    // The first main window, once openMainWindow has opened it.
    KxMainWindow *mainWindow() const { return m_mainWindow; }

signals:
    void windowShown();
    void windowHidden();
    void animationEnabledChanged();
    void startSequenceChanged();
    // No first main window could open; the text says why. The program
    // entry reports it and ends with an error.
    void startFailed(QString message);

public slots:
    void openMainWindow();
    void onWindowShown();

protected:
    bool event(QEvent *event) override;

private:
    QString m_splashPath;
    bool m_animationEnabled = false;
    int m_startSequence = 0;
    QPointer<KxMainWindow> m_mainWindow;
};
