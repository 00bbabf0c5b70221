/*
 * Pins the numbers and the meta-object registration of the KxDefs enumerations, so that a
 * renumbered, renamed or reordered entry fails here. Some tests ask Qt's meta-object for names,
 * order and counts, while others compare compiled constants with literal numbers. The tests share
 * no state and can run in any order.
 */
#include <QMetaEnum>
#include <QTest>

#include "KxDefs.h"

class TestKxDefs : public QObject
{
    Q_OBJECT

private slots:
    void enumerationsInMetaObjectOrder();
    void values_data();
    void values();
    void actionsByName();
    void messageKindsCombine();
};

void TestKxDefs::enumerationsInMetaObjectOrder()
{
    const QMetaObject &meta = KxDefs::staticMetaObject;
    const QList<QByteArray> expected = {"Params", "MessageType", "ViewTypes", "DateInfoTypes",
                                        "TimeInfoTypes", "TriggerTypes", "ScheduleTypes", "Actions"};
    // The count is compared first because a failed QCOMPARE leaves the function, so the loop below
    // only asks for indexes that exist.
    QCOMPARE(meta.enumeratorCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(QByteArray(meta.enumerator(i).name()), expected.at(i));
        QVERIFY2(!meta.enumerator(i).isFlag(), expected.at(i).constData());
        QVERIFY2(!meta.enumerator(i).isScoped(), expected.at(i).constData());
    }
    // Qt answers -1 for a name that is not registered; the Icon_ constants still work in code, as
    // values_data() shows.
    QCOMPARE(meta.indexOfEnumerator("IconType"), -1);
    QCOMPARE(QMetaEnum::fromType<KxDefs::Actions>().keyCount(), 69);
}

void TestKxDefs::values_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");

    // 185 is 128 + 32 + 16 + 8 + 1, so the mask covers DIT_UserDefined (128) and DIT_Holiday (16)
    // but not the bits 2, 4 and 64.
    QTest::newRow("DIT_All") << int(KxDefs::DIT_All) << 185;
    QTest::newRow("DIT_UserDefined") << int(KxDefs::DIT_UserDefined) << 128;
    QTest::newRow("TRG_UserDefined") << int(KxDefs::TRG_UserDefined) << 127;
    QTest::newRow("MSG_Strong") << int(KxDefs::MSG_Strong) << 32;
    QTest::newRow("SCT_UserDefined") << int(KxDefs::SCT_UserDefined) << 6;
    QTest::newRow("View_Year") << int(KxDefs::View_Year) << 3;
    QTest::newRow("Param_Url") << int(KxDefs::Param_Url) << 5;
    QTest::newRow("Act_RunLumivarta") << int(KxDefs::Act_RunLumivarta) << 9;
    QTest::newRow("Act_Find") << int(KxDefs::Act_Find) << 65;
    QTest::newRow("Act_CheckStoredSchedule") << int(KxDefs::Act_CheckStoredSchedule) << 68;
    QTest::newRow("Icon_QuestionOrange") << int(KxDefs::Icon_QuestionOrange) << 4;
    QTest::newRow("holiday in all") << int(KxDefs::DIT_All & KxDefs::DIT_Holiday) << 16;
}

void TestKxDefs::values()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QCOMPARE(value, expected);
}

void TestKxDefs::actionsByName()
{
    const QMetaEnum actions = QMetaEnum::fromType<KxDefs::Actions>();
    bool ok = false;
    // Keys match by exact text, so these strings must follow the enumerators letter for letter.
    QCOMPARE(actions.keyToValue("Act_openDefautlScheduleWithNewWindow", &ok), 4);
    QVERIFY(ok);
    QCOMPARE(actions.keyToValue("Act_OpenDefaultSchdule"), 3);
    QCOMPARE(QByteArray(actions.valueToKey(68)), QByteArray("Act_CheckStoredSchedule"));
    // Consecutive from 0, so the value is the enumerator's position.
    for (int i = 0; i < actions.keyCount(); ++i)
        QCOMPARE(actions.value(i), i);
}

void TestKxDefs::messageKindsCombine()
{
    const KxDefs::MessageTypes kinds = KxDefs::MSG_Notice | KxDefs::MSG_Strong;
    // MSG_Strong is 32, so MSG_Notice has to supply the 4 in 36.
    QCOMPARE(int(kinds), 36);
    QVERIFY(kinds.testFlag(KxDefs::MSG_Strong));
}

QTEST_GUILESS_MAIN(TestKxDefs)
#include "tst_kxdefs.moc"
