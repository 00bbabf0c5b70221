/*
 * Checks when KxWindowConfig announces a change, how it compares doubles, how its extra text is
 * written and read back, and how a script's boolean ends up in a numeric property. Most tests
 * create a fresh object, attach a ChangeRecorder, write something and compare the recorded names
 * with the expected ones. The recorder counts from its construction on, so writes that prepare a
 * test must come before it. KxClock is fixed around each test, which makes the update time of a
 * new object predictable.
 */
#include <QJSEngine>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

#include "KxClock.h"
#include "KxWindowConfig.h"

using namespace Qt::StringLiterals;

namespace {

// Compared as exact text, so key order, spacing and number format all count. SideViewCollapsed is
// a number here while MonthViewCollapsed is a boolean.
const QString DefaultExtra = QStringLiteral(
    "{\"MainViewHorizontalFlickEnabled\":true,\"MonthViewCollapsed\":false,\"MonthViewWidth\":200,"
    "\"SideViewCollapsed\":0,\"SideViewPosition\":0,\"SideViewWidth\":200,\"ViewType\":1}");

// Watches every change signal of an object and reports which properties
// announced a change, once per emission.
class ChangeRecorder
{
public:
    explicit ChangeRecorder(QObject *object)
    {
        const QMetaObject *meta = object->metaObject();
        // Starting at propertyOffset() leaves out inherited properties such as objectName.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            m_names.append(QString::fromLatin1(property.name()));
            // Name and spy share one index, which changes() uses to pair them. Two properties with
            // the same notify signal would both be reported for one emission.
            m_spies.push_back(std::make_unique<QSignalSpy>(object, property.notifySignal()));
        }
    }

    // Counts are never reset, so each call reports everything since construction. A property that
    // emitted twice is listed twice, which makes a doubled signal fail a comparison with a single
    // name.
    QStringList changes() const
    {
        QStringList names;
        for (size_t i = 0; i < m_spies.size(); ++i) {
            for (int n = 0; n < m_spies[i]->count(); ++n)
                names.append(m_names.at(int(i)));
        }
        // The spies don't record the order between signals. Sorting gives a fixed order that also
        // matches QVariantMap::keys().
        names.sort();
        return names;
    }

private:
    QStringList m_names;
    // Held by pointer because a QSignalSpy can't be copied into the vector.
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
};

// Takes a snapshot of the class's own properties, keyed by name, so a test can also notice a
// property that changed unexpectedly.
QVariantMap propertyValues(const QObject &object)
{
    QVariantMap values;
    const QMetaObject *meta = object.metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        values.insert(QString::fromLatin1(meta->property(i).name()), meta->property(i).read(&object));
    return values;
}

} // namespace

class TestKxWindowConfig : public QObject
{
    Q_OBJECT

private slots:
    void init() { KxClock::setFixedDateTime(QDateTime(QDate(2024, 5, 3), QTime(10, 20, 30))); }
    // Qt Test runs this after a failed test as well, so the fixed time isn't carried on by an
    // early return.
    void cleanup() { KxClock::setFixedDateTime({}); }

    void newObjectDefaults();
    void settersEmitOnlyOnChange_data();
    void settersEmitOnlyOnChange();
    void doublesCompareFuzzily_data();
    void doublesCompareFuzzily();
    void setExtra_data();
    void setExtra();
    void extraRoundTrips();
    void qmlWritesBooleanIntoSideViewCollapsed();
};

void TestKxWindowConfig::newObjectDefaults()
{
    KxWindowConfig config;
    QCOMPARE(config.internalId(), qsizetype(-1));
    // Equal to the time set in init(); with a running clock an exact match would be a matter of
    // luck.
    QCOMPARE(config.updateTime(), QDateTime(QDate(2024, 5, 3), QTime(10, 20, 30)));
    QCOMPARE(config.width(), 1280.0);
    QCOMPARE(config.height(), 768.0);
    QCOMPARE(config.viewType(), KxDefs::View_Week);
    QCOMPARE(config.extra(), DefaultExtra);
}

