#include "KxSplashWindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTimer>

#include "KxApplication.h"
#include "KxConfig.h"
#include "KxMainWindow.h"
#include "KxProductInfo.h"
#include "KxQmlEngine.h"
#include "KxWindowManager.h"

using namespace Qt::StringLiterals;

KxSplashWindow::KxSplashWindow(const QString &path, QWindow *parent)
    : QQuickView(parent)
    , m_splashPath(path)
{
    setFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(320, 320);
    // Centred on the primary screen; a window manager may place it itself.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        setPosition(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    // The picture's rounded corners show what lies behind the window: the
    // surface needs an alpha channel of its own, which X11 and Wayland do
    // not give a window unless it asks for one.
    QSurfaceFormat surfaceFormat = format();
    surfaceFormat.setAlphaBufferSize(8);
    setFormat(surfaceFormat);
    connect(this, &KxSplashWindow::windowShown, this, &KxSplashWindow::onWindowShown);

    KxQmlEngine::prepare(engine());
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    rootContext()->setContextProperty(u"mainObject"_s, this);
    setSource(QUrl(u"qrc:/qt/qml/Main/qml/KxSpinnerView.qml"_s));
    setColor(Qt::transparent);
}

KxSplashWindow::~KxSplashWindow() = default;

QString KxSplashWindow::version() const
{
    return QString::fromLatin1(KxConfig::VERSION);
}

QString KxSplashWindow::copyrightYear() const
{
    return QString::fromLatin1(KxProductInfo::CopyrightYear);
}

QString KxSplashWindow::copyrightHolder() const
{
    return QString::fromLatin1(KxProductInfo::CopyrightHolder);
}

void KxSplashWindow::setAnimationEnabled(bool enabled)
{
    if (m_animationEnabled == enabled)
        return;
    m_animationEnabled = enabled;
    emit animationEnabledChanged();
}

void KxSplashWindow::setStartSequence(int sequence)
{
    if (m_startSequence == sequence)
        return;
    m_startSequence = sequence;
    emit startSequenceChanged();
}

bool KxSplashWindow::event(QEvent *event)
{
    if (event->type() == QEvent::Show)
        emit windowShown();
    else if (event->type() == QEvent::Hide)
        emit windowHidden();
    return QQuickView::event(event);
}

void KxSplashWindow::onWindowShown()
{
    update();
    QTimer::singleShot(10, this, &KxSplashWindow::openMainWindow);
}

void KxSplashWindow::openMainWindow()
{
    if (m_mainWindow)
        return;
    KxConfig::instance()->read();

    // The first queued file opens the first window; a file that is gone
    // gives way to the next one, and with none left the default schedule
    // file opens, so that a stale file name never ends the start.
    KxMainWindow *window = nullptr;
    QString error;
    if (KxApplication *application = KxApplication::instance()) {
        while (!window && application->fileCount() > 0)
            window = KxWindowManager::openWindow(application->takeFile(), KxWindowManager::OpenMode::ExistingFile,
                                                 &error);
    }
    if (!window)
        window = KxWindowManager::openWindow(QString(), KxWindowManager::OpenMode::ExistingFile, &error);
    if (!window) {
        emit startFailed(error);
        return;
    }
    m_mainWindow = window;

    connect(
        window, &KxMainWindow::windowCreated, this,
        [this] {
            setStartSequence(1);
            setAnimationEnabled(true);
        },
        Qt::QueuedConnection);
    connect(
        window, &KxMainWindow::initialized, this,
        [this] {
            setStartSequence(2);
            setAnimationEnabled(false);
            if (KxMainWindow *shown = m_mainWindow)
                QTimer::singleShot(300, shown, [shown] { shown->show(); });
        },
        Qt::QueuedConnection);
    connect(
        window, &KxMainWindow::windowShown, this,
        [this] { QTimer::singleShot(300, this, &QWindow::close); },
        Qt::QueuedConnection);
}
