/*
 * Checks a name-and-value object whose ordering and equality operators look at the name alone,
 * while isMatch() also requires equal values. The ordering test runs once per table row and holds
 * each operator to the sign of compare(). The remaining tests stand on their own and cover change
 * signals, copying and storage in a QVariant.
 */
#include <QSignalSpy>
#include <QTest>

#include "KxNameWithValue.h"

using QuilvaneControl::KxNameWithValue;

// The name-and-value pair: identity by name, matching by name and value.
class TestKxNameWithValue : public QObject
{
    Q_OBJECT

private slots:
    void ordering_data();
    void ordering();
    void isMatchAlsoComparesTheValue();
    void settersSignalOnlyChanges();
    void copiesTakeNameAndValueSilently();
    void declaredAsValueType();
};

void TestKxNameWithValue::ordering_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("sign");            // sign of the case-sensitive comparison
    QTest::addColumn<bool>("equalIgnoringCase");
    QTest::newRow("capital before small") << QStringLiteral("B") << QStringLiteral("a") << -1 << false;
    QTest::newRow("differ in case only") << QStringLiteral("Year") << QStringLiteral("year") << -1 << true;
    QTest::newRow("same") << QStringLiteral("2025") << QStringLiteral("2025") << 0 << true;
    QTest::newRow("prefix first") << QStringLiteral("1") << QStringLiteral("10") << -1 << false;
    QTest::newRow("later") << QStringLiteral("b") << QStringLiteral("a") << 1 << false;
}

void TestKxNameWithValue::ordering()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, sign);
    QFETCH(bool, equalIgnoringCase);
    // The two values differ in each row, so the "same" row can be equal only if the operators
    // leave the value out.
    const KxNameWithValue a(left, 1);
    const KxNameWithValue b(right, 2);

    const int compared = a.compare(b, Qt::CaseSensitive);
    // Reduces the result to -1, 0 or 1, because only its sign matters: a result of -32 gives 0 - 1
    // = -1.
    QCOMPARE((compared > 0) - (compared < 0), sign);
    QCOMPARE(a.compare(b, Qt::CaseInsensitive) == 0, equalIgnoringCase);
    QCOMPARE(a == b, sign == 0);
    QCOMPARE(a != b, sign != 0);
    QCOMPARE(a < b, sign < 0);
    QCOMPARE(a <= b, sign <= 0);
    QCOMPARE(a > b, sign > 0);
    QCOMPARE(a >= b, sign >= 0);
}

void TestKxNameWithValue::isMatchAlsoComparesTheValue()
{
    const KxNameWithValue one(QStringLiteral("x"), 1);
    const KxNameWithValue two(QStringLiteral("x"), 2);
    const KxNameWithValue oneAgain(QStringLiteral("x"), QVariant(1));
    QVERIFY(one == two);
    QVERIFY(!one.isMatch(two));
    QVERIFY(one.isMatch(oneAgain));
    QVERIFY(!one.isMatch(KxNameWithValue(QStringLiteral("X"), 1)));
}

void TestKxNameWithValue::settersSignalOnlyChanges()
{
    KxNameWithValue entry;
    QCOMPARE(entry.name(), QString());
    QVERIFY(!entry.value().isValid());
    // The spies are attached after the initial state is read, so they count only what the setters
    // below emit.
    QSignalSpy names(&entry, &KxNameWithValue::nameChanged);
    QSignalSpy values(&entry, &KxNameWithValue::valueChanged);

    entry.setName(QStringLiteral("May"));
    entry.setName(QStringLiteral("May"));
    entry.setValue(5);
    entry.setValue(5);
    // QVariant compares numbers across types, so int 5 and double 5.0 are equal and the signal
    // count stays at 1.
    entry.setValue(QVariant(5.0)); // equal as a variant
    QCOMPARE(names.count(), 1);
    QCOMPARE(values.count(), 1);
}

void TestKxNameWithValue::copiesTakeNameAndValueSilently()
{
    // Declared before its child on purpose: the child leaves the stack first and detaches itself,
    // so the parent never tries to delete it.
    QObject parent;
    const KxNameWithValue source(QStringLiteral("June"), 6, &parent);
    const KxNameWithValue copy(source);
    QCOMPARE(copy.parent(), nullptr);
    QVERIFY(copy.isMatch(source));

    QObject otherParent;
    KxNameWithValue target(QStringLiteral("old"), 0, &otherParent);
    QSignalSpy names(&target, &KxNameWithValue::nameChanged);
    QSignalSpy values(&target, &KxNameWithValue::valueChanged);
    // Assignment replaces name and value but keeps the target's own parent. The zero signal counts
    // at the end cover this step and copyFrom() together.
    target = source;
    QVERIFY(target.isMatch(source));
    QCOMPARE(target.parent(), &otherParent);

    KxNameWithValue other(QStringLiteral("July"), 7);
    target.copyFrom(other);
    QVERIFY(target.isMatch(other));
    QCOMPARE(names.count(), 0);
    QCOMPARE(values.count(), 0);
}

void TestKxNameWithValue::declaredAsValueType()
{
    const QVariant a = QVariant::fromValue(KxNameWithValue(QStringLiteral("a"), 1));
    const QVariant alsoA = QVariant::fromValue(KxNameWithValue(QStringLiteral("a"), 2));
    const QVariant b = QVariant::fromValue(KxNameWithValue(QStringLiteral("b"), 1));
    QCOMPARE(a, alsoA); // equality is the name's
    // QVariant can order a custom type only when its metatype finds comparison operators; without
    // them the result would be Unordered instead of Less.
    QCOMPARE(QVariant::compare(a, b), QPartialOrdering::Less);
    QCOMPARE(a.value<KxNameWithValue>().value(), QVariant(1));
}

QTEST_GUILESS_MAIN(TestKxNameWithValue)
#include "tst_kxnamewithvalue.moc"
