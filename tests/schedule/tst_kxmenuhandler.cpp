/*
 * Exercises KxMenuHandler with real QAction objects, a live QML engine and captured debug output.
 * Each test slot builds its own handler, so what is shared between tests is Qt's global logging
 * state, which DebugLines takes over in its constructor and hands back in its destructor. The
 * action map is passed by pointer and stays with the test, so it has to exist for as long as the
 * handler is asked for actions. QTEST_MAIN supplies the application object that the engine and the
 * posted events depend on.
 */
#include <QAction>
#include <QLoggingCategory>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxMenuHandler.h"

using namespace Qt::StringLiterals;

namespace {

// Collects debug lines while alive and passes every message on.
class DebugLines
{
public:
    DebugLines()
    {
        // Developer output, off unless asked for.
        QLoggingCategory::setFilterRules(QStringLiteral("kx.menu.debug=true"));
        // Emptied before the handler goes in, because the list is static and would still hold the
        // lines of an earlier test.
        s_lines.clear();
        s_previous = qInstallMessageHandler(&DebugLines::handle);
    }
    ~DebugLines()
    {
        qInstallMessageHandler(s_previous);
        QLoggingCategory::setFilterRules(QString());
    }
    const QStringList &lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // The category is not checked, so an expected list has to name each debug line emitted
        // while the object lives. Warnings are passed on without being recorded.
        if (type == QtDebugMsg)
            s_lines.append(message);
        if (s_previous)
            s_previous(type, context, message);
    }
    static inline QStringList s_lines;
    // Static because Qt takes a plain function pointer with no object attached. This allows one
    // live DebugLines at a time: a nested one would store handle as its own predecessor and
    // forward to itself without end.
    static inline QtMessageHandler s_previous = nullptr;
};

} // namespace

class TestKxMenuHandler : public QObject
{
    Q_OBJECT

private slots:
    void getAction();
    void actionsHandedToQmlStayNative();
    void setCheckedWritesOnChange();
    void contextMenuRequestAndMessages();
};

void TestKxMenuHandler::getAction()
{
    KxMenuHandler handler;
    QCOMPARE(handler.getAction(KxDefs::Act_Undo), nullptr);
    QCOMPARE(handler.menuActions(), nullptr);

    QAction undo;
    // A key stored with a null action and a key that is absent must give the same answer, null.
    QMap<KxDefs::Actions, QAction *> actions{{KxDefs::Act_Undo, &undo},
                                              {KxDefs::Act_Redo, nullptr}};
    handler.setMenuActions(&actions);
    QCOMPARE(handler.menuActions(), &actions);
    QCOMPARE(handler.getAction(KxDefs::Act_Undo), &undo);
    QCOMPARE(handler.getAction(KxDefs::Act_Undo), &undo);
    QCOMPARE(handler.getAction(KxDefs::Act_Redo), nullptr);
    QCOMPARE(handler.getAction(KxDefs::Act_Cut), nullptr);

    // The map is the window's own: later changes are seen, nothing is copied.
    QAction cut;
    actions.insert(KxDefs::Act_Cut, &cut);
    QCOMPARE(handler.getAction(KxDefs::Act_Cut), &cut);
    QCOMPARE(handler.getAction(KxDefs::Actions(100)), nullptr);
}

void TestKxMenuHandler::actionsHandedToQmlStayNative()
{
    // An action without a parent is what the JavaScript engine would take
    // over and collect once the QML item that asked for it is gone.
    auto *undo = new QAction(u"Undo"_s);
    // Turns null by itself when the action is deleted, so the checks below can ask about it
    // without touching freed memory.
    QPointer<QAction> watched(undo);
    QMap<KxDefs::Actions, QAction *> actions{{KxDefs::Act_Undo, undo}};
    KxMenuHandler handler;
    handler.setMenuActions(&actions);

    {
        // Scoped because destroying the engine is the second moment at which objects owned by
        // JavaScript are deleted; the action is checked again after the block.
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(u"menuHandler"_s, &handler);
        QQmlComponent component(&engine);
        component.setData(QByteArray("import QtQml\nQtObject { property string text: "
                                     "menuHandler.getAction(")
                              + QByteArray::number(int(KxDefs::Act_Undo))
                              + ").text }",
                          QUrl());
        std::unique_ptr<QObject> item(component.create());
        QVERIFY2(item, qPrintable(component.errorString()));
        QCOMPARE(item->property("text").toString(), u"Undo"_s);

        item.reset();
        engine.collectGarbage();
        // The collector deletes QObjects through deleteLater and no event loop runs here. Without
        // this call a deletion could still be pending and the check would pass too early.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watched);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched);
    delete undo;
}

void TestKxMenuHandler::setCheckedWritesOnChange()
{
    KxMenuHandler handler;
    DebugLines debug;
    // The first call must count as a change, so a new handler has to start unchecked. Four calls
    // then give two lines.
    handler.setChecked(true);
    handler.setChecked(true);
    handler.setChecked(false);
    handler.setChecked(false);
    QCOMPARE(debug.lines(), (QStringList{u"checked: true"_s, u"checked: false"_s}));
}

void TestKxMenuHandler::contextMenuRequestAndMessages()
{
    KxMenuHandler handler;
    QSignalSpy requested(&handler, &KxMenuHandler::showContextMenuRequested);
    handler.showContextMenu();
    QCOMPARE(requested.count(), 1);

    DebugLines debug;
    handler.printMessage(u"pane \"main\" pressed"_s);
    // The inner quotes must arrive unescaped; QDebug would by default wrap a QString in quotes and
    // escape these.
    QCOMPARE(debug.lines(), QStringList{u"pane \"main\" pressed"_s});
}

QTEST_MAIN(TestKxMenuHandler)
#include "tst_kxmenuhandler.moc"
