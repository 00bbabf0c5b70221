/*
 * Drives the colour helper, the cursor helper and the sample object inside a real GUI application,
 * since two of them read state that the whole application shares. The palette test saves the
 * palette in force and puts it back at its end, while the cursor stack is emptied after each test
 * function. Table tests come in pairs: a _data function fills the rows, and its partner runs once
 * per row and fetches the columns by name. Signal spies separate real changes from repeated sets
 * of the same value.
 */
#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include "ExObject.h"
#include "KxColor.h"
#include "KxCursorShape.h"

using QuilvaneControl::KxColor;
using QuilvaneControl::KxCursorShape;

// Colour arithmetic and colour scheme, the override-cursor stack and the
// sample singleton.
class TestKxColor : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void lightness_data();
    void lightness();
    void setAlphaKeepsTheColour();
    void darkerHalvesTheValue();
    void darkThresholdEmitsOnlyOnChange();
    void colorSchemeFollowsTheApplicationPalette();

    void cursorStack_data();
    void cursorStack();
    void cursorPushesOfOneEngineArePoppedByAnother();

    void sampleObjectLogsEveryTextAndSignalsChanges();

private:
    static QPalette paletteWith(const QColor &text, const QColor &window);
};

// Each colour goes into two roles, so the palette reads as light or dark whether WindowText is
// compared with Window or Text with Base.
QPalette TestKxColor::paletteWith(const QColor &text, const QColor &window)
{
    QPalette palette;
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::Base, window);
    return palette;
}

void TestKxColor::cleanup()
{
    // Override cursors form one stack for the application. A failed comparison returns early and
    // can leave entries behind, which the next test would then see. overrideCursor() returns null
    // once the stack is empty, which ends the loop.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

void TestKxColor::lightness_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("lightness");
    QTest::newRow("white") << QColor(Qt::white) << 1.0;
    QTest::newRow("black") << QColor(Qt::black) << 0.0;
    // HSL lightness is the mean of the largest and smallest channel: (255 + 0) / 2 / 255 = 0.5.
    // The HSV value of the same red would be 1.0.
    QTest::newRow("pure red") << QColor(255, 0, 0) << 0.5;
    // Alpha takes no part in lightness, so white at alpha 40 still gives 1.0.
    QTest::newRow("translucent white") << QColor(255, 255, 255, 40) << 1.0;
}

void TestKxColor::lightness()
{
    QFETCH(QColor, color);
    QFETCH(double, lightness);
    KxColor kxColor;
    QCOMPARE(kxColor.lightnessFromColor(color), lightness);
}

void TestKxColor::setAlphaKeepsTheColour()
{
    KxColor kxColor;
    const QColor result = kxColor.setAlpha(QColor(10, 20, 30), 0.3);
    // rgb() reports an opaque colour whatever the alpha is, so this compares red, green and blue
    // alone.
    QCOMPARE(result.rgb(), QColor(10, 20, 30).rgb());
    // QColor keeps alpha as a 16-bit integer, so 0.3 may not come back exactly. Rounding to
    // thousandths absorbs that.
    QCOMPARE(qRound(result.alphaF() * 1000), 300);
}

void TestKxColor::darkerHalvesTheValue()
{
    KxColor kxColor;
    const QColor result = kxColor.darker(QColor::fromHsv(120, 200, 200));
    QCOMPARE(result.hsvHue(), 120);
    QCOMPARE(result.hsvSaturation(), 200);
    // Value goes from 200 to 100 while hue and saturation stay, so the halving happens in HSV.
    QCOMPARE(result.value(), 100);
}

void TestKxColor::darkThresholdEmitsOnlyOnChange()
{
    KxColor kxColor;
    QSignalSpy changed(&kxColor, &KxColor::darkThresholdChanged);
    QCOMPARE(kxColor.darkThreshold(), 0.51);

    kxColor.setDarkThreshold(0.51);
    // A difference of 1e-15 is rounding noise and has to count as the same threshold, so no signal
    // may follow.
    kxColor.setDarkThreshold(0.51 + 1e-15);
    QCOMPARE(changed.count(), 0);

    kxColor.setDarkThreshold(0.6);
    kxColor.setDarkThreshold(0.6);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(kxColor.darkThreshold(), 0.6);
}

