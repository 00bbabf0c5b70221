/*
 * Exercises a QQuickView subclass that turns window events into signals, together with the
 * function that decides whether a press hit the title bar. That decision is tested as a table of
 * plain numbers, so it needs no native event. The other tests work on real views. Those that show
 * a window wait for it to be exposed or active before they act on it, because the window system
 * answers asynchronously.
 */
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include "KxQuickView.h"
#include "MacEvent.h"

using QuilvaneControl::IKxWindowHandler;
using QuilvaneControl::KxQuickView;
using QuilvaneControl::MacEvent;

// The quick view that reports title-bar presses, moves, focus loss and
// closing, and the title-bar test behind it.
class TestKxQuickView : public QObject
{
    Q_OBJECT

private slots:
    void titleBarDecision_data();
    void titleBarDecision();
    void nativeEventsNeverReportHere();
    void interfaceCast();
    void moduleTypeForm();
    void movesAreReported();
    void closeIsReportedAndGoesAhead();
    void focusLossClearsActiveFocus();
};

void TestKxQuickView::titleBarDecision_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("titleBar");
    // The client area is 200 high; AppKit's y grows upward from the bottom.
    QTest::newRow("left press in the client area") << MacEvent::EventTypeLeftMouseDown << 199.5 << false;
    // The boundary belongs to the title bar: y equal to the client height of 200 counts, while
    // 199.5 in the row before does not.
    QTest::newRow("left press at the client height") << MacEvent::EventTypeLeftMouseDown << 200.0 << true;
    QTest::newRow("left press above it") << MacEvent::EventTypeLeftMouseDown << 215.0 << true;
    QTest::newRow("right press in the title bar") << MacEvent::EventTypeRightMouseDown << 210.0 << true;
    QTest::newRow("right press in the client area") << MacEvent::EventTypeRightMouseDown << 10.0 << false;
    // The releases use the same y of 210 as the right press that counts, so the event type alone
    // makes them fail.
    QTest::newRow("left release") << MacEvent::EventTypeLeftMouseUp << 210.0 << false;
    QTest::newRow("right release") << MacEvent::EventTypeRightMouseUp << 210.0 << false;
    QTest::newRow("mouse moved (5)") << 5 << 210.0 << false;
    QTest::newRow("key down (10)") << 10 << 210.0 << false;
    QTest::newRow("other mouse down (25)") << 25 << 210.0 << false;
    // Type 0 is what eventType() returns for a null event; even with y above the client area it
    // must not count as a press.
    QTest::newRow("no event") << 0 << 210.0 << false;
}

void TestKxQuickView::titleBarDecision()
{
    QFETCH(int, type);
    QFETCH(double, y);
    QFETCH(bool, titleBar);
    QCOMPARE(MacEvent::isTitleBarPress(type, y, 200), titleBar);
}

void TestKxQuickView::nativeEventsNeverReportHere()
{
    QCOMPARE(MacEvent::eventType(nullptr), 0);
    QCOMPARE(MacEvent::locationInWindow(nullptr), QPointF(0, 0));

    // Whatever the window system hands over (here bytes shaped like an xcb
    // button press), it is no AppKit event and reports no title-bar press.
    KxQuickView view;
    view.resize(100, 100);
    QSignalSpy pressed(&view, &KxQuickView::titleBarPressed);
    unsigned char message[32] = {4, 1};
    // An arbitrary marker: finding it unchanged afterwards proves that the handler did not write a
    // result. The false return values let Qt go on handling the event.
    qintptr result = 12345;
    QVERIFY(!view.nativeEvent("xcb_generic_event_t", message, &result));
    QVERIFY(!view.nativeEvent("xcb_generic_event_t", nullptr, &result));
    QCOMPARE(result, qintptr(12345));
    QCOMPARE(pressed.count(), 0);
}

