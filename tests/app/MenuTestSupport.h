#pragma once

// Reading a main window's menus as the user meets them: the widget menu
// bar, the QML main menu and the context menus, each as a list of entries,
// and the QML entries beside the native actions they mirror.

#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQuickItem>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "KxDefs.h"
#include "KxMainWindow.h"

namespace KxTest {

inline QString actionName(int id)
{
    return QString::fromLatin1(QMetaEnum::fromType<KxDefs::Actions>().valueToKey(id));
}

// One widget menu: action ids by name, "-" for a separator, "Title[...]"
// for a submenu and "window:<text>" for an entry of an open window.
inline QStringList describe(const QMenu *menu, const KxMainWindow *window)
{
    QStringList entries;
    for (QAction *action : menu->actions()) {
        if (action->isSeparator()) {
            entries.append(QStringLiteral("-"));
        } else if (QMenu *sub = action->menu()) {
            entries.append(sub->title() + u'[' + describe(sub, window).join(u',') + u']');
        } else {
            const QMap<KxDefs::Actions, QAction *> *map = const_cast<KxMainWindow *>(window)->menuActions();
            const auto id = map->key(action, KxDefs::Actions(-1));
            entries.append(int(id) < 0 ? QStringLiteral("window:") + action->text() : actionName(id));
        }
    }
    return entries;
}

// The widget menu bar: "Title: entry, entry, ..." per menu.
inline QStringList describeWidgetMenus(const KxMainWindow *window)
{
    QStringList menus;
    for (QAction *action : window->widgetMenuBar()->actions()) {
        if (QMenu *menu = action->menu())
            menus.append(menu->title() + QStringLiteral(": ") + describe(menu, window).join(u','));
    }
    return menus;
}

// A helper object living in a window's QML engine that walks QML menus.
class QmlMenuReader
{
public:
    explicit QmlMenuReader(QQmlEngine *engine)
    {
        QQmlComponent component(engine);
        component.setData(R"(
import QtQuick
QtObject {
    function entries(menu) {
        const out = []
        for (let i = 0; i < menu.count; ++i) {
            const sub = menu.menuAt(i)
            const action = menu.actionAt(i)
            if (sub)
                out.push(sub.title + "[" + entries(sub).join(",") + "]")
            else if (action && action.handler && action.baseAction !== action.handler.getAction(action.actionType))
                out.push("window:" + action.text)
            else if (action)
                out.push(String(action.actionType))
            else
                out.push("-")
        }
        return out
    }
    function barEntry(menuBar, index) {
        return menuBar.itemAt(index)
    }
    function barMenu(menuBar, index) {
        return menuBar.menuAt(index)
    }
    function menuEntry(menu, index) {
        return menu.itemAt(index)
    }
    function bar(menuBar) {
        const out = []
        for (let i = 0; i < menuBar.count; ++i)
            out.push(menuBar.menuAt(i).title + ": " + entries(menuBar.menuAt(i)).join(","))
        return out
    }
    // Every mirroring entry, submenus included: its id and what it shows
    // beside what its native action holds.
    function mirrors(menu) {
        let out = []
        for (let i = 0; i < menu.count; ++i) {
            const sub = menu.menuAt(i)
            if (sub) {
                out = out.concat(mirrors(sub))
                continue
            }
            const action = menu.actionAt(i)
            if (!action || action.actionType === undefined)
                continue
            out.push({ id: action.actionType, enabled: action.enabled, text: action.text,
                       shortcut: action.shortcutString, native: action.baseAction })
        }
        return out
    }
})",
                          QUrl(QStringLiteral("qrc:/tests/QmlMenuReader.qml")));
        m_object.reset(component.create());
        if (!m_object)
            qWarning("%s", qPrintable(component.errorString()));
    }

    QVariant call(const char *function, QObject *menu) const
    {
        QVariant result;
        QMetaObject::invokeMethod(m_object.get(), function, Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, QVariant::fromValue(menu)));
        return result;
    }

    // An item or menu that `function` gives for `index` of `menu`.
    QObject *at(const char *function, QObject *menu, int index) const
    {
        QVariant result;
        QMetaObject::invokeMethod(m_object.get(), function, Q_RETURN_ARG(QVariant, result),
                                  Q_ARG(QVariant, QVariant::fromValue(menu)), Q_ARG(QVariant, index));
        return result.value<QObject *>();
    }

    // Entries by action name, as describe() gives them for widget menus.
    QStringList entries(QObject *menu) const { return named(call("entries", menu).toStringList()); }
    QStringList bar(QObject *menuBar) const { return named(call("bar", menuBar).toStringList()); }

    struct Mirror
    {
        int id;
        bool enabled;
        QString text;
        QString shortcut;
        QAction *native;
    };
    QList<Mirror> mirrors(QObject *menu) const
    {
        QList<Mirror> result;
        for (const QVariant &each : call("mirrors", menu).toList()) {
            const QVariantMap entry = each.toMap();
            result.append({entry.value(QStringLiteral("id")).toInt(), entry.value(QStringLiteral("enabled")).toBool(),
                           entry.value(QStringLiteral("text")).toString(),
                           entry.value(QStringLiteral("shortcut")).toString(),
                           qobject_cast<QAction *>(entry.value(QStringLiteral("native")).value<QObject *>())});
        }
        return result;
    }

private:
    // Ids become action names, inside submenus too.
    static QStringList named(QStringList entries)
    {
        static const QRegularExpression id(QStringLiteral("(?<=^|[,\\[]|: )(\\d+)(?=$|[,\\]])"));
        for (QString &entry : entries) {
            QString out;
            qsizetype last = 0;
            for (auto it = id.globalMatch(entry); it.hasNext();) {
                const QRegularExpressionMatch match = it.next();
                out += entry.mid(last, match.capturedStart() - last) + actionName(match.captured(1).toInt());
                last = match.capturedEnd();
            }
            entry = out + entry.mid(last);
        }
        return entries;
    }

    std::unique_ptr<QObject> m_object;
};

// The QML main menu and the context menu of a window's root document.
inline QObject *qmlMainMenu(const KxMainWindow *window)
{
    QObject *root = window->view()->rootObject();
    return root ? root->property("mainMenu").value<QObject *>() : nullptr;
}

inline QObject *qmlContextMenu(const KxMainWindow *window)
{
    QObject *root = window->view()->rootObject();
    return root ? root->findChild<QObject *>(QStringLiteral("kepContextMenu")) : nullptr;
}

} // namespace KxTest
