#include "KxMainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMoveEvent>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegion>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include <memory>

#include "KxCalendarManager.h"
#include "KxClock.h"
#include "KxConfig.h"
#include "KxDialogProvider.h"
#include "KxFreedMemory.h"
#include "KxMenuHandler.h"
#include "KxQmlEngine.h"
#include "KxWindowConfig.h"
#include "KxWindowList.h"
#include "KxWindowManager.h"

using namespace Qt::StringLiterals;

// What a window is ready for, for developers and the tests of the real
// program, which send keys only once the window takes them
// (QT_LOGGING_RULES="kx.app.window.debug=true").
Q_LOGGING_CATEGORY(lcWindow, "kx.app.window", QtInfoMsg)

namespace {

const QString RootDocument = u"qrc:/qt/qml/Main/qml/Main.qml"_s;
const QString TitleSeparator = u" - "_s;

QObject *nativeOwned(QObject *object)
{
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace

KxMainWindow::KxMainWindow(const QString &path, QWidget *parent)
    : QMainWindow(parent)
    , m_schedulePath(path.isEmpty() ? KxConfig::getDefaultScheduleFilePath() : path)
{
    // 1. Engine and controller.
    m_engine = new QQmlApplicationEngine(this);
    KxQmlEngine::prepare(m_engine);
    KxQmlEngine::incubateBetweenFrames(m_engine);
    m_controller = new KxCalendarManager(m_engine, m_schedulePath, this);
    m_controller->setHost(this);
    connect(m_controller, &KxCalendarManager::removeAllProceededChanged, this,
            &KxMainWindow::onRemoveAllProceededChanged);

    // 2. A window without stored settings fills the primary screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize());

    // 3. The window's own signals.
    connect(this, &KxMainWindow::windowStateChanged, this, &KxMainWindow::onWindowStateChanged);
    connect(this, &KxMainWindow::windowShown, this, &KxMainWindow::onWindowShown);
    connect(this, &KxMainWindow::closed, this, &KxMainWindow::onWindowClosed);
    connect(this, &KxMainWindow::schedulePathChanged, this, &KxMainWindow::onSchedulePathChanged);
    // A closed window leaves the list, and with it every Window menu.
    connect(this, &KxMainWindow::closed, KxWindowList::instance(),
            [this] { KxWindowList::instance()->remove(this); });

    // 4.-5. Menus and the action map, handed to the controller.
    createMenuBar();
    m_controller->setMenuActions(&m_actions);
    connect(m_controller, &KxCalendarManager::changeMenuBarEnabled, this, &KxMainWindow::setMenuBarEnabled);
    connect(m_controller, &KxCalendarManager::canMainUndoChanged, this, &KxMainWindow::onCanMainUndoChanged);
    connect(m_controller, &KxCalendarManager::requestShowNormalMessage, this, &KxMainWindow::showNormalMessage);
    connect(m_controller, &KxCalendarManager::scheduleUrlChanged, this, &KxMainWindow::onSchedulePathChanged);
    connect(this, &KxMainWindow::altKeyPressed, m_controller, &KxCalendarManager::onAltKeyPressed);
    connect(this, &KxMainWindow::altKeyReleased, m_controller, &KxCalendarManager::onAltKeyReleased);
    connect(this, &KxMainWindow::shiftKeyPressed, m_controller, &KxCalendarManager::onShiftKeyPressed);
    connect(this, &KxMainWindow::shiftKeyReleased, m_controller, &KxCalendarManager::onShiftKeyReleased);

    // 6. Title and "Open Default Schedule" take their first state.
    emit schedulePathChanged(m_schedulePath);

    // 7. The view.
    m_view = new QQuickWidget(m_engine, this);
    connect(m_view, &QQuickWidget::statusChanged, this, &KxMainWindow::onQuickWidgetStatusChanged);
    // The controller's event filter turns a right click into
    // contextMenuRequested; the view's own request stays unconnected.
    m_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_controller, &KxCalendarManager::contextMenuRequested, this, &KxMainWindow::onShowContextMenu);
    m_view->setResizeMode(QQuickWidget::SizeRootObjectToView);
    m_view->installEventFilter(m_controller);
    setCentralWidget(m_view);
    // The view sizes its root object, but not the scene's own root, which
    // the popup layer follows: left at its first size, the overlay stays
    // narrower than the window, and popups placed or centred in it (the
    // entry editor beside the pointer, the dialogs) land at its left edge.
    if (QQuickWindow *scene = m_view->quickWindow()) {
        const auto fitSceneRoot = [scene] {
            if (QQuickItem *sceneRoot = scene->contentItem())
                sceneRoot->setSize(scene->size());
        };
        connect(scene, &QWindow::widthChanged, this, fitSceneRoot);
        connect(scene, &QWindow::heightChanged, this, fitSceneRoot);
        fitSceneRoot();
    }

    // 8. What the root document reaches of the window.
    QQmlContext *context = m_engine->rootContext();
    context->setContextProperty(u"MainWindow"_s, nativeOwned(this));
    m_menuHandler = new KxMenuHandler(this);
    m_menuHandler->setMenuActions(&m_actions);
    context->setContextProperty(u"menuHandler"_s, nativeOwned(m_menuHandler));

    // 9. The root document.
    m_view->setSource(QUrl(RootDocument));
    m_view->show();
    m_controller->setRootItem(m_view->rootObject());
    connect(this, &KxMainWindow::deleteKeyPressed, m_controller, &KxCalendarManager::onDeleteKeyPressed);

    // 10. Join the window list; every Window menu gains this window.
    KxWindowList *list = KxWindowList::instance();
    connect(list, &KxWindowList::appended, this, &KxMainWindow::onWindowListAppended);
    connect(list, &KxWindowList::removed, this, &KxMainWindow::onWindowListRemoved);
    connect(list, &KxWindowList::activationChanged, this, &KxMainWindow::onWindowListActivationChanged);
    connect(list, &KxWindowList::titleChanged, this, &KxMainWindow::onWindowListTitleChanged);
    list->append(this);

    // 11.-14. The window settings of the file.
    setUpWindowSettings();

    connect(this, &KxMainWindow::initialized, this,
            [this] { qCDebug(lcWindow).noquote() << QFileInfo(m_schedulePath).fileName() << "ready"; });
    // While its entry editor is open a window takes none of the commands
    // the editor turns off (Save among them).
    connect(m_controller, &KxCalendarManager::timeInfoEditorShowingChanged, this, [this](bool showing) {
        qCDebug(lcWindow).noquote() << QFileInfo(m_schedulePath).fileName()
                                    << (showing ? "entry editor opened" : "entry editor closed");
    });

    // 15. The schedule loads once the window's construction is over.
    QTimer::singleShot(10, this, &KxMainWindow::startDeferred);
}

KxMainWindow::~KxMainWindow()
{
    // A window deleted without closing leaves the list now, while the other
    // windows can still ask it for nothing but its address.
    KxWindowList::instance()->remove(this);
    KxFreedMemory::releaseSoon();
    // The documents go before the objects they bind to, and those before
    // the engine that created the documents' contexts.
    releaseDocument();
    delete m_view;
    m_view = nullptr;
    delete m_controller;
    m_controller = nullptr;
    delete m_engine;
    m_engine = nullptr;
}

QString KxMainWindow::currentSchedulePath() const
{
    return m_controller ? m_controller->scheduleUrl() : m_schedulePath;
}

void KxMainWindow::setUpWindowSettings()
{
    KxConfig *config = KxConfig::instance();
    m_windowConfig = config->windowConfig(m_schedulePath);
    m_settingsStored = !m_windowConfig.isNull();
    if (!m_windowConfig) {
        m_windowConfig = QSharedPointer<KxWindowConfig>::create();
        m_windowConfig->setUrl(m_schedulePath);
        config->addWindowConfig(m_windowConfig);
    }

    m_controller->setViewType(m_windowConfig->viewType());
    connect(m_controller, &KxCalendarManager::viewTypeChanged, this,
            [this] { m_windowConfig->setViewType(m_controller->viewType()); });

    m_engine->rootContext()->setContextProperty(u"wincfg"_s, nativeOwned(m_windowConfig.data()));
    bindMenuActionAndWindowConfig();
}

void KxMainWindow::startDeferred()
{
    const QPointer<KxMainWindow> self(this);
    emit windowCreated();
    // The reset lets the event loop run while the schedule loads; the
    // window may be gone when it returns.
    m_controller->reset();
    if (!self)
        return;
    m_controller->moveToVerticalCenter(KxClock::currentDateTime().time());
    // The controller stays busy until its views have moved to today; only
    // then is the window ready to be shown as such.
    if (!m_controller->isBusy()) {
        emit initialized();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_controller, &KxCalendarManagerBase::busyChanged, this, [this, connection](bool busy) {
        if (busy)
            return;
        disconnect(*connection);
        emit initialized();
    });
}

// ---------------------------------------------------------------------------
// The root document

void KxMainWindow::setMainQmlItem(QObject *item)
{
    if (!qobject_cast<QQuickItem *>(item) || item == m_mainQmlItem)
        return;
    m_mainQmlItem = item;
    emit mainQmlItemChanged();
}

void KxMainWindow::onQuickWidgetStatusChanged(QQuickWidget::Status status)
{
    if (status == QQuickWidget::Ready)
        m_controller->onMoveToToday();
}

void KxMainWindow::onShowContextMenu(QPoint)
{
    if (!m_controller->contextMenuRequesting())
        return;
    m_controller->setContextMenuRequesting(false);
    m_menuHandler->showContextMenu();
}

void KxMainWindow::setMenuBarEnabled(bool enabled)
{
    // The controller's blocking question opens (false) or is answered.
    setControllerAsking(!enabled);
}

void KxMainWindow::showNormalMessage(QString text, QString informativeText)
{
    ++m_questionsOpen;
    updateCommandsEnabled();
    const QPointer<KxMainWindow> self(this);
    KxDialogProvider::instance()->showMessage(this, QMessageBox::Information, QString(), text, informativeText,
                                              QMessageBox::Ok);
    if (!self)
        return;
    --m_questionsOpen;
    updateCommandsEnabled();
}

// ---------------------------------------------------------------------------
// Title

void KxMainWindow::onSchedulePathChanged(QString path)
{
    const QString product = tr("Lumivarta Scheduler");
    const bool isDefault = path == KxConfig::getDefaultScheduleFilePath();
    if (isDefault) {
        // The marker goes after the name, before " - " and the product
        // name, wherever the translation puts them.
        const QString title = tr("Default Schedule - %1").arg(product);
        const QString tail = TitleSeparator + product;
        const bool split = title.endsWith(tail) && title.size() > tail.size();
        m_titleName = split ? title.chopped(tail.size()) : title;
        m_titleSuffix = split ? product : QString();
    } else {
        m_titleName = QFileInfo(path).fileName();
        m_titleSuffix = product;
    }
    if (QAction *action = menuAction(KxDefs::Act_OpenDefaultSchdule))
        action->setEnabled(!isDefault);
    // The window may switch files with changes still pending (a failed
    // switch puts the former file back): the marker keeps telling.
    onCanMainUndoChanged(m_controller->canMainUndo());
}

void KxMainWindow::onCanMainUndoChanged(bool enabled)
{
    m_titleMarked = enabled || m_controller->removeAllProceeded();
    updateTitle();
    // Whatever the marker tells can be saved, a bulk deletion included.
    if (QAction *save = menuAction(KxDefs::Act_SaveFile))
        save->setEnabled(m_titleMarked);
}

void KxMainWindow::onRemoveAllProceededChanged(bool proceeded)
{
    onCanMainUndoChanged(proceeded);
}

void KxMainWindow::updateTitle()
{
    // Composed, never split: a name that holds " - " or ends in "*" (a
    // file name, or a whole path after "Save As...") stays whole.
    QString title = m_titleName;
    if (m_titleMarked)
        title += u'*';
    if (!m_titleSuffix.isEmpty())
        title += TitleSeparator + m_titleSuffix;
    setWindowTitle(title);
}

QString KxMainWindow::windowMenuName() const
{
    return m_titleMarked ? m_titleName + u'*' : m_titleName;
}

// ---------------------------------------------------------------------------
// Geometry and window settings

QRect KxMainWindow::placeOnScreens(const QRect &stored, const QList<QRect> &availableAreas)
{
    if (availableAreas.isEmpty())
        return stored;
    qsizetype best = 0;
    qint64 bestArea = 0;
    for (qsizetype i = 0; i < availableAreas.size(); ++i) {
        const QRect common = stored.intersected(availableAreas.at(i));
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    const QRect area = availableAreas.at(best);
    const QSize size = (stored.isValid() ? stored.size() : area.size()).boundedTo(area.size());
    const int x = qBound(area.left(), stored.x(), area.right() + 1 - size.width());
    const int y = qBound(area.top(), stored.y(), area.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

void KxMainWindow::onWindowShown()
{
    if (!m_firstShow)
        return;
    m_firstShow = false;

    KxWindowConfig *settings = m_windowConfig.data();
    if (m_settingsStored) {
        QList<QRect> areas;
        if (const QScreen *primary = QGuiApplication::primaryScreen())
            areas.append(primary->availableGeometry());
        for (const QScreen *screen : QGuiApplication::screens()) {
            if (screen != QGuiApplication::primaryScreen())
                areas.append(screen->availableGeometry());
        }
        // The stored size is the client area's; the frame around it (as far
        // as the platform knows it yet) has to fit on the screen too.
        const QRect frame = frameGeometry();
        const QRect client = geometry();
        const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                               frame.right() - client.right(), frame.bottom() - client.bottom());
        const QRect stored(QPoint(int(settings->left()), int(settings->top())),
                           QSize(int(settings->width()), int(settings->height())).grownBy(margins));
        const QRect placed = placeOnScreens(stored, areas);
        move(placed.topLeft());
        resize(placed.size().shrunkBy(margins));
        setWindowState(Qt::WindowStates(settings->state()));
    } else {
        settings->setLeft(x());
        settings->setTop(y());
        settings->setWidth(width());
        settings->setHeight(height());
        settings->setState(int(windowState()));
    }

    connect(this, &KxMainWindow::windowStateChanged, this, [this](Qt::WindowStates newState) {
        m_windowConfig->setState(newState & Qt::WindowMinimized ? 0 : int(newState));
    });
    connect(this, &KxMainWindow::windowMoved, this, &KxMainWindow::onWindowMoved);
    connect(this, &KxMainWindow::windowResized, this, &KxMainWindow::onWindowResized);

    // Settings the start could neither read nor make are said to be so by
    // the first window that shows, once it is there to see.
    QTimer::singleShot(0, this, [this] {
        const QString failure = KxConfig::instance()->takeReadFailure();
        if (!failure.isEmpty()) {
            showWarning(tr("The settings could not be read or stored."),
                        tr("The settings file \"%1\" cannot be used:\n%2\n\nThis run uses the default settings, "
                           "and changes made to them are not kept.")
                            .arg(QDir::toNativeSeparators(KxConfig::instance()->filePath()), failure));
        }
    });
}

void KxMainWindow::onWindowMoved(QPoint, QPoint)
{
    // A move event carries the client area's position; the settings keep
    // the frame's, which is what move() takes when they are applied. Mixing
    // the two let the window creep down by its title bar on every start.
    m_windowConfig->setLeft(x());
    m_windowConfig->setTop(y());
}

void KxMainWindow::onWindowResized(QSize newSize, QSize)
{
    m_windowConfig->setWidth(newSize.width());
    m_windowConfig->setHeight(newSize.height());
}

void KxMainWindow::onWindowStateChanged(Qt::WindowStates newState, Qt::WindowStates)
{
    if (QAction *minimize = menuAction(KxDefs::Act_MinWindow))
        minimize->setEnabled(!(newState & Qt::WindowMinimized));
    if (QAction *fullScreen = menuAction(KxDefs::Act_FullScreen))
        fullScreen->setText(newState & Qt::WindowFullScreen ? tr("Exit Full Screen") : tr("Enter Full Screen"));
}

void KxMainWindow::releaseDocument()
{
    if (!m_view || !m_view->rootObject())
        return;
    m_view->setSource(QUrl());
    // The software scene graph frees the nodes and textures of deleted items
    // only in a frame drawn after they have gone.
    if (QQuickWindow *scene = m_view->quickWindow()) {
        scene->releaseResources();
        m_view->grabFramebuffer();
    }
}

void KxMainWindow::onWindowClosed()
{
    // A full data folder, for one: the window would open with its former
    // size and layout next time, and nobody would know why. Settings the
    // start could not use were told of then.
    KxConfig *settings = KxConfig::instance();
    if (settings->windowConfig(m_schedulePath) && settings->readFailure().isEmpty()
        && !settings->storeWindow(m_schedulePath)) {
        showWarning(tr("The window settings could not be stored."),
                    tr("The size, place and layout of the window of \"%1\" were not written to the settings file "
                       "\"%2\":\n%3")
                        .arg(QFileInfo(m_schedulePath).fileName(),
                             QDir::toNativeSeparators(settings->filePath()), settings->lastError()));
    }
    // A closed window is not shown again: a later request for its file opens
    // a new one. Its engine, documents, controller and connections go with
    // it, the document first (the destructor). Not here: the request to
    // close may come from the document itself (its menu bar's Close, with
    // the question about unsaved changes answered inside the item's
    // handler), and QML aborts when an object goes while one of its signal
    // handlers runs. A deferred deletion waits until control is back in
    // the event loop that ran the handler.
    deleteLater();
}

// ---------------------------------------------------------------------------
// Events, keys and closing

bool KxMainWindow::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move: {
        const auto *move = static_cast<QMoveEvent *>(event);
        emit windowMoved(move->pos(), move->oldPos());
        break;
    }
    case QEvent::Resize: {
        const auto *resize = static_cast<QResizeEvent *>(event);
        emit windowResized(resize->size(), resize->oldSize());
        break;
    }
    case QEvent::ShowToParent:
        emit windowShown();
        break;
    case QEvent::Show:
        // The window as X knows it, for tests that find windows by their id.
        qCDebug(lcWindow).noquote() << QFileInfo(m_schedulePath).fileName() << "shown as window" << internalWinId();
        break;
    case QEvent::ActivationChange:
        qCDebug(lcWindow).noquote() << QFileInfo(m_schedulePath).fileName()
                                    << (isActiveWindow() ? "active" : "inactive");
        emit windowActivationChanged(isActiveWindow());
        break;
    case QEvent::WindowStateChange:
        emit windowStateChanged(windowState(), static_cast<QWindowStateChangeEvent *>(event)->oldState());
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void KxMainWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        // The key is a command like those of the menus: none while the
        // window is busy or asks.
        if (!commandsBlocked())
            emit deleteKeyPressed();
        break;
    case Qt::Key_Shift:
        emit shiftKeyPressed();
        break;
    case Qt::Key_Alt:
        emit altKeyPressed();
        break;
    default:
        break;
    }
}

void KxMainWindow::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Shift:
        emit shiftKeyReleased();
        break;
    case Qt::Key_Alt:
        emit altKeyReleased();
        break;
    default:
        break;
    }
}

