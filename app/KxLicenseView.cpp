/*
 * Shows the licence texts in a Quick view whose document reaches the window as "view" and the list
 * of texts as "licenseModel". init() prepares the engine, sets both context properties and only
 * then loads the document, which may ask for rows at once. Closing defers the deletion to the
 * event loop, so a view has to be created with new.
 */
#include "KxLicenseView.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>

#include "KxDialogWindow.h"
#include "KxFreedMemory.h"
#include "KxLicenseTextModel.h"
#include "KxQmlEngine.h"

using namespace Qt::StringLiterals;

KxLicenseView::KxLicenseView(QWindow *parent)
    : QQuickView(parent)
{
    init();
}

KxLicenseView::~KxLicenseView()
{
    KxFreedMemory::releaseSoon();
}

KxLicenseView *KxLicenseView::showNew()
{
    auto *view = new KxLicenseView;
    view->show();
    return view;
}

void KxLicenseView::init()
{
    setTitle(tr("Lumivarta Scheduler"));
    setFlags(Qt::Dialog);
    setIcon(KxDialogWindow::productIcon());
    setModality(Qt::ApplicationModal);
    setResizeMode(QQuickView::SizeRootObjectToView);
    setColor(QGuiApplication::palette().color(QPalette::Window));

    KxQmlEngine::prepare(engine());
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    rootContext()->setContextProperty(u"view"_s, this);
    // As a child of the view the model is destroyed with it, and its destructor waits for reads
    // still running, so deleting the view can block for that long.
    m_model = new KxLicenseTextModel(this);
    QQmlEngine::setObjectOwnership(m_model, QQmlEngine::CppOwnership);
    rootContext()->setContextProperty(u"licenseModel"_s, m_model);
    setSource(QUrl(u"qrc:/qt/qml/Main/qml/KxLicenseView.qml"_s));
}

void KxLicenseView::closeEvent(QCloseEvent *event)
{
    // Not deleted directly: the view is still handling this event.
    deleteLater();
    event->accept();
}

void KxLicenseView::keyPressEvent(QKeyEvent *event)
{
    // No key reaches the document: a key either closes the window or does
    // nothing.
    if (KxDialogWindow::isCloseKey(event))
        QTimer::singleShot(0, this, &QWindow::close);
}
