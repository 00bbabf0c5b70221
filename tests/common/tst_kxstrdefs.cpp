/*
 * Checks the strings of KxStrDefs from two sides: as properties found by name through the
 * meta-object, the way QML reaches them, and as constants used directly from C++. The data rows
 * name a property and its value, and the last test holds the border between constants with a
 * property and those without.
 */
#include <QMetaProperty>
#include <QTest>

#include "KxStrDefs.h"

class TestKxStrDefs : public QObject
{
    Q_OBJECT

private slots:
    void propertiesMatchConstants_data();
    void propertiesMatchConstants();
    void nativeOnlyConstantsHaveNoProperty();
};

void TestKxStrDefs::propertiesMatchConstants_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("value");

    QTest::newRow("type") << QByteArray("Str_Param_Type") << QStringLiteral("Type");
    QTest::newRow("url") << QByteArray("Str_Param_Url") << QStringLiteral("Url");
    QTest::newRow("mime") << QByteArray("Str_Format_Mime_TimeInfo") << QStringLiteral("application/yelk-timeinfo");
    // Properties are looked up by their exact name, so the spelling here has to be that of the
    // class.
    QTest::newRow("extension") << QByteArray("Str_Default_Schedule_File_Extention") << QStringLiteral("lvkep");
    QTest::newRow("file") << QByteArray("Str_Default_Schedule_File_Name") << QStringLiteral("schedule.lvkep");
    QTest::newRow("no icon") << QByteArray("Str_IconType_Unknown") << QString();
    QTest::newRow("orange") << QByteArray("Str_IconType_QuestionOrange") << QStringLiteral("question_orange");
    QTest::newRow("pane") << QByteArray("Str_ItemId_MonthView") << QStringLiteral("monthView");
    QTest::newRow("extra") << QByteArray("Str_Param_Extra") << QStringLiteral("Extra");
}

void TestKxStrDefs::propertiesMatchConstants()
{
    QFETCH(QByteArray, property);
    QFETCH(QString, value);

    KxStrDefs defs;
    const int index = defs.metaObject()->indexOfProperty(property.constData());
    // indexOfProperty() gives -1 for an unknown name, which must not reach property().
    QVERIFY(index >= 0);
    const QMetaProperty meta = defs.metaObject()->property(index);
    QVERIFY(meta.isConstant());
    QVERIFY(!meta.isWritable());
    QCOMPARE(meta.read(&defs).toString(), value);
}

void TestKxStrDefs::nativeOnlyConstantsHaveNoProperty()
{
    const QMetaObject &meta = KxStrDefs::staticMetaObject;
    // The offset takes away inherited properties such as objectName, leaving the 29 of the class
    // itself. Adding or removing a property means changing this number.
    QCOMPARE(meta.propertyCount() - meta.propertyOffset(), 29);
    for (const char *name : {"Str_Param_DateInfo", "Str_Param_Index", "Str_Param_AutoImportHolidays",
                             "Str_Format_Mime_DateInfo"})
        QCOMPARE(meta.indexOfProperty(name), -1);
    QCOMPARE(QByteArray(KxStrDefs::Str_Format_Mime_DateInfo), QByteArray("application/yelk-dateinfo"));
    QCOMPARE(QByteArray(KxStrDefs::Str_Param_AutoImportHolidays), QByteArray("AutoImportHolidays"));
}

QTEST_GUILESS_MAIN(TestKxStrDefs)
#include "tst_kxstrdefs.moc"
