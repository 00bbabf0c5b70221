/*
 * Pins what the holiday classes expose through Qt's meta-object system, which is what QML and
 * string-based connections see. interface_data() supplies one row per class with its static
 * meta-object and the expected text for its signals, invokables, properties and slots. interface()
 * builds the same text from the meta-object with methods() and properties() and compares the two.
 * The lists are ordered, so a rename, a changed parameter name, an addition and a reordered
 * declaration all fail. No object of the tested classes is created, since the static meta-object
 * holds everything that is read.
 */
#include <QMetaMethod>
#include <QMetaProperty>
#include <QTest>

#include "KxHolidayAbstractImportHolidays.h"
#include "KxHolidayConfig.h"
#include "KxHolidayCountryListModel.h"
#include "KxHolidayDatabase.h"
#include "KxHolidayImportHolidaysFromFile.h"
#include "KxHolidayImportHolidaysInCsv.h"
#include "KxHolidayImportHolidaysInICalendar.h"
#include "KxHolidayImportHolidaysJP.h"
#include "KxHolidayImportHolidaysUS.h"
#include "KxHolidayImporter.h"
#include "KxHolidayLanguageListModel.h"
#include "KxHolidayListModel.h"
#include "KxHolidayLocaleListModel.h"

using namespace Qt::StringLiterals;

namespace {

// "<return> <signature> [<parameter names>]" of the class's own methods of
// one kind, in declaration order: QML handlers see the arguments by name.
QStringList methods(const QMetaObject &meta, QMetaMethod::MethodType type)
{
    QStringList described;
    // methodOffset() is the index of the first method the class adds itself, so inherited ones
    // such as QObject's destroyed() stay out. When a class adds nothing, offset and count are
    // equal and the result is an empty list.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        // Signals, slots and invokables share one index range, so each kind has to be picked out
        // by its type.
        if (method.methodType() != type)
            continue;
        QStringList names;
        for (const QByteArray &name : method.parameterNames())
            names << QString::fromLatin1(name);
        // The signature comes normalized: a const reference parameter shows as the plain type and
        // no space follows a comma. Type "void", signature "selectionCountChanged(qsizetype)" and
        // the name "count" give "void selectionCountChanged(qsizetype) [count]"; without
        // parameters the brackets stay empty.
        described << u"%1 %2 [%3]"_s.arg(QString::fromLatin1(method.typeName()),
                                         QString::fromLatin1(method.methodSignature()), names.join(u','));
    }
    return described;
}

// Gives "<type> <name> [<traits>]" for the class's own properties. Traits are added in the fixed
// order write, constant, final, notify, and a missing trait leaves no mark, so a property without
// "write" in the brackets is read-only.
QStringList properties(const QMetaObject &meta)
{
    QStringList described;
    // Starting at propertyOffset() leaves out inherited properties such as QObject's objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
        const QMetaProperty property = meta.property(i);
        QStringList traits;
        if (property.isWritable())
            traits << u"write"_s;
        if (property.isConstant())
            traits << u"constant"_s;
        if (property.isFinal())
            traits << u"final"_s;
        // Only the signal's name goes in here; its parameters are covered by the signal list of
        // the same row.
        if (property.hasNotifySignal())
            traits << u"notify "_s + QString::fromLatin1(property.notifySignal().name());
        described << u"%1 %2 [%3]"_s.arg(QString::fromLatin1(property.typeName()), QString::fromLatin1(property.name()),
                                         traits.join(u','));
    }
    return described;
}

} // namespace

class TestHolidayMetaObjects : public QObject
{
    Q_OBJECT

private slots:
    void interface_data();
    void interface();
};

