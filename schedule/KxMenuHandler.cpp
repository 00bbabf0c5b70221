#include "KxMenuHandler.h"

#include <QJSEngine>
#include <QLoggingCategory>

namespace {

// What the documents write through the handler, and its own check state:
// developer output (QT_LOGGING_RULES="kx.menu.debug=true").
Q_LOGGING_CATEGORY(lcMenuHandler, "kx.menu", QtInfoMsg)

} // namespace

KxMenuHandler::KxMenuHandler(QObject *parent)
    : QObject(parent)
    , m_checkableAction(new QAction(this))
{
    m_checkableAction->setCheckable(true);
    connect(m_checkableAction, &QAction::toggled, this,
            [](bool checked) { qCDebug(lcMenuHandler, "checked: %s", checked ? "true" : "false"); });
}

void KxMenuHandler::setMenuActions(QMap<KxDefs::Actions, QAction *> *actions)
{
    m_actions = actions;
}

QMap<KxDefs::Actions, QAction *> *KxMenuHandler::menuActions() const
{
    return m_actions;
}

QAction *KxMenuHandler::getAction(KxDefs::Actions actionType)
{
    if (!m_actions)
        return nullptr;
    QAction *action = m_actions->value(actionType, nullptr);
    // An object returned to QML without a parent would otherwise belong to
    // the JavaScript engine, and its garbage collector would delete the
    // window's action once no QML item refers to it any more.
    if (action)
        QJSEngine::setObjectOwnership(action, QJSEngine::CppOwnership);
    return action;
}

void KxMenuHandler::setChecked(bool checked)
{
    m_checkableAction->setChecked(checked);
}

void KxMenuHandler::showContextMenu()
{
    emit showContextMenuRequested();
}

void KxMenuHandler::printMessage(const QString &msg)
{
    qCDebug(lcMenuHandler).noquote() << msg;
}