void TestKxQuickView::interfaceCast()
{
    KxQuickView view;
    // qobject_cast to an interface looks it up by this identifier string, which carries no
    // namespace although the interface lives in one.
    QVERIFY(view.qt_metacast("IKxWindowHandler"));
    QVERIFY(view.qt_metacast("QuilvaneControl::KxQuickView"));
    // The interface part of the object may lie at another address than the view itself, so the
    // expected pointer comes from static_cast and not from &view.
    QCOMPARE(qobject_cast<IKxWindowHandler *>(&view), static_cast<IKxWindowHandler *>(&view));
    QQuickView plain;
    QCOMPARE(plain.qt_metacast("IKxWindowHandler"), nullptr);
    QCOMPARE(qobject_cast<IKxWindowHandler *>(&plain), nullptr);
    QCOMPARE(qobject_cast<KxQuickView *>(static_cast<QWindow *>(&plain)), nullptr);
}

void TestKxQuickView::moduleTypeForm()
{
    KxQuickView view(u"Quilvane.Control", u"KxLabel");
    // The dots of the module name become slashes under qrc:/qt/qml, and the type name becomes a
    // .qml file in the module's qml folder.
    QCOMPARE(view.source(), QUrl(QStringLiteral("qrc:/qt/qml/Quilvane/Control/qml/KxLabel.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    QVERIFY(view.rootObject());
    QVERIFY(view.rootObject()->inherits("QQuickLabel"));
}

void TestKxQuickView::movesAreReported()
{
    KxQuickView view;
    // Without a frame, no decoration of the window manager can shift the position the test
    // compares.
    view.setFlags(Qt::FramelessWindowHint);
    view.setGeometry(100, 100, 200, 150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Waits until the initial placement has settled; a spy created earlier could count that
    // placement as a move.
    QTRY_COMPARE(view.position(), QPoint(100, 100));
    QSignalSpy moved(&view, &KxQuickView::moved);
    view.setPosition(140, 90);
    QTRY_COMPARE(moved.count(), 1);
    // The signal carries the old position first and the new one second.
    QCOMPARE(moved.at(0).at(0).toPoint(), QPoint(100, 100));
    QCOMPARE(moved.at(0).at(1).toPoint(), QPoint(140, 90));
}

void TestKxQuickView::closeIsReportedAndGoesAhead()
{
    KxQuickView view;
    view.resize(100, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy closed(&view, &KxQuickView::closed);
    QVERIFY(view.close());
    QCOMPARE(closed.count(), 1);
    QVERIFY(!view.isVisible());
    view.show();
    // A second round shows that the signal is not limited to the first close of a view.
    QVERIFY(view.close());
    QCOMPARE(closed.count(), 2);
}

void TestKxQuickView::focusLossClearsActiveFocus()
{
    KxQuickView view;
    view.setGeometry(50, 50, 200, 100);
    QQmlComponent component(view.engine());
    component.setData("import QtQuick\nTextInput { width: 100; height: 20; text: \"abc\"; focus: true }",
                      QUrl(QStringLiteral("qrc:/input.qml")));
    // The smart pointer owns the item, since setParentItem() below sets only the visual parent and
    // not the QObject owner.
    std::unique_ptr<QQuickItem> input(qobject_cast<QQuickItem *>(component.create()));
    QVERIFY2(input, qPrintable(component.errorString()));
    input->setParentItem(view.contentItem());
    view.show();
    view.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    // The item must have gained active focus before the spies exist, otherwise the gain would be
    // counted along with the loss.
    QTRY_VERIFY(input->hasActiveFocus());

    QSignalSpy focusOut(&view, &KxQuickView::focusOut);
    QSignalSpy activeFocus(input.get(), &QQuickItem::activeFocusChanged);
    QQuickView other;
    other.setGeometry(300, 50, 200, 100);
    other.show();
    other.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QTRY_COMPARE(focusOut.count(), 1);
    // The view's own handling ran after the signal: the text input of the
    // inactive window no longer has the active focus.
    QVERIFY(!input->hasActiveFocus());
    // One change means that the focus was lost once and did not flicker.
    QCOMPARE(activeFocus.count(), 1);
    // It keeps its focus within the window and gets the active focus back.
    QVERIFY(input->hasFocus());
    view.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTRY_VERIFY(input->hasActiveFocus());

    // Deletes the item while the view and the engine that created it still exist.
    input.reset();
}

QTEST_MAIN(TestKxQuickView)
#include "tst_kxquickview.moc"