// Each value must differ from the default of a new object, or the first write would emit nothing.
// That is why mainViewHorizontalFlickEnabled, true by default, gets false.
void TestKxWindowConfig::settersEmitOnlyOnChange_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("internalId") << u"internalId"_s << QVariant::fromValue(qsizetype(7));
    QTest::newRow("url") << u"url"_s << QVariant(u"/tmp/a.lvkep"_s);
    QTest::newRow("updateTime") << u"updateTime"_s << QVariant(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    QTest::newRow("left") << u"left"_s << QVariant(12.5);
    QTest::newRow("top") << u"top"_s << QVariant(-40.0);
    QTest::newRow("width") << u"width"_s << QVariant(900.0);
    QTest::newRow("height") << u"height"_s << QVariant(600.0);
    QTest::newRow("state") << u"state"_s << QVariant(int(Qt::WindowMaximized));
    QTest::newRow("viewType") << u"viewType"_s << QVariant::fromValue(KxDefs::View_Month);
    QTest::newRow("monthViewCollapsed") << u"monthViewCollapsed"_s << QVariant(true);
    QTest::newRow("monthViewWidth") << u"monthViewWidth"_s << QVariant(260.0);
    QTest::newRow("sideViewWidth") << u"sideViewWidth"_s << QVariant(310.0);
    QTest::newRow("sideViewCollapsed") << u"sideViewCollapsed"_s << QVariant(1.0);
    QTest::newRow("sideViewPosition") << u"sideViewPosition"_s << QVariant(2);
    QTest::newRow("mainViewHorizontalFlickEnabled") << u"mainViewHorizontalFlickEnabled"_s << QVariant(false);
}

void TestKxWindowConfig::settersEmitOnlyOnChange()
{
    QFETCH(QString, property);
    QFETCH(QVariant, value);

    KxWindowConfig config;
    ChangeRecorder recorder(&config);
    const QByteArray name = property.toLatin1();

    // For a misspelt name setProperty() would add a dynamic property and return false, so the
    // check catches that too.
    QVERIFY(config.setProperty(name, value));
    QCOMPARE(config.property(name), value);
    QCOMPARE(recorder.changes(), QStringList{property});

    QVERIFY(config.setProperty(name, value));
    // The list still holds the name once: writing the same value again must not add a second
    // entry.
    QCOMPARE(recorder.changes(), QStringList{property});
}

void TestKxWindowConfig::doublesCompareFuzzily_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<double>("initial");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("emits");

    // The gap is about 1e-13 on a value of 100, a relative difference of 1e-15, which counts as
    // rounding noise.
    QTest::newRow("drift in the last digits") << u"left"_s << 100.0 << 100.0000000000001 << false;
    // The tolerance has to shrink with the values: a fixed one of, say, 1e-6 would swallow this
    // step and leave the property slightly off zero.
    QTest::newRow("from almost 0 to 0") << u"left"_s << 0.0000001 << 0.0 << true;
    QTest::newRow("0 to 0") << u"top"_s << 0.0 << 0.0 << false;
    QTest::newRow("real change") << u"width"_s << 1280.0 << 1280.5 << true;
    // These are neighbouring doubles: between 128 and 256 they lie 2^-45 apart, about 2.8e-14.
    QTest::newRow("month pane drift") << u"monthViewWidth"_s << 250.0 << 250.00000000000003 << false;
    QTest::newRow("side pane drift") << u"sideViewWidth"_s << 333.3 << 333.30000000000001 << false;
    QTest::newRow("collapse from 0") << u"sideViewCollapsed"_s << 0.0 << 1.0 << true;
}

void TestKxWindowConfig::doublesCompareFuzzily()
{
    QFETCH(QString, property);
    QFETCH(double, initial);
    QFETCH(double, value);
    QFETCH(bool, emits);

    KxWindowConfig config;
    const QByteArray name = property.toLatin1();
    // Written before the recorder exists, so the step from the default to the initial value isn't
    // counted.
    config.setProperty(name, initial);
    ChangeRecorder recorder(&config);
    config.setProperty(name, value);
    QCOMPARE(recorder.changes(), emits ? QStringList{property} : QStringList{});
    QCOMPARE(config.property(name).toDouble(), emits ? value : initial);
}

