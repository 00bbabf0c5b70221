/*
 * Shows the about dialog as a Quick view whose document is given the view itself as the context
 * property "view", the way to its texts and its two open actions. The constructor does the whole
 * set-up in init(): window properties first, then the engine and its context, the document last.
 * The texts are built on request from the configuration, the product data and the licence table,
 * so the view keeps no state of its own. Closing ends in a deferred deletion, so a view has to be
 * created with new, as showNew() does.
 */
#include "KxAboutView.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>
#include <QTimer>

#include "KxConfig.h"
#include "KxDialogWindow.h"
#include "KxFreedMemory.h"
#include "KxLicenseTextModel.h"
#include "KxLicenseView.h"
#include "KxProductInfo.h"
#include "KxQmlEngine.h"

using namespace Qt::StringLiterals;

KxAboutView::KxAboutView(QWindow *parent)
    : QQuickView(parent)
{
    init();
}

KxAboutView::~KxAboutView()
{
    KxFreedMemory::releaseSoon();
}

KxAboutView *KxAboutView::showNew()
{
    auto *view = new KxAboutView;
    view->show();
    return view;
}

void KxAboutView::init()
{
    setTitle(tr("About Lumivarta Scheduler"));
    setIcon(KxDialogWindow::productIcon());
    setColor(QGuiApplication::palette().color(QPalette::Window));
    setFlags(Qt::Dialog);
    setModality(Qt::ApplicationModal);
    setResizeMode(QQuickView::SizeRootObjectToView);
    // Connected before the document loads, so a minimum size set during loading already enlarges
    // the window.
    KxDialogWindow::growToMinimumSize(this);

    KxQmlEngine::prepare(engine());
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
    rootContext()->setContextProperty(u"view"_s, this);
    // Loading creates the root object and evaluates its bindings, so "view" has to be in the
    // context by now.
    setSource(QUrl(u"qrc:/qt/qml/Main/qml/KxAboutView.qml"_s));
}

QString KxAboutView::shortLicense() const
{
    // The last line names the libraries whose licence texts the licence
    // window lists, from the same table.
    return tr("This software is licensed to you under the Lumivarta Scheduler End-User License Agreement.\n"
              "It uses the Qt toolkit under the GNU Lesser General Public License version 3 (LGPL-3).\n"
              "Qt is Copyright (C) The Qt Company Ltd. and other contributors.\n"
              "The source code of Qt is available at https://download.qt.io/, and you may run this "
              "software with Qt libraries of your own.\n"
              "Click \"Details...\" for the full license texts.\n"
              "It also uses the following libraries, each under its own license:\n")
        + KxLicenseTextModel::furtherLibraryNames().join(u", "_s);
}

QString KxAboutView::version() const
{
    return QString::fromLatin1(KxConfig::VERSION);
}

QString KxAboutView::copyright() const
{
    return KxProductInfo::copyrightLine();
}

void KxAboutView::openDetails()
{
    KxLicenseView::showNew();
}

void KxAboutView::openWeb()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(KxProductInfo::WebPage), QUrl::TolerantMode));
}

void KxAboutView::closeEvent(QCloseEvent *event)
{
    // Deferred, since the close may come from code of this view that is still on the stack; the
    // event loop deletes the view once that code has returned.
    deleteLater();
    event->accept();
}

// The zero timer closes the window only after this key event has been handled. With the view as
// its context, the timer is dropped if the view goes first.
void KxAboutView::keyPressEvent(QKeyEvent *event)
{
    // No key reaches the document: a key either closes the window or does
    // nothing.
    if (KxDialogWindow::isCloseKey(event))
        QTimer::singleShot(0, this, &QWindow::close);
}
