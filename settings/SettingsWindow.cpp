#include "SettingsWindow.h"

#include <QIcon>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>

#include "KxConfig.h"
#include "KxConfigManager.h"
#include "KxQmlEngine.h"

using namespace Qt::StringLiterals;

namespace YelkScheduler {

SettingsWindow::SettingsWindow(QWindow *parent)
    : QuilvaneControl::KxQuickView(parent)
{
    resize(680, 480);
    setTitle(tr("Lumivarta Scheduler Settings"));
    // One icon for every settings window: the window system's pixmaps of an
    // icon are cached by its identity, and each new icon would add a set.
    static const QIcon icon(u":/WoptCommon/images/app_icon.svg"_s);
    setIcon(icon);
    setFlags(Qt::Dialog);
    setResizeMode(QQuickView::SizeRootObjectToView);
    setModality(Qt::ApplicationModal);

    KxQmlEngine::prepare(engine());
    KxConfig *config = KxConfig::instance();
    QQmlEngine::setObjectOwnership(config, QQmlEngine::CppOwnership);
    rootContext()->setContextProperty(u"appConfig"_s, config);
    m_configManager = new KxConfigManager(this);
    QQmlEngine::setObjectOwnership(m_configManager, QQmlEngine::CppOwnership);
    rootContext()->setContextProperty(u"configManager"_s, m_configManager);

    setSource(QUrl(u"qrc:/qt/qml/WoptCommon/qml/KxConfig.qml"_s));
    connect(this, &KxQuickView::closed, this, &SettingsWindow::onClosed);
    show();
}

void SettingsWindow::onClosed()
{
    // A theme or first day chosen a moment ago waits on a page timer; the
    // user has seen it chosen, so it is written now rather than dropped with
    // the page.
    if (QQuickItem *root = rootObject())
        QMetaObject::invokeMethod(root, "flushPendingChanges");
    if (m_deleteOnClosed)
        deleteLater();
}

} // namespace YelkScheduler