// Qt Test runs this before interface() because of the _data suffix. Values are streamed by
// position, so a row must give all seven in the order of the columns and in exactly the column's
// type; that is why the texts are QString literals.
void TestHolidayMetaObjects::interface_data()
{
    // The pointer refers to static data, so it is still valid when the row is run later.
    QTest::addColumn<const QMetaObject *>("meta");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("superClass");
    QTest::addColumn<QStringList>("signalList");
    QTest::addColumn<QStringList>("invokables");
    QTest::addColumn<QStringList>("propertyList");
    QTest::addColumn<QStringList>("slotList"); // with access: "public void start() []"

    // An empty list is an expectation too: it says the class adds nothing of that kind, and the
    // row fails as soon as one is added.
    QTest::newRow("Config") << &KxHoliday::Config::staticMetaObject << u"KxHoliday::Config"_s << u"QObject"_s
                            << QStringList{u"void dirPathChanged(QString) [path]"_s} << QStringList{} << QStringList{}
                            << QStringList{};
    QTest::newRow("Database") << &KxHoliday::Database::staticMetaObject << u"KxHoliday::Database"_s << u"QObject"_s
                              << QStringList{u"void errorOccurred(QString) [msg]"_s} << QStringList{}
                              << QStringList{} << QStringList{};
    // An overload, or a call form that leaves out a default argument, has a meta-method of its
    // own. This is why addHoliday is listed both with and without errorMessage, the longer form
    // first.
    QTest::newRow("HolidayListModel")
        << &KxHoliday::HolidayListModel::staticMetaObject << u"KxHoliday::HolidayListModel"_s
        << u"QAbstractListModel"_s
        << QStringList{u"void holidayAdded(QString,qlonglong) [date,index]"_s,
                       u"void holidaySelected(QString,qlonglong) [date,index]"_s,
                       u"void selectionCountChanged(qsizetype) [count]"_s,
                       u"void deletionFailed(QString) [msg]"_s,
                       u"void lengthChanged() []"_s}
        << QStringList{u"QString localDateString(QString) [dateStr]"_s,
                       u"void setSelected(qlonglong,bool) [index,selected]"_s,
                       u"void setSelectedAll(bool) [selected]"_s,
                       u"void toggleSelected(qsizetype,Qt::KeyboardModifier) [index,modKey]"_s,
                       u"void updateTitle(qsizetype,QString) [index,title]"_s,
                       u"bool dateExists(QString) [dateStr]"_s,
                       u"bool addHoliday(QDate,QString,QString*) [date,title,errorMessage]"_s,
                       u"bool addHoliday(QDate,QString) [date,title]"_s,
                       u"qlonglong getDateIndex(QString) [dateStr]"_s,
                       u"void selectNearToday() []"_s,
                       u"void deleteHolidays() []"_s,
                       u"void clearSelections() []"_s,
                       u"void reload() []"_s}
        // A property declared qsizetype reports its meta-type, qlonglong.
        << QStringList{u"qlonglong selectionCount [final,notify selectionCountChanged]"_s,
                       u"qlonglong length [final,notify lengthChanged]"_s}
        << QStringList{};
    QTest::newRow("CountryListModel")
        << &KxHoliday::CountryListModel::staticMetaObject << u"KxHoliday::CountryListModel"_s
        << u"QAbstractListModel"_s
        << QStringList{u"void countChanged() []"_s,
                       u"void currentCodeChanged(QString) [code]"_s,
                       u"void languageModelChanged() []"_s,
                       u"void dataReset() []"_s,
                       u"void defaultCountryIsEmpty(QString,QString) [countryCode,languageCode]"_s}
        << QStringList{u"QVariant dataFromRoleName(int,QString) [index,roleName]"_s,
                       // Named in full: QML knows the returned type only by
                       // its registered name.
                       u"KxHoliday::LanguageListModel* languageModel() []"_s,
                       u"int codeToIndex(QString) [code]"_s,
                       u"int getIndexFromSystemLocale() []"_s}
        << QStringList{u"QString currentCode [write,final,notify currentCodeChanged]"_s} << QStringList{};
    // The notify signal of defaultIndex is not named after the property, so the trait records
    // which signal bindings on it depend on.
    QTest::newRow("LanguageListModel")
        << &KxHoliday::LanguageListModel::staticMetaObject << u"KxHoliday::LanguageListModel"_s
        << u"QAbstractListModel"_s
        << QStringList{u"void languageInfoChanged() []"_s,
                       u"void defaultLanguageIndexChanged(qlonglong) [index]"_s,
                       u"void currentIndexChanged(qlonglong) [index]"_s,
                       u"void dataReset() []"_s}
        << QStringList{u"QVariant dataFromRoleName(int,QString) [index,roleName]"_s}
        << QStringList{u"qlonglong defaultIndex [write,final,notify defaultLanguageIndexChanged]"_s}
        << QStringList{};
    // count is constant and has no notify signal, which agrees with the empty signal list:
    // bindings read it once and are not told of changes.
    QTest::newRow("LocaleListModel")
        << &KxHoliday::LocaleListModel::staticMetaObject << u"KxHoliday::LocaleListModel"_s
        << u"QAbstractListModel"_s << QStringList{}
        << QStringList{u"int getIndexStartsWith(QString,int) [str,currentIndex]"_s,
                       u"int getIndexStartsWith(QString) [str]"_s}
        << QStringList{u"int count [constant]"_s} << QStringList{};

    // An overridden slot counts as the class's own only where it is declared as a slot again.
    // These two texts serve the importers that do so; the others expect an empty slot list
    // although they inherit start() and abort().
    const QStringList restartSlots = {u"public void start() []"_s, u"public void abort() []"_s};
    // The network handlers are protected but still part of the meta-object, so the slot list
    // covers them and interface() has to record the access.
    QTest::newRow("AbstractImportHolidays")
        << &KxHoliday::AbstractImportHolidays::staticMetaObject << u"KxHoliday::AbstractImportHolidays"_s
        << u"QObject"_s
        << QStringList{u"void started() []"_s, u"void aborted() []"_s, u"void errorOccurred(QString) [message]"_s,
                       u"void completed(qsizetype) [processedDataCount]"_s, u"void finished() []"_s}
        << QStringList{} << QStringList{}
        << QStringList{u"public void start() []"_s, u"public void abort() []"_s,
                       u"protected void networkErrorOccurred(QNetworkReply::NetworkError) [code]"_s,
                       u"protected void sslErrorOccurred(QNetworkReply*,QList<QSslError>) [reply,errors]"_s,
                       u"protected void networkFinished(QNetworkReply*) [reply]"_s};
    QTest::newRow("ImportHolidaysInCsv")
        << &KxHoliday::ImportHolidaysInCsv::staticMetaObject << u"KxHoliday::ImportHolidaysInCsv"_s
        << u"KxHoliday::AbstractImportHolidays"_s << QStringList{} << QStringList{} << QStringList{}
        << QStringList{};
    // The superclass column names the direct parent only, here the CSV importer and not the
    // abstract base further up.
    QTest::newRow("ImportHolidaysJP") << &KxHoliday::ImportHolidaysJP::staticMetaObject
                                      << u"KxHoliday::ImportHolidaysJP"_s << u"KxHoliday::ImportHolidaysInCsv"_s
                                      << QStringList{} << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("ImportHolidaysInICalendar")
        << &KxHoliday::ImportHolidaysInICalendar::staticMetaObject << u"KxHoliday::ImportHolidaysInICalendar"_s
        << u"KxHoliday::AbstractImportHolidays"_s << QStringList{} << QStringList{} << QStringList{}
        << restartSlots;
    QTest::newRow("ImportHolidaysUS") << &KxHoliday::ImportHolidaysUS::staticMetaObject
                                      << u"KxHoliday::ImportHolidaysUS"_s
                                      << u"KxHoliday::ImportHolidaysInICalendar"_s << QStringList{}
                                      << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("ImportHolidaysFromFile")
        << &KxHoliday::ImportHolidaysFromFile::staticMetaObject << u"KxHoliday::ImportHolidaysFromFile"_s
        << u"KxHoliday::AbstractImportHolidays"_s << QStringList{} << QStringList{} << QStringList{}
        << restartSlots;
    QTest::newRow("HolidayImporter")
        << &KxHoliday::HolidayImporter::staticMetaObject << u"KxHoliday::HolidayImporter"_s << u"QObject"_s
        << QStringList{u"void importingHolidaysStarted() []"_s, u"void importingHolidaysErrorOccurred(QString) [msg]"_s,
                       u"void importingHolidaysCompleted(qsizetype) [count]"_s,
                       u"void importingHolidaysFinished() []"_s}
        << QStringList{} << QStringList{} << QStringList{};
}