void KxMainWindow::closeEvent(QCloseEvent *event)
{
    if (m_closed) {
        event->accept();
        return;
    }
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    m_closed = true;
    event->accept();
    emit closed();
}

void KxMainWindow::closeForQuit()
{
    const QPointer<KxMainWindow> self(this);
    m_closingForQuit = true;
    close();
    if (self)
        m_closingForQuit = false;
}

bool KxMainWindow::confirmClose()
{
    // A dialog of the controller or a question of the window waits for its
    // answer, or the schedule is loading: closing now would pull the window
    // from under the code that runs.
    if (m_controller->dialogProcessing() || m_controller->isBusy() || m_questionsOpen > 0)
        return false;

    const bool canUndo = m_controller->canMainUndo();
    const bool holidaysMatch = m_controller->isMatchHolidays();
    const bool removedAll = m_controller->removeAllProceeded();
    if (!canUndo && holidaysMatch && !removedAll)
        return true;

    const QPointer<KxMainWindow> self(this);
    QMessageBox::StandardButton answer;
    const bool update = !canUndo && !holidaysMatch;
    const QMessageBox::StandardButtons buttons =
        (update ? QMessageBox::Yes : QMessageBox::Save) | QMessageBox::Discard | QMessageBox::Cancel;
    if (m_closingForQuit) {
        // Quitting asks every window in turn: the one asking comes to the
        // front, and its question names its file.
        KxWindowManager::raiseWindow(this);
        const QString file = QFileInfo(m_controller->scheduleUrl()).fileName();
        answer = update ? ask(tr("Confirm Update"),
                              tr("The schedule file \"%1\" contains holiday settings that differ from the "
                                 "scheduler.\nWould you like to update them before quitting?")
                                  .arg(file),
                              buttons, QMessageBox::NoButton, file)
                        : ask(tr("Confirm Save"),
                              tr("The schedule \"%1\" has unsaved changes.\nDo you want to save it before quitting?")
                                  .arg(file),
                              buttons, QMessageBox::NoButton, file);
    } else if (update) {
        answer = ask(tr("Confirm Update"),
                     tr("The schedule file contains holiday settings that differ from the scheduler.\n"
                        "Would you like to update them before closing?"),
                     buttons);
    } else {
        answer = ask(tr("Confirm Save"),
                     tr("The current schedule has unsaved changes.\nDo you want to save before closing this window?"),
                     buttons);
    }
    if (!self)
        return false;

    switch (answer) {
    case QMessageBox::Discard:
        return true;
    case QMessageBox::Save:
    case QMessageBox::Yes:
        // A failed save keeps the window and its edits; the controller
        // reports why.
        return m_controller->saveAll();
    default:
        return false;
    }
}

// ---------------------------------------------------------------------------
// Host services

int KxMainWindow::mainWindowCount() const
{
    return KxWindowList::instance()->count();
}

QWidget *KxMainWindow::createDummyWidgetForFileDialog()
{
    const QWindow *native = windowHandle();
    const qreal ratio = native && native->screen() ? native->screen()->devicePixelRatio() : 1.0;
    auto *widget = new QWidget(this, Qt::Tool | Qt::FramelessWindowHint);
    widget->setAttribute(Qt::WA_TranslucentBackground);
    const qreal width = 1418 / ratio;
    const qreal height = 949 / ratio;
    widget->resize(int(width), int(height));
    widget->move(int(x() + (this->width() - width) * 0.5), int(y() + (this->height() - height) * 0.5));
#ifndef Q_OS_MACOS
    // Without a compositing manager an X server draws a translucent window
    // black, and this one would hide the main window while the dialog is
    // open. Shaped to one pixel at its centre, under the dialog centred on
    // it, it covers nothing there either.
    widget->setMask(QRegion(QRect(widget->rect().center(), QSize(1, 1))));
#endif
    return widget;
}
