/*
 * Opens, recentres, closes and deletes the two floating QML windows of a controller, one to search
 * and one to check the stored schedule. A guarded pointer per window decides what an open request
 * does: a window still there slides to the centre of the main window, otherwise a new one is made.
 * A new window gets its context property before showFloatingWindow loads the document, because the
 * document's bindings look the name up while it loads. The main window is the controller's parent
 * and serves for centring and as the native parent.
 */
#include "KxCalendarManager.h"

#include <QDebug>
#include <QEasingCurve>
#include <QFile>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>
#include <QWidget>

#include <tuple>

#include "KxFloatingWindow.h"
#include "KxNativeOwned.h"
#include "KxQmlEngine.h"
#include "KxSearcher.h"
#include "KxUtils.h"
#include "KxWindowManipulator.h"

using namespace Qt::StringLiterals;
using QuilvaneControl::KxFloatingWindow;

namespace {

const QUrl FindDocument(u"qrc:/qt/qml/Main/qml/KxFindDialog.qml"_s);
const QUrl CheckerDocument(u"qrc:/qt/qml/Main/qml/KxScheduleChecker.qml"_s);

} // namespace

// The guarded pointer has a more general type, and openFindDialog stores nothing but a
// KxFloatingWindow in it, so the static cast holds. A window that is gone gives null.
KxFloatingWindow *KxCalendarManager::findWindow() const
{
    return static_cast<KxFloatingWindow *>(m_findWindow.data());
}

KxFloatingWindow *KxCalendarManager::checkerWindow() const
{
    return static_cast<KxFloatingWindow *>(m_checkerWindow.data());
}

// Makes a new manipulator on each call. As a child of the controller it lives no longer than the
// controller does.
QuilvaneControl::KxWindowManipulator *KxCalendarManager::getWindowManipulator()
{
    return nativeOwned(new QuilvaneControl::KxWindowManipulator(this));
}

// Gives null when the parent is no widget or is not derived from QMainWindow, so callers must cope
// without a main window.
QWidget *KxCalendarManager::mainWindowWidget() const
{
    auto *widget = qobject_cast<QWidget *>(parent());
    return (widget && widget->inherits("QMainWindow")) ? widget : nullptr;
}

void KxCalendarManager::openFindDialog()
{
    if (m_findWindow) {
        slideToMainWindowCentre(findWindow());
        return;
    }
    KxFloatingWindow *window = createFloatingWindow(tr("Search Current View"), QSize(480, 352));
    m_findWindow = window;
    // The searcher is made once and kept after the find window closes; the next find window gets
    // the same one.
    if (!m_searcher)
        m_searcher.reset(nativeOwned(new KxSearcher(this)));
    window->rootContext()->setContextProperty(u"searcher"_s, m_searcher.data());
    showFloatingWindow(window, FindDocument);
}

void KxCalendarManager::closeFindDialog()
{
    if (m_findWindow)
        m_findWindow->close();
}

// Two requests within the delay both reach openCheckerNow; the second then finds the window of the
// first and slides it instead of making another.
void KxCalendarManager::openScheduleChecker()
{
    QTimer::singleShot(CheckerOpenDelayMilliseconds, this, &KxCalendarManager::openCheckerNow);
}

void KxCalendarManager::openCheckerNow()
{
    if (m_checkerWindow) {
        slideToMainWindowCentre(checkerWindow());
        return;
    }
    KxFloatingWindow *window = createFloatingWindow(tr("Check Stored Schedule"), QSize(480, 420));
    m_checkerWindow = window;
    window->rootContext()->setContextProperty(u"kxcmgr"_s, nativeOwned(this));
    showFloatingWindow(window, CheckerDocument);
}

void KxCalendarManager::closeScheduleChecker()
{
    if (m_checkerWindow)
        m_checkerWindow->close();
}

void KxCalendarManager::setMainWindowAsParent(QWindow *window)
{
    if (QWidget *main = mainWindowWidget(); main && window)
        KxUtils::setParentWindow(main->winId(), window->winId());
}

KxFloatingWindow *KxCalendarManager::createFloatingWindow(const QString &title, const QSize &size)
{
    // The window loads its frame document as it is made, so its engine is
    // prepared first; the window owns the engine, which goes after the
    // window's items. No parent: the window deletes itself once closed, and
    // the controller only keeps a guarded pointer to it.
    auto *engine = new QQmlEngine;
    KxQmlEngine::prepare(engine);
    auto *window = new KxFloatingWindow(engine, nullptr);
    engine->setParent(window);
    window->setTitle(title);
    window->resize(size);
    window->setMinimumSize(QSize(240, 240));
    return window;
}

void KxCalendarManager::showFloatingWindow(KxFloatingWindow *window, const QUrl &document)
{
    // The find and checker documents belong to the application module; a
    // program built without one shows the window's empty frame instead.
    if (QFile::exists(u":"_s + document.path()))
        window->setContent(document);
    else
        qInfo() << "No document" << document.toString() << "for the floating window" << window->title();

    QWidget *main = mainWindowWidget();
    // The class of the main window is not known here beyond QMainWindow, so the signal is looked
    // up by name; connecting to one that is missing would fail with a warning at run time.
    if (main && main->metaObject()->indexOfSignal("closed()") >= 0)
        connect(main, SIGNAL(closed()), window, SLOT(close()));
    window->show();
    if (main)
        KxUtils::setParentWindow(main->winId(), window->winId());
}

// Centres by half the difference in size: a main window at x 100 and 1000 wide with a floating
// window 480 wide gives 100 + 520 / 2 = 360. Nothing moves without a main window.
void KxCalendarManager::slideToMainWindowCentre(KxFloatingWindow *window)
{
    const QWidget *main = mainWindowWidget();
    if (!main || !window)
        return;
    const QRect mainRect = main->geometry();
    const QRect rect = window->geometry();
    const int x = mainRect.x() + (mainRect.width() - rect.width()) / 2;
    const int y = mainRect.y() + (mainRect.height() - rect.height()) / 2;

    // x and y run side by side in one group, which owns both animations and deletes itself and
    // them when it stops.
    auto *group = new QParallelAnimationGroup(this);
    for (const auto &[property, from, to] : {std::tuple{"x", rect.x(), x}, std::tuple{"y", rect.y(), y}}) {
        auto *animation = new QPropertyAnimation(window, property, group);
        animation->setDuration(FloatingSlideMilliseconds);
        animation->setEasingCurve(QEasingCurve::InCurve);
        animation->setStartValue(from);
        animation->setEndValue(to);
        group->addAnimation(animation);
    }
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

void KxCalendarManager::deleteFloatingWindows()
{
    // The checker's document calls the controller and the find document its
    // searcher: neither may outlive them, even when the main window was
    // deleted without closing first.
    delete m_findWindow.data();
    // The guarded pointers are null for windows already closed and deleted, and deleting null does
    // nothing.
    delete m_checkerWindow.data();
}
