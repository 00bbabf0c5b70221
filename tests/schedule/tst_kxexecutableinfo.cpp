/*
 * Checks KxExecutableInfo, a QObject record that describes a command to run, as a value that can
 * be copied, compared, stored as JSON and watched through change signals. Records are built from
 * the predefined entries, by setters or from JSON, and the results are compared with literal
 * texts. A distinction runs through the tests: the stored fields take part in equality and JSON,
 * while the default path, arguments and working directory do neither and need checks of their own.
 * SignalLog supplies the emission order for the tests about setters, copying and defaults.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "KxExecutableInfo.h"

namespace {

// Doubles as a template: the word "suspend" occurs once, so replacing it gives the expected help
// text of the shutdown and restart entries. A second "suspend" in the wording would be replaced as
// well.
const QString SleepHelp = QStringLiteral(
    "Runs systemctl suspend. systemd lets the user of the active desktop session do this without a password; "
    "in other sessions it may ask for one or refuse.");

// Records every change signal of a record by name, in emission order.
class SignalLog
{
public:
    // Connects at construction, so whatever the record emitted earlier is not in the log. Tests
    // that prepare a record first therefore create the log afterwards.
    explicit SignalLog(KxExecutableInfo *info)
    {
        using Signal = void (KxExecutableInfo::*)();
        // The signals take no arguments and share one member-pointer type, which is what lets them
        // sit in a single array. A new signal needs a line here, or the exact comparisons below
        // will not notice it.
        const std::pair<Signal, const char *> signalList[] = {
            {&KxExecutableInfo::typeChanged, "typeChanged"},
            {&KxExecutableInfo::pathChanged, "pathChanged"},
            {&KxExecutableInfo::nameChanged, "nameChanged"},
            {&KxExecutableInfo::argumentsChanged, "argumentsChanged"},
            {&KxExecutableInfo::innerFunctionChanged, "innerFunctionChanged"},
            {&KxExecutableInfo::descriptionChanged, "descriptionChanged"},
            {&KxExecutableInfo::multipleChanged, "multipleChanged"},
            {&KxExecutableInfo::defaultPathChanged, "defaultPathChanged"},
            {&KxExecutableInfo::defaultArgumentsChanged, "defaultArgumentsChanged"},
            {&KxExecutableInfo::workingDirectoryChanged, "workingDirectoryChanged"},
            {&KxExecutableInfo::defaultWorkingDirectoryChanged, "defaultWorkingDirectoryChanged"},
        };
        for (const auto &[signal, name] : signalList) {
            const QString text = QString::fromLatin1(name);
            // m_context is the receiver, so the connections end with the log and the captured this
            // cannot dangle. The lambda runs directly inside the emission, which makes the order
            // of the log the order of emission.
            QObject::connect(info, signal, &m_context, [this, text] { m_log.append(text); });
        }
    }
    QStringList names() const { return m_log; }
    void clear() { m_log.clear(); }

private:
    // Being a QObject, this member also makes SignalLog non-copyable, so no copy can exist whose
    // connections append to another log.
    QObject m_context;
    QStringList m_log;
};

// Holds the same eleven names as the table in SignalLog, but in the order the record emits them:
// workingDirectoryChanged is fifth here and tenth there. The order of connecting different signals
// has no effect on the log.
const QStringList AllSignalsInOrder = {
    QStringLiteral("typeChanged"),           QStringLiteral("pathChanged"),
    QStringLiteral("nameChanged"),           QStringLiteral("argumentsChanged"),
    QStringLiteral("workingDirectoryChanged"), QStringLiteral("innerFunctionChanged"),
    QStringLiteral("descriptionChanged"),    QStringLiteral("multipleChanged"),
    QStringLiteral("defaultPathChanged"),    QStringLiteral("defaultArgumentsChanged"),
    QStringLiteral("defaultWorkingDirectoryChanged"),
};

} // namespace

class TestKxExecutableInfo : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a _data slot first and then calls the slot of the same name without the suffix
    // once per row. Renaming one of a pair without the other breaks the link.
    void predefinedEntries_data();
    void predefinedEntries();
    void listJsonIsExact_data();
    void listJsonIsExact();
    void listFromJsonStringRejects_data();
    void listFromJsonStringRejects();
    void fromJsonObjectFallbacks_data();
    void fromJsonObjectFallbacks();
    void storedCommandIsKept();
    void equalityIgnoresDefaults_data();
    void equalityIgnoresDefaults();
    void settersEmitOnlyOnChange_data();
    void settersEmitOnlyOnChange();
    void copyingKeepsIdentityAndEmitsEverything();
    void defaultsFollowOnlyTheirTriggers();
    void shownNames_data();
    void shownNames();
    void textForms();
    void travelsInVariants();
};

// The kind is kept as a plain int so that a row can be written as a number, and
// predefinedEntries() casts it back.
void TestKxExecutableInfo::predefinedEntries_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<bool>("innerFunction");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<QString>("description");

    QTest::newRow("undefined") << 0 << QString() << QString() << QString() << false << false << QString();
    // replace() changes the string it is called on, so a copy of the constant is taken first. The
    // text then starts with "Runs systemctl poweroff."
    QTest::newRow("shutdown") << 1 << QStringLiteral("Shutdown") << QStringLiteral("systemctl")
                              << QStringLiteral("poweroff") << true << false
                              << QString(SleepHelp).replace(QStringLiteral("suspend"), QStringLiteral("poweroff"));
    QTest::newRow("restart") << 2 << QStringLiteral("Restart") << QStringLiteral("systemctl")
                             << QStringLiteral("reboot") << true << false
                             << QString(SleepHelp).replace(QStringLiteral("suspend"), QStringLiteral("reboot"));
    // Kinds 3 and 4 share name, command and description, so the type is the only field that tells
    // these two entries apart.
    QTest::newRow("hibernate") << 3 << QStringLiteral("Sleep") << QStringLiteral("systemctl")
                               << QStringLiteral("suspend") << true << false << SleepHelp;
    QTest::newRow("suspend") << 4 << QStringLiteral("Sleep") << QStringLiteral("systemctl")
                             << QStringLiteral("suspend") << true << false << SleepHelp;
    // The custom kind has no command of its own, and it is the one entry with multiple set.
    QTest::newRow("custom") << 127 << QStringLiteral("Custom Trigger") << QString() << QString() << false
                            << true << QString();
}

void TestKxExecutableInfo::predefinedEntries()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, path);
    QFETCH(QString, arguments);
    QFETCH(bool, innerFunction);
    QFETCH(bool, multiple);
    QFETCH(QString, description);

    const auto kind = static_cast<KxDefs::TriggerTypes>(type);
    QVERIFY(KxExecutableInfo::predefinedList().contains(kind));
    const KxExecutableInfo info = KxExecutableInfo::getInfo(kind);
    QCOMPARE(info.type(), kind);
    QCOMPARE(info.name(), name);
    QCOMPARE(info.path(), path);
    QCOMPARE(info.arguments(), arguments);
    QCOMPARE(info.innerFunction(), innerFunction);
    QCOMPARE(info.multiple(), multiple);
    QCOMPARE(info.description(), description);
    QCOMPARE(info.workingDirectory(), QString());

    // The editor's pick of a kind takes the whole entry, defaults included.
    KxExecutableInfo picked;
    // Gives the record a value that must disappear. In the "undefined" row the name has to go from
    // "mine" back to empty, which shows that empty fields of the entry are applied too.
    picked.setName(QStringLiteral("mine"));
    picked.applyWithPredefinedInfo(kind);
    QCOMPARE(picked, info);
    // The comparison above ignores the defaults, so they are checked one by one.
    QCOMPARE(picked.defaultPath(), path);
    QCOMPARE(picked.defaultArguments(), arguments);
    QCOMPARE(picked.defaultWorkingDirectory(), QString());
}

// The expected texts are compact JSON with the keys of each object in alphabetical order, the
// order in which QJsonObject keeps them. Default values have no key in the text.
void TestKxExecutableInfo::listJsonIsExact_data()
{
    QTest::addColumn<QList<KxExecutableInfo>>("list");
    QTest::addColumn<QByteArray>("json");

    // An empty list still writes the key with an empty array, not an empty text.
    QTest::newRow("empty") << QList<KxExecutableInfo>() << QByteArray(R"({"executableInfo":[]})");

    QTest::newRow("restart")
        << QList<KxExecutableInfo>{KxExecutableInfo::getRestartInfo()}
        << QByteArray(R"({"executableInfo":[{"arguments":"reboot","description":)"
                      R"("Runs systemctl reboot. systemd lets the user of the active desktop session do this )"
                      R"(without a password; in other sessions it may ask for one or refuse.",)"
                      R"("innerFunction":true,"multiple":false,"name":"Restart","path":"systemctl",)"
                      R"("type":2,"workingDirectory":""}]})");

    // Starts from the user-defined entry, which brings type 127 and multiple set to true into the
    // expected text.
    KxExecutableInfo custom = KxExecutableInfo::getUserDefinedInfo();
    custom.setName(QStringLiteral("夜間バックアップ"));
    custom.setPath(QStringLiteral("/Users/山田/bin/backup.sh"));
    custom.setArguments(QStringLiteral("--to \"外部 ディスク\" --café"));
    custom.setWorkingDirectory(QStringLiteral("/Users/山田"));
    KxExecutableInfo shutdown = KxExecutableInfo::getShutdownInfo();
    // An emptied description has to stay empty through writing and reading. If the reader refilled
    // it from the shutdown entry, the list comparison would fail.
    shutdown.setDescription(QString());
    QTest::newRow("custom with Japanese text, then shutdown")
        << QList<KxExecutableInfo>{custom, shutdown}
        << QByteArray(R"({"executableInfo":[{"arguments":"--to \"外部 ディスク\" --café","description":"",)"
                      R"("innerFunction":false,"multiple":true,"name":"夜間バックアップ",)"
                      R"("path":"/Users/山田/bin/backup.sh","type":127,"workingDirectory":"/Users/山田"},)"
                      R"({"arguments":"poweroff","description":"","innerFunction":true,)"
                      R"("multiple":false,"name":"Shutdown","path":"systemctl","type":1,"workingDirectory":""}]})");
}

void TestKxExecutableInfo::listJsonIsExact()
{
    QFETCH(QList<KxExecutableInfo>, list);
    QFETCH(QByteArray, json);

    const QString text = KxExecutableInfo::listToJsonString(list);
    QCOMPARE(text.toUtf8(), json);

    const QList<KxExecutableInfo> read = KxExecutableInfo::listFromJsonString(text);
    // Compares the stored fields, and also the sizes, so the loop below can index both lists with
    // i.
    QCOMPARE(read, list);
    // The JSON carries no defaults, so the reader has to derive them from the type: type 2 gives
    // "systemctl" and "reboot" again.
    for (qsizetype i = 0; i < read.size(); ++i) {
        QCOMPARE(read.at(i).defaultPath(), list.at(i).defaultPath());
        QCOMPARE(read.at(i).defaultArguments(), list.at(i).defaultArguments());
    }
}

// Text that does not have the expected shape gives an empty list, not a partial one; the count
// column says how many records may come out.
void TestKxExecutableInfo::listFromJsonStringRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");

    QTest::newRow("empty text") << QString() << 0;
    QTest::newRow("not JSON") << QStringLiteral("executableInfo: shutdown") << 0;
    // The first entry is complete, but the array and the outer object are not closed. The text
    // fails to parse as a whole, so that entry is not rescued.
    QTest::newRow("truncated") << QStringLiteral(R"({"executableInfo":[{"type":1})") << 0;
    // The inner object would be valid by itself, but the top level must be an object, not an
    // array.
    QTest::newRow("top-level array") << QStringLiteral(R"([{"executableInfo":[{"type":1}]}])") << 0;
    QTest::newRow("no key") << QStringLiteral(R"({"programs":[{"type":1}]})") << 0;
    QTest::newRow("key holds a number") << QStringLiteral(R"({"executableInfo":3})") << 0;
    // A single entry must still be wrapped in an array.
    QTest::newRow("key holds an object") << QStringLiteral(R"({"executableInfo":{"type":1}})") << 0;
    // Of the five elements only {} is an object. The others are skipped without stopping the read,
    // which leaves one record.
    QTest::newRow("only objects count") << QStringLiteral(R"({"executableInfo":[1,"shutdown",{},null,[]]})") << 1;
}

void TestKxExecutableInfo::listFromJsonStringRejects()
{
    QFETCH(QString, text);
    QFETCH(int, count);

    const QList<KxExecutableInfo> list = KxExecutableInfo::listFromJsonString(text);
    QCOMPARE(list.size(), count);
    // The record read from {} must equal a freshly constructed one. In the rows with count 0 the
    // loop has nothing to do, and the size check decides.
    for (const KxExecutableInfo &info : list)
        QCOMPARE(info, KxExecutableInfo());
}

// Shows what each missing or unsuitable value turns into. The defaults follow from the type that
// was accepted, not from the other keys.
void TestKxExecutableInfo::fromJsonObjectFallbacks_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("innerFunction");
    QTest::addColumn<QString>("defaultPath");
    QTest::addColumn<QString>("defaultArguments");

    // Only the defaults are derived from type 1. The name stays empty and innerFunction false,
    // unlike in the predefined shutdown entry, which has "Shutdown" and true.
    QTest::newRow("type only") << QByteArray(R"({"type":1})") << 1 << QString() << false
                               << QStringLiteral("systemctl") << QStringLiteral("poweroff");
    // 1.5 is not rounded to 1 but counts as no type at all, which gives 0 and therefore empty
    // defaults.
    QTest::newRow("fractional type") << QByteArray(R"({"type":1.5})") << 0 << QString() << false << QString()
                                     << QString();
    // A number written as text is not converted either.
    QTest::newRow("type as text") << QByteArray(R"({"type":"1"})") << 0 << QString() << false << QString()
                                  << QString();
    // A whole number without a predefined entry is kept as it is, so it survives being read, but
    // it has no defaults to offer.
    QTest::newRow("unknown type kept") << QByteArray(R"({"type":5,"name":"x"})") << 5 << QStringLiteral("x")
                                       << false << QString() << QString();
    // Beyond every enumerator's bits, and negative: still plain values.
    QTest::newRow("type above the named kinds kept") << QByteArray(R"({"type":135})") << 135 << QString() << false
                                                     << QString() << QString();
    QTest::newRow("negative type kept") << QByteArray(R"({"type":-1})") << -1 << QString() << false << QString()
                                        << QString();
    // Each field falls back by itself: the number 7 gives an empty name and the text "true" gives
    // false, while the valid type 4 still brings its defaults.
    QTest::newRow("wrong value types") << QByteArray(R"({"type":4,"name":7,"innerFunction":"true"})") << 4
                                       << QString() << false << QStringLiteral("systemctl")
                                       << QStringLiteral("suspend");
    QTest::newRow("unknown keys ignored") << QByteArray(R"({"innerFunction":true,"colour":"red"})") << 0
                                          << QString() << true << QString() << QString();
}

void TestKxExecutableInfo::fromJsonObjectFallbacks()
{
    QFETCH(QByteArray, json);
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(bool, innerFunction);
    QFETCH(QString, defaultPath);
    QFETCH(QString, defaultArguments);

    const KxExecutableInfo info = KxExecutableInfo::fromJsonObject(QJsonDocument::fromJson(json).object());
    // Compared as int because rows such as 135 and -1 match no named kind.
    QCOMPARE(int(info.type()), type);
    QCOMPARE(info.name(), name);
    QCOMPARE(info.innerFunction(), innerFunction);
    // No row supplies a path or arguments, so both must stay empty even where the defaults are
    // filled. Reading must not copy a default into the stored field.
    QCOMPARE(info.path(), QString());
    QCOMPARE(info.arguments(), QString());
    QCOMPARE(info.defaultPath(), defaultPath);
    QCOMPARE(info.defaultArguments(), defaultArguments);
}

// A schedule written where the presets ran another command keeps that
// command; only what the editor offers as the default is this platform's.
void TestKxExecutableInfo::storedCommandIsKept()
{
    const KxExecutableInfo info = KxExecutableInfo::fromJsonObject(
        QJsonDocument::fromJson(R"({"type":3,"name":"Sleep","path":"sudo","arguments":"/sbin/shutdown -s now",)"
                                R"("innerFunction":true})")
            .object());
    QCOMPARE(info.type(), KxDefs::TRG_Hibernate);
    QCOMPARE(info.path(), QStringLiteral("sudo"));
    QCOMPARE(info.arguments(), QStringLiteral("/sbin/shutdown -s now"));
    QCOMPARE(info.defaultPath(), QStringLiteral("systemctl"));
    QCOMPARE(info.defaultArguments(), QStringLiteral("suspend"));
    // value(0) returns a default-constructed record if the list is empty, so a failed round trip
    // shows up as a failed comparison instead of an assertion in the list.
    QCOMPARE(KxExecutableInfo::listFromJsonString(KxExecutableInfo::listToJsonString({info})).value(0).arguments(),
             QStringLiteral("/sbin/shutdown -s now"));
}

// Each row changes one property of a record of type 1 whose other stored fields are empty or
// false. The value must differ from that start, or a row expecting inequality would fail.
void TestKxExecutableInfo::equalityIgnoresDefaults_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("equal");

    // Restart is 2, which differs from the shutdown type (1) that both records start with.
    QTest::newRow("type") << QByteArray("type") << QVariant::fromValue(KxDefs::TRG_Restart) << false;
    QTest::newRow("name") << QByteArray("name") << QVariant(QStringLiteral("n")) << false;
    QTest::newRow("path") << QByteArray("path") << QVariant(QStringLiteral("/bin/true")) << false;
    QTest::newRow("innerFunction") << QByteArray("innerFunction") << QVariant(true) << false;
    QTest::newRow("arguments") << QByteArray("arguments") << QVariant(QStringLiteral("-x")) << false;
    QTest::newRow("description") << QByteArray("description") << QVariant(QStringLiteral("d")) << false;
    QTest::newRow("workingDirectory") << QByteArray("workingDirectory") << QVariant(QStringLiteral("/tmp"))
                                      << false;
    QTest::newRow("multiple") << QByteArray("multiple") << QVariant(true) << false;
    // The one row that expects equality, because a default is no stored field.
    QTest::newRow("defaultWorkingDirectory") << QByteArray("defaultWorkingDirectory")
                                             << QVariant(QStringLiteral("/tmp")) << true;
}

void TestKxExecutableInfo::equalityIgnoresDefaults()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(bool, equal);

    // Same stored fields, different defaults: one got its type by setType
    // (defaults untouched), the other by reading JSON (defaults derived).
    KxExecutableInfo bySetter;
    bySetter.setType(KxDefs::TRG_Shutdown);
    const KxExecutableInfo byJson = KxExecutableInfo::fromJsonObject(QJsonObject{{QStringLiteral("type"), 1}});
    // Makes sure that the defaults really differ, empty against "systemctl"; otherwise the
    // equality below would prove nothing about ignoring them.
    QCOMPARE_NE(bySetter.defaultPath(), byJson.defaultPath());
    QVERIFY(bySetter == byJson);

    KxExecutableInfo changed(byJson);
    // setProperty() returns false for a name that is not a declared property, so a misspelled row
    // fails here instead of quietly creating a dynamic property.
    QVERIFY(changed.setProperty(property.constData(), value));
    QCOMPARE(changed == byJson, equal);
    QCOMPARE(changed != byJson, !equal);
    // Lists compare element by element. The first pair is equal despite its different defaults, so
    // the result depends on the changed second element.
    QCOMPARE(QList<KxExecutableInfo>({bySetter, changed}) == QList<KxExecutableInfo>({byJson, byJson}), equal);
}

// Each value differs from what a new record holds, so the first assignment counts as a change.
void TestKxExecutableInfo::settersEmitOnlyOnChange_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("type") << QByteArray("type") << QVariant::fromValue(KxDefs::TRG_Suspend);
    QTest::newRow("name") << QByteArray("name") << QVariant(QStringLiteral("Nightly"));
    QTest::newRow("innerFunction") << QByteArray("innerFunction") << QVariant(true);
    QTest::newRow("path") << QByteArray("path") << QVariant(QStringLiteral("/usr/bin/env"));
    QTest::newRow("description") << QByteArray("description") << QVariant(QStringLiteral("about"));
    QTest::newRow("multiple") << QByteArray("multiple") << QVariant(true);
    QTest::newRow("arguments") << QByteArray("arguments") << QVariant(QStringLiteral("-v"));
    QTest::newRow("workingDirectory") << QByteArray("workingDirectory") << QVariant(QStringLiteral("/srv"));
    QTest::newRow("defaultWorkingDirectory") << QByteArray("defaultWorkingDirectory")
                                             << QVariant(QStringLiteral("/srv"));
}

void TestKxExecutableInfo::settersEmitOnlyOnChange()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    KxExecutableInfo info;
    SignalLog log(&info);
    QVERIFY(info.setProperty(property.constData(), value));
    // The signal name is the property name plus "Changed", as in "name" and "nameChanged".
    // Comparing the whole log also shows that nothing else was emitted: setting the type announces
    // no change of the defaults.
    QCOMPARE(log.names(), QStringList{QString::fromLatin1(property) + QStringLiteral("Changed")});
    QCOMPARE(info.property(property.constData()), value);

    log.clear();
    // Setting the same value again succeeds but must stay silent.
    QVERIFY(info.setProperty(property.constData(), value));
    QCOMPARE(log.names(), QStringList());
}

void TestKxExecutableInfo::copyingKeepsIdentityAndEmitsEverything()
{
    // Declared before target so that it is destroyed after it. In the reverse order the parent
    // would delete a child that lives on the stack.
    QObject owner;
    KxExecutableInfo target(&owner);
    target.applyWithPredefinedInfo(KxDefs::TRG_Restart);
    // The copy takes the fields but not the parent: target belongs to owner, source to nobody.
    const KxExecutableInfo source(target);
    QCOMPARE(source.parent(), nullptr);
    QCOMPARE(source, target);
    // Equality does not cover the defaults, so this line is what shows that they are copied as
    // well.
    QCOMPARE(source.defaultArguments(), QStringLiteral("reboot"));

    // Nothing differs, yet an assignment re-announces every field.
    SignalLog log(&target);
    target = source;
    QCOMPARE(log.names(), AllSignalsInOrder);
    // Assignment replaces the contents only; the place in the object tree stays.
    QCOMPARE(target.parent(), &owner);

    log.clear();
    // The direct call must give the same eleven signals in the same order as the assignment.
    target.forceEmitAllSignals();
    QCOMPARE(log.names(), AllSignalsInOrder);
}

void TestKxExecutableInfo::defaultsFollowOnlyTheirTriggers()
{
    KxExecutableInfo info;
    SignalLog log(&info);
    // Setting the type alone leaves the defaults empty; they are filled by the explicit call that
    // follows.
    info.setType(KxDefs::TRG_Shutdown);
    QCOMPARE(info.defaultPath(), QString());

    info.initializeDefaultValues(true);
    QCOMPARE(info.defaultPath(), QStringLiteral("systemctl"));
    QCOMPARE(info.defaultArguments(), QStringLiteral("poweroff"));
    // The log was not cleared after setType(), so typeChanged comes first.
    // defaultWorkingDirectoryChanged is there although that value stays empty, so this call
    // announces all three defaults whether they changed or not.
    QCOMPARE(log.names(), QStringList({QStringLiteral("typeChanged"), QStringLiteral("defaultPathChanged"),
                                       QStringLiteral("defaultArgumentsChanged"),
                                       QStringLiteral("defaultWorkingDirectoryChanged")}));

    log.clear();
    // These calls copy a default into its stored field and follow the rule of the setters: a
    // signal comes only with a real change.
    info.setPathAsDefault();
    info.setArgumentsAsDefault();
    info.setWorkingDirectoryAsDefault(); // both empty: no change
    QCOMPARE(info.path(), QStringLiteral("systemctl"));
    QCOMPARE(log.names(), QStringList({QStringLiteral("pathChanged"), QStringLiteral("argumentsChanged")}));

    log.clear();
    // The path already equals the default from the first call, so nothing is emitted.
    info.setPathAsDefault();
    QCOMPARE(log.names(), QStringList());
}

// Covers the predefined kinds and two numbers without an entry, 99 and 135, which both methods
// present as undefined. Reading JSON differs: it keeps such a number in the record.
void TestKxExecutableInfo::shownNames_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("enumerator");

    QTest::newRow("0") << 0 << QStringLiteral("Undefined") << QStringLiteral("TRG_Undefined");
    QTest::newRow("1") << 1 << QStringLiteral("Shutdown") << QStringLiteral("TRG_Shutdown");
    QTest::newRow("2") << 2 << QStringLiteral("Restart") << QStringLiteral("TRG_Restart");
    // Kinds 3 and 4 show the same name, so only the enumerator text separates them.
    QTest::newRow("3") << 3 << QStringLiteral("Sleep") << QStringLiteral("TRG_Hibernate");
    QTest::newRow("4") << 4 << QStringLiteral("Sleep") << QStringLiteral("TRG_Suspend");
    QTest::newRow("127") << 127 << QStringLiteral("Custom Trigger") << QStringLiteral("TRG_UserDefined");
    QTest::newRow("99") << 99 << QStringLiteral("Undefined") << QStringLiteral("TRG_Undefined");
    QTest::newRow("135") << 135 << QStringLiteral("Undefined") << QStringLiteral("TRG_Undefined");
}

void TestKxExecutableInfo::shownNames()
{
    QFETCH(int, type);
    QFETCH(QString, shown);
    QFETCH(QString, enumerator);

    const auto kind = static_cast<KxDefs::TriggerTypes>(type);
    QCOMPARE(KxExecutableInfo::getTirggerDefaultName(kind), shown);
    QCOMPARE(KxExecutableInfo::triggerTypeToString(kind), enumerator);
    // Does not depend on the row. No translator is installed here, so the name comes back
    // unchanged.
    QCOMPARE(KxExecutableInfo::localizedName(QStringLiteral("Reboot")), QStringLiteral("Reboot"));
}

void TestKxExecutableInfo::textForms()
{
    // The argument is the separator placed between the fields. The whole text is compared, so a
    // change to a label, the order or the spacing fails.
    QCOMPARE(KxExecutableInfo().toString(QStringLiteral(", ")),
             QStringLiteral("(Trigger Type: TRG_Undefined, name: , inner function: false, path: , description , "
                            "arguments: , working directory: , multiple: false)"));

    // QVariantMap sorts by key, so keys() is alphabetical whatever the order of insertion. As in
    // the JSON, the defaults are left out.
    const QVariantMap map = KxExecutableInfo::getSuspendInfo().toVariantMap();
    QCOMPARE(map.keys(), QStringList({QStringLiteral("arguments"), QStringLiteral("description"),
                                      QStringLiteral("innerFunction"), QStringLiteral("multiple"),
                                      QStringLiteral("name"), QStringLiteral("path"), QStringLiteral("type"),
                                      QStringLiteral("typeString"), QStringLiteral("workingDirectory")}));
    QCOMPARE(map.value(QStringLiteral("type")), QVariant(4));
    // typeString holds the shown name, not the enumerator: "Sleep" and not "TRG_Suspend". Since
    // kind 3 gives the same text, the number in "type" is what identifies the kind.
    QCOMPARE(map.value(QStringLiteral("typeString")), QVariant(QStringLiteral("Sleep")));
    QCOMPARE(map.value(QStringLiteral("innerFunction")), QVariant(true));
}

void TestKxExecutableInfo::travelsInVariants()
{
    const QList<KxExecutableInfo> list{KxExecutableInfo::getShutdownInfo(), KxExecutableInfo::getUserDefinedInfo()};
    const QVariant variant = QVariant::fromValue(list);
    QCOMPARE(variant.value<QList<KxExecutableInfo>>(), list);
    // The two variants hold separate lists, so equality has to come from comparing the records.
    QVERIFY(variant == QVariant::fromValue(list));

    // The copy detaches when it is modified, so changing its second record leaves list as it was.
    // That record's path goes from empty to "/bin/date", which is enough to make the variants
    // differ.
    QList<KxExecutableInfo> other = list;
    other[1].setPath(QStringLiteral("/bin/date"));
    QVERIFY(variant != QVariant::fromValue(other));
}

// Creates a core application without a GUI, so the test needs no display. The .moc file has to be
// included because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestKxExecutableInfo)
#include "tst_kxexecutableinfo.moc"