void TestKxColor::colorSchemeFollowsTheApplicationPalette()
{
    const QPalette original = QGuiApplication::palette();
    QGuiApplication::setPalette(paletteWith(Qt::black, Qt::white));
    // Built after the light palette is set, so the starting scheme is known and that first palette
    // change is not counted by the spy.
    KxColor kxColor;
    QSignalSpy changed(&kxColor, &KxColor::colorSchemeChanged);
    QCOMPARE(kxColor.colorScheme(), kxColor.colorSchemeLight());

    QGuiApplication::setPalette(paletteWith(QColor(230, 230, 230), QColor(30, 30, 30)));
    QCOMPARE(kxColor.colorScheme(), kxColor.colorSchemeDark());
    QCOMPARE(changed.count(), 1);
    // The signal carries the new scheme as an integer: 2 for dark here, 1 for light further down.
    QCOMPARE(changed.at(0).at(0).toInt(), 2);

    // Another dark palette is no change of scheme.
    QGuiApplication::setPalette(paletteWith(Qt::white, Qt::black));
    QCOMPARE(changed.count(), 1);

    QGuiApplication::setPalette(paletteWith(Qt::black, Qt::white));
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toInt(), 1);
    QGuiApplication::setPalette(original);
}

void TestKxColor::cursorStack_data()
{
    QTest::addColumn<QList<int>>("shapes");   // setShape calls, in order
    QTest::addColumn<int>("restores");        // restoreShape calls afterwards
    QTest::addColumn<QList<int>>("expected"); // override stack left, top first

    // The second call finds its shape already on top and pushes nothing, so a single restore
    // empties the stack.
    QTest::newRow("same shape twice pushes once")
        << QList<int>{Qt::SplitHCursor, Qt::SplitHCursor} << 1 << QList<int>{};
    QTest::newRow("arrow on an empty stack pushes nothing")
        << QList<int>{Qt::ArrowCursor} << 0 << QList<int>{};
    QTest::newRow("different shapes stack up")
        << QList<int>{Qt::SplitHCursor, Qt::WaitCursor} << 0
        << QList<int>{Qt::WaitCursor, Qt::SplitHCursor};
    QTest::newRow("restore pops the top only")
        << QList<int>{Qt::SplitHCursor, Qt::WaitCursor} << 1 << QList<int>{Qt::SplitHCursor};
    QTest::newRow("restore on an empty stack does nothing")
        << QList<int>{} << 2 << QList<int>{};
}

void TestKxColor::cursorStack()
{
    QFETCH(QList<int>, shapes);
    QFETCH(int, restores);
    QFETCH(QList<int>, expected);

    KxCursorShape cursor;
    for (int shape : shapes)
        cursor.setShape(Qt::CursorShape(shape));
    for (int i = 0; i < restores; ++i)
        cursor.restoreShape();

    QList<int> stack;
    // Reading and popping from the top reverses the order of the pushes: SplitH then Wait is
    // collected as Wait, SplitH.
    while (QGuiApplication::overrideCursor()) {
        stack.append(QGuiApplication::overrideCursor()->shape());
        QGuiApplication::restoreOverrideCursor();
    }
    QCOMPARE(stack, expected);
}

void TestKxColor::cursorPushesOfOneEngineArePoppedByAnother()
{
    KxCursorShape first;
    KxCursorShape second;
    first.setShape(Qt::SizeVerCursor);
    // The second object has pushed nothing, yet it reports the first one's shape: shape() reflects
    // the shared stack, not a record of its own calls.
    QCOMPARE(second.shape(), Qt::SizeVerCursor);
    second.setShape(Qt::SizeVerCursor); // already showing: nothing pushed
    second.restoreShape();
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(first.shape(), Qt::ArrowCursor);
}

void TestKxColor::sampleObjectLogsEveryTextAndSignalsChanges()
{
    // Developer output, off unless asked for.
    QLoggingCategory::setFilterRules(QStringLiteral("kx.control.exobject.debug=true"));
    ExObject object;
    QSignalSpy changed(&object, &ExObject::textChanged);
    // The expected message has to be announced before the call that logs it, and Qt Test fails the
    // function if it never arrives. Announcing it twice therefore proves that the unchanged text
    // is logged again, while textChanged fires once.
    QTest::ignoreMessage(QtDebugMsg, "text: hello");
    object.setText(QStringLiteral("hello"));
    QTest::ignoreMessage(QtDebugMsg, "text: hello");
    object.setText(QStringLiteral("hello"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(object.text(), QStringLiteral("hello"));
    // Filter rules hold for the whole process, so the debug rule is taken back once the logging
    // checks are done.
    QLoggingCategory::setFilterRules(QString());
}

// The palette and cursor calls need a GUI application object, which this macro creates. The moc
// include after it is required because a Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestKxColor)
#include "tst_kxcolor.moc"
