#pragma once

// The main view in a window of its own, over a real controller on a schedule
// file, with the engine set up and the context given as a main window does
// (asynchronous creation between frames): the controller publishes
// `kxcmgr`, `kxcmodel`, `kxcmonth` and `config` on its engine; `wincfg` and
// `menuHandler` (over the actions the view mirrors) are added here.

#include <QAction>
#include <QCoreApplication>
#include <QMap>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxDateInfoContainer.h"
#include "KxMenuHandler.h"
#include "KxQmlEngine.h"
#include "KxWindowConfig.h"

namespace KxTest {

class WeekCalendarWindow
{
public:
    // Loads the schedule at `path` and shows the view at `size`; check
    // view() afterwards.
    WeekCalendarWindow(const QString &path, const QSize &size, const QLocale &locale = QLocale(QLocale::English,
                                                                                              QLocale::UnitedStates))
    {
        KxQmlEngine::prepare(&m_engine);
        KxQmlEngine::incubateBetweenFrames(&m_engine);
        m_manager = std::make_unique<KxCalendarManager>(&m_engine, path);
        m_manager->setLocale(locale);
        m_manager->getCalendarModel()->setLocale(locale);
        for (const KxDefs::Actions id : {KxDefs::Act_ShowEffectiveSchedule, KxDefs::Act_ReturnToOriginalSchedule,
                                         KxDefs::Act_MoveMainViewToPrevious, KxDefs::Act_MoveMainViewToNext})
            m_actions.insert(id, new QAction(QStringLiteral("action %1").arg(int(id)), &m_menuHandler));
        m_menuHandler.setMenuActions(&m_actions);
        m_manager->setMenuActions(&m_actions);
        m_manager->reset();
        m_engine.rootContext()->setContextProperty(QStringLiteral("wincfg"), &m_windowConfig);
        m_engine.rootContext()->setContextProperty(QStringLiteral("menuHandler"), &m_menuHandler);

        QQmlComponent component(&m_engine, QUrl(QStringLiteral("qrc:/qt/qml/Main/qml/KxWeekCalendar.qml")));
        m_view.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_view) {
            qWarning("%s", qPrintable(component.errorString()));
            return;
        }
        m_window.resize(size);
        m_view->setParentItem(m_window.contentItem());
        m_view->setSize(size);
        m_window.show();
    }

    ~WeekCalendarWindow()
    {
        // The view goes before the controller it reads, and its pictures
        // are freed while the window can still render. The list's pool is
        // emptied first: Qt 6.4 leaks the textures of pooled columns that
        // are destroyed with their list.
        if (auto *list = find(QStringLiteral("listview")))
            list->setProperty("reuseItems", false);
        if (m_view)
            m_view->setVisible(false);
        renderFrame();
        m_view.reset();
        // Columns the list released go by deferred deletion, and a load of
        // entry blocks still running in one clears its incubation through
        // the engine: they go while the engine is still there.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_window.releaseResources();
        renderFrame();
    }

    void renderFrame()
    {
        if (!m_window.isExposed())
            return;
        QSignalSpy frames(&m_window, &QQuickWindow::frameSwapped);
        m_window.update();
        frames.wait(1000);
    }

    QQuickItem *view() const { return m_view.get(); }
    QQmlEngine *engine() { return &m_engine; }
    QQuickWindow *window() { return &m_window; }
    KxCalendarManager *manager() const { return m_manager.get(); }
    KxCalendarModel *model() const { return m_manager->getCalendarModel(); }
    KxWindowConfig *windowConfig() { return &m_windowConfig; }

    template<typename T = QQuickItem>
    T *find(const QString &name) const
    {
        return m_view ? m_view->findChild<T *>(name) : nullptr;
    }

    // The day columns the list has made, and those among them that show a
    // row now (the others wait in the list's pool).
    QList<QQuickItem *> columns() const
    {
        QList<QQuickItem *> found;
        if (const auto *list = find(QStringLiteral("listview"))) {
            const auto *content = list->property("contentItem").value<QQuickItem *>();
            for (QQuickItem *child : content->childItems()) {
                if (child->objectName() == QStringLiteral("weekCalendarColumn"))
                    found.append(child);
            }
        }
        return found;
    }
    QList<QQuickItem *> liveColumns() const
    {
        QList<QQuickItem *> live;
        for (QQuickItem *column : columns()) {
            if (!column->property("pooled").toBool())
                live.append(column);
        }
        return live;
    }
    QQuickItem *columnOf(int row) const
    {
        for (QQuickItem *column : liveColumns()) {
            if (column->property("index").toInt() == row)
                return column;
        }
        return nullptr;
    }

private:
    QQmlApplicationEngine m_engine;
    std::unique_ptr<KxCalendarManager> m_manager;
    KxWindowConfig m_windowConfig;
    KxMenuHandler m_menuHandler;
    QMap<KxDefs::Actions, QAction *> m_actions;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_view;
};

} // namespace KxTest