void TestKxWindowConfig::setExtra_data()
{
    QTest::addColumn<QString>("extra");
    // Properties not listed here must keep their value and stay silent.
    QTest::addColumn<QVariantMap>("changed"); // property -> value after setExtra

    QTest::newRow("empty text") << QString() << QVariantMap();
    // The closing brace is missing, so the text as a whole is ignored and the view type is not
    // taken from the readable part.
    QTest::newRow("not JSON") << u"{\"ViewType\":2"_s << QVariantMap();
    QTest::newRow("array") << u"[1,2,3]"_s << QVariantMap();
    // Both spellings of the flag, true and 1, end up as 1.0 in the numeric property.
    QTest::newRow("collapsed true") << u"{\"SideViewCollapsed\":true}"_s
                                    << QVariantMap{{u"sideViewCollapsed"_s, 1.0}};
    QTest::newRow("collapsed as number") << u"{\"SideViewCollapsed\":1}"_s
                                         << QVariantMap{{u"sideViewCollapsed"_s, 1.0}};
    QTest::newRow("view type not a number") << u"{\"ViewType\":\"week\"}"_s << QVariantMap();
    // Keys match by exact case. Even the property's own name, sideViewWidth, is not accepted for
    // SideViewWidth.
    QTest::newRow("key in other case") << u"{\"viewtype\":0,\"sideViewWidth\":9}"_s << QVariantMap();
    // A value of the wrong type, null included, leaves the width as it was instead of turning it
    // into 0.
    QTest::newRow("width not a number") << u"{\"SideViewWidth\":\"wide\",\"MonthViewWidth\":null}"_s
                                        << QVariantMap();
    QTest::newRow("unknown keys only") << u"{\"Zoom\":3}"_s << QVariantMap();
    // Each value differs from its default, so seven signals are due. View type 0 is View_Day,
    // against the default of 1 for View_Week.
    QTest::newRow("every key") << u"{\"MainViewHorizontalFlickEnabled\":false,\"MonthViewCollapsed\":true,"
                                  "\"MonthViewWidth\":240.5,\"SideViewCollapsed\":1,\"SideViewPosition\":2,"
                                  "\"SideViewWidth\":320,\"ViewType\":0}"_s
                               << QVariantMap{{u"mainViewHorizontalFlickEnabled"_s, false},
                                              {u"monthViewCollapsed"_s, true},
                                              {u"monthViewWidth"_s, 240.5},
                                              {u"sideViewCollapsed"_s, 1.0},
                                              {u"sideViewPosition"_s, 2},
                                              {u"sideViewWidth"_s, 320.0},
                                              {u"viewType"_s, QVariant::fromValue(KxDefs::View_Day)}};
    QTest::newRow("defaults again") << DefaultExtra << QVariantMap();
}

void TestKxWindowConfig::setExtra()
{
    QFETCH(QString, extra);
    QFETCH(QVariantMap, changed);

    KxWindowConfig config;
    // Starts from the untouched object and overlays the listed changes, so the comparison covers
    // the other properties too.
    QVariantMap expected = propertyValues(config);
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        expected.insert(it.key(), it.value());
    ChangeRecorder recorder(&config);

    config.setExtra(extra);
    QCOMPARE(propertyValues(config), expected);
    QCOMPARE(recorder.changes(), changed.keys());
}

void TestKxWindowConfig::extraRoundTrips()
{
    KxWindowConfig source;
    // Nothing set here equals its default. A key lost on the way would leave the default in the
    // copy and make the two texts differ.
    source.setViewType(KxDefs::View_Day);
    source.setSideViewWidth(287.25);
    source.setSideViewCollapsed(1);
    source.setSideViewPosition(2);
    source.setMonthViewWidth(199.5);
    source.setMonthViewCollapsed(true);
    source.setMainViewHorizontalFlickEnabled(false);

    KxWindowConfig copy;
    copy.setExtra(source.extra());
    QCOMPARE(copy.extra(), source.extra());

    // Applying an object's own text is no change at all.
    ChangeRecorder recorder(&copy);
    copy.setExtra(copy.extra());
    QCOMPARE(recorder.changes(), QStringList{});
}

void TestKxWindowConfig::qmlWritesBooleanIntoSideViewCollapsed()
{
    KxWindowConfig config;
    QJSEngine engine;
    // The object lives on the stack and has no parent. Without this call, made before newQObject()
    // wraps it, the engine would own it and its garbage collector could delete it.
    QJSEngine::setObjectOwnership(&config, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(u"wincfg"_s, engine.newQObject(&config));

    // The property is a double, so true is stored as 1 and reads back as a number, not as a
    // boolean.
    QCOMPARE(engine.evaluate(u"wincfg.sideViewCollapsed = true; wincfg.sideViewCollapsed"_s).toNumber(), 1.0);
    // 1 is truthy in a script, so the number still works as a condition.
    QCOMPARE(engine.evaluate(u"wincfg.sideViewCollapsed ? 'collapsed' : 'open'"_s).toString(), u"collapsed"_s);
    QCOMPARE(engine.evaluate(u"wincfg.sideViewCollapsed = false; wincfg.sideViewCollapsed"_s).toNumber(), 0.0);
}

// No window or palette is used here, so a core application is enough, and the script engine needs
// at least that.
QTEST_GUILESS_MAIN(TestKxWindowConfig)
#include "tst_kxwindowconfig.moc"