void TestHolidayMetaObjects::interface()
{
    // QFETCH finds a column by the variable's name, so name and type must match the addColumn()
    // calls.
    QFETCH(const QMetaObject *, meta);
    QFETCH(QString, className);
    QFETCH(QString, superClass);
    QFETCH(QStringList, signalList);
    QFETCH(QStringList, invokables);
    QFETCH(QStringList, propertyList);
    QFETCH(QStringList, slotList);

    QCOMPARE(QString::fromLatin1(meta->className()), className);
    // superClass() is null only for QObject itself, and every row names a class derived from it,
    // so the pointer can be followed.
    QCOMPARE(QString::fromLatin1(meta->superClass()->className()), superClass);
    // A failing QCOMPARE leaves the function, so for one row only the first difference is
    // reported.
    QCOMPARE(methods(*meta, QMetaMethod::Signal), signalList);
    QCOMPARE(methods(*meta, QMetaMethod::Method), invokables);
    QStringList slotsWithAccess;
    const QStringList ownSlots = methods(*meta, QMetaMethod::Slot);
    // methods() does not give the access, so the same range is walked again in the same order and
    // joined to its result. The index i counts all methods while slot counts slots only: in
    // AbstractImportHolidays five signals come first, so start() is at offset + 5 but is entry 0
    // of ownSlots.
    for (int i = meta->methodOffset(), slot = 0; i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() != QMetaMethod::Slot)
            continue;
        const bool isPublic = meta->method(i).access() == QMetaMethod::Public;
        slotsWithAccess << (isPublic ? u"public "_s : u"protected "_s) + ownSlots.at(slot++);
    }
    QCOMPARE(slotsWithAccess, slotList);
    QCOMPARE(properties(*meta), propertyList);
}

// The guiless main creates a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestHolidayMetaObjects)
#include "tst_holidaymetaobjects.moc"
