/*
 * Holds, copies, compares and serializes descriptions of programs; nothing here launches them. A
 * builder function per predefined type supplies the fixed power actions and an empty custom entry,
 * and getInfo picks the builder for a type. Copying and reading from JSON both end by asking
 * getInfo again for the type's defaults, so defaults are recomputed rather than stored. Because a
 * copy runs through getInfo, the builders fill their record field by field and must not copy one
 * of their own type. The setters announce real changes only, while a copy announces every
 * property.
 */
#include "KxExecutableInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QStringList>

namespace {

// systemd's own command: polkit lets the active local session power the
// machine off, restart it or put it to sleep without a password, where
// "sudo /sbin/shutdown" would need a sudoers entry and cannot sleep at all.
const QString PowerProgram = QStringLiteral("systemctl");

// Gives each setter its answer to whether to emit. Returning false for an equal value keeps two
// properties bound to each other from signalling back and forth without end.
template<typename T>
bool assignIfDifferent(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

// A blank record: type TRG_Undefined, empty texts, both flags false. It equals what
// getUndefinedInfo returns.
KxExecutableInfo::KxExecutableInfo(QObject *parent)
    : QObject(parent)
{
}

// QObject cannot be copied, so the base is built afresh and only this class's fields come over;
// signal connections and the object name of the source do not.
KxExecutableInfo::KxExecutableInfo(const KxExecutableInfo &other)
    : QObject(nullptr)
{
    copyFrom(other);
}

// The object keeps its own parent and connections, so an editor bound to it stays bound and sees
// the new content through the signals copyFrom emits.
KxExecutableInfo &KxExecutableInfo::operator=(const KxExecutableInfo &other)
{
    copyFrom(other);
    return *this;
}

KxExecutableInfo::~KxExecutableInfo() = default;

void KxExecutableInfo::copyFrom(const KxExecutableInfo &other)
{
    // The fields are written directly instead of through the setters, so that no listener runs
    // while the record is half old and half new.
    m_type = other.m_type;
    m_name = other.m_name;
    m_path = other.m_path;
    m_innerFunction = other.m_innerFunction;
    m_arguments = other.m_arguments;
    m_workingDirectory = other.m_workingDirectory;
    m_description = other.m_description;
    m_multiple = other.m_multiple;
    // Defaults come from the type just copied, not from the other record: a default working
    // directory set there by hand is not carried over. No signals here, since the call below
    // announces the defaults along with the rest.
    initializeDefaultValues(false);
    // Editors bound to this record re-read everything after a copy, whether a
    // field changed or not.
    forceEmitAllSignals();
}

bool KxExecutableInfo::isMatch(const KxExecutableInfo &other) const
{
    // Name and description take part as plain text. Predefined entries get theirs translated when
    // built, so the same power action saved under another language does not match one built now.
    return m_type == other.m_type && m_name == other.m_name && m_path == other.m_path
        && m_innerFunction == other.m_innerFunction && m_arguments == other.m_arguments
        && m_description == other.m_description && m_workingDirectory == other.m_workingDirectory
        && m_multiple == other.m_multiple;
}

// Changes the type alone. On a blank record, setType(TRG_Shutdown) leaves path and defaultPath
// empty; initializeDefaultValues then fills defaultPath, while applyWithPredefinedInfo fills the
// whole record.
void KxExecutableInfo::setType(KxDefs::TriggerTypes type)
{
    if (assignIfDifferent(m_type, type))
        emit typeChanged();
}

void KxExecutableInfo::setName(const QString &name)
{
    if (assignIfDifferent(m_name, name))
        emit nameChanged();
}

void KxExecutableInfo::setInnerFunction(bool innerFunction)
{
    if (assignIfDifferent(m_innerFunction, innerFunction))
        emit innerFunctionChanged();
}

void KxExecutableInfo::setPath(const QString &path)
{
    if (assignIfDifferent(m_path, path))
        emit pathChanged();
}

void KxExecutableInfo::setDescription(const QString &description)
{
    if (assignIfDifferent(m_description, description))
        emit descriptionChanged();
}

void KxExecutableInfo::setArguments(const QString &arguments)
{
    if (assignIfDifferent(m_arguments, arguments))
        emit argumentsChanged();
}

void KxExecutableInfo::setWorkingDirectory(const QString &workingDirectory)
{
    if (assignIfDifferent(m_workingDirectory, workingDirectory))
        emit workingDirectoryChanged();
}

void KxExecutableInfo::setMultiple(bool multiple)
{
    if (assignIfDifferent(m_multiple, multiple))
        emit multipleChanged();
}

// The value lasts until the next initializeDefaultValues or copy into this object, which puts back
// the predefined entry's working directory, an empty one for every builder here.
void KxExecutableInfo::setDefaultWorkingDirectory(const QString &defaultWorkingDirectory)
{
    if (assignIfDifferent(m_defaultWorkingDirectory, defaultWorkingDirectory))
        emit defaultWorkingDirectoryChanged();
}

void KxExecutableInfo::initializeDefaultValues(bool emitSignals)
{
    // The predefined entry's actual values serve as the defaults: for TRG_Restart that gives
    // "systemctl" as path and "reboot" as arguments. For a custom or unknown type all three are
    // empty.
    const KxExecutableInfo predefined = getInfo(m_type);
    m_defaultArguments = predefined.m_arguments;
    m_defaultPath = predefined.m_path;
    m_defaultWorkingDirectory = predefined.m_workingDirectory;
    // When asked for, the three signals go out without comparing old and new values, and only
    // after all three fields are set.
    if (emitSignals) {
        emit defaultPathChanged();
        emit defaultArgumentsChanged();
        emit defaultWorkingDirectoryChanged();
    }
}

// Call it once the fields are final: a listener reads back through the getters, and may read other
// properties than the one announced.
void KxExecutableInfo::forceEmitAllSignals()
{
    emit typeChanged();
    emit pathChanged();
    emit nameChanged();
    emit argumentsChanged();
    emit workingDirectoryChanged();
    emit innerFunctionChanged();
    emit descriptionChanged();
    emit multipleChanged();
    emit defaultPathChanged();
    emit defaultArgumentsChanged();
    emit defaultWorkingDirectoryChanged();
}

// Replaces the whole record, edits by the user included. A type without a builder does not
// survive: getInfo returns the blank entry, so the type itself becomes TRG_Undefined.
void KxExecutableInfo::applyWithPredefinedInfo(KxDefs::TriggerTypes type)
{
    copyFrom(getInfo(type));
}

// Goes through the setter, so a path already at its default emits nothing. A custom program has an
// empty default, and this clears its path.
void KxExecutableInfo::setPathAsDefault()
{
    setPath(m_defaultPath);
}

void KxExecutableInfo::setArgumentsAsDefault()
{
    setArguments(m_defaultArguments);
}

void KxExecutableInfo::setWorkingDirectoryAsDefault()
{
    setWorkingDirectory(m_defaultWorkingDirectory);
}

QJsonObject KxExecutableInfo::toJsonObject() const
{
    QJsonObject json;
    // The enum is stored as its number, so renumbering KxDefs::TriggerTypes would change the
    // meaning of saved schedules. The defaults are left out because fromJsonObject derives them
    // from this number.
    json.insert(Json_Type, int(m_type));
    json.insert(Json_Name, m_name);
    json.insert(Json_Path, m_path);
    json.insert(Json_Arguments, m_arguments);
    json.insert(Json_WorkingDirectory, m_workingDirectory);
    json.insert(Json_Description, m_description);
    json.insert(Json_InnerFunction, m_innerFunction);
    json.insert(Json_Multiple, m_multiple);
    return json;
}

// Same keys as the JSON form, plus "typeString", a display name made from the type and not from
// the record's own name. KxTimeInfo::setExecutableInfoFromVariant reads such a map back by the
// number and ignores the text.
QVariantMap KxExecutableInfo::toVariantMap() const
{
    return {
        {Json_Type, int(m_type)},
        {QStringLiteral("typeString"), getTirggerDefaultName(m_type)},
        {Json_Name, m_name},
        {Json_InnerFunction, m_innerFunction},
        {Json_Path, m_path},
        {Json_Description, m_description},
        {Json_Arguments, m_arguments},
        {Json_WorkingDirectory, m_workingDirectory},
        {Json_Multiple, m_multiple},
    };
}

// Text for people to read, not to parse: values are not escaped, so a path containing the
// separator cannot be told from two parts.
QString KxExecutableInfo::toString(const QString &separator) const
{
    const QStringList parts = {
        QStringLiteral("Trigger Type: %1").arg(triggerTypeToString(m_type)),
        QStringLiteral("name: %1").arg(m_name),
        QStringLiteral("inner function: %1").arg(boolText(m_innerFunction)),
        QStringLiteral("path: %1").arg(m_path),
        QStringLiteral("description %1").arg(m_description),
        QStringLiteral("arguments: %1").arg(m_arguments),
        QStringLiteral("working directory: %1").arg(m_workingDirectory),
        QStringLiteral("multiple: %1").arg(boolText(m_multiple)),
    };
    // Each arg call fills a single placeholder and does not rescan what it inserts, so a "%1"
    // inside a path or argument comes through unchanged.
    return QStringLiteral("(%1)").arg(parts.join(separator));
}

// Common part of the four power entries, which differ in type, name, arguments and description.
// The description arrives already translated.
KxExecutableInfo KxExecutableInfo::makePowerEntry(KxDefs::TriggerTypes type, const QString &internalName,
                                                  const QString &arguments, const QString &description)
{
    KxExecutableInfo info;
    info.m_type = type;
    // The translated text becomes the record's name, so it is copied and saved as it reads now and
    // does not follow a later change of language.
    info.m_name = localizedName(internalName);
    info.m_path = PowerProgram;
    info.m_arguments = arguments;
    info.m_description = description;
    info.m_innerFunction = true;
    info.m_multiple = false;
    // Set by hand because initializeDefaultValues would call getInfo, which calls this builder
    // again without end. The result is the same as that function derives; the default working
    // directory stays empty.
    info.m_defaultPath = info.m_path;
    info.m_defaultArguments = info.m_arguments;
    return info;
}

// The name is empty too, not the word "Undefined"; display code gets that from
// getTirggerDefaultName.
KxExecutableInfo KxExecutableInfo::getUndefinedInfo()
{
    return KxExecutableInfo();
}

KxExecutableInfo KxExecutableInfo::getShutdownInfo()
{
    return makePowerEntry(KxDefs::TRG_Shutdown, Def_Shutdown, QStringLiteral("poweroff"),
                          tr("Runs systemctl poweroff. systemd lets the user of the active desktop session "
                             "do this without a password; in other sessions it may ask for one or refuse."));
}

KxExecutableInfo KxExecutableInfo::getRestartInfo()
{
    return makePowerEntry(KxDefs::TRG_Restart, Def_Restart, QStringLiteral("reboot"),
                          tr("Runs systemctl reboot. systemd lets the user of the active desktop session "
                             "do this without a password; in other sessions it may ask for one or refuse."));
}

// Hibernate and Suspend are two names for the same sleep command: suspend
// works wherever the machine can sleep, while hibernation needs swap space
// as large as the memory and is often switched off.
KxExecutableInfo KxExecutableInfo::getHibernateInfo()
{
    return makePowerEntry(KxDefs::TRG_Hibernate, Def_Hibernate, QStringLiteral("suspend"),
                          tr("Runs systemctl suspend. systemd lets the user of the active desktop session "
                             "do this without a password; in other sessions it may ask for one or refuse."));
}

// Same name, program and arguments as the Hibernate entry; of the compared fields the type tells
// them apart, and the description reads the same as well.
KxExecutableInfo KxExecutableInfo::getSuspendInfo()
{
    return makePowerEntry(KxDefs::TRG_Suspend, Def_Suspend, QStringLiteral("suspend"),
                          tr("Runs systemctl suspend. systemd lets the user of the active desktop session "
                             "do this without a password; in other sessions it may ask for one or refuse."));
}

// Path and arguments are left for the user to fill in, and the defaults are empty.
KxExecutableInfo KxExecutableInfo::getUserDefinedInfo()
{
    KxExecutableInfo info;
    info.m_type = KxDefs::TRG_UserDefined;
    info.m_name = localizedName(Def_UserDefined);
    info.m_multiple = true;
    return info;
}

// Maps types to functions instead of finished records. Putting records in the map would copy them,
// and a copy looks up its type through this very list while the list is still being initialized. A
// new predefined type needs an entry here, or getInfo treats it as unknown.
QMap<KxDefs::TriggerTypes, KxExecutableInfo::Builder> KxExecutableInfo::predefinedList()
{
    static const QMap<KxDefs::TriggerTypes, Builder> list = {
        {KxDefs::TRG_Undefined, &KxExecutableInfo::getUndefinedInfo},
        {KxDefs::TRG_Shutdown, &KxExecutableInfo::getShutdownInfo},
        {KxDefs::TRG_Restart, &KxExecutableInfo::getRestartInfo},
        {KxDefs::TRG_Hibernate, &KxExecutableInfo::getHibernateInfo},
        {KxDefs::TRG_Suspend, &KxExecutableInfo::getSuspendInfo},
        {KxDefs::TRG_UserDefined, &KxExecutableInfo::getUserDefinedInfo},
    };
    return list;
}

KxExecutableInfo KxExecutableInfo::getInfo(KxDefs::TriggerTypes type)
{
    // A schedule file may hold a type this program does not know: it gets the
    // blank entry, so its defaults stay empty.
    const auto list = predefinedList();
    // The map is held in a local because the iterator points into it. Finding first matters:
    // calling the empty function that value() returns for a missing key would throw.
    const auto it = list.constFind(type);
    return it != list.constEnd() ? (*it)() : getUndefinedInfo();
}

QMap<QString, QString> KxExecutableInfo::localizedNames()
{
    // Translated once, with the translators installed at first use.
    static const QMap<QString, QString> names = {
        {Def_Shutdown, tr("Shutdown")},
        {Def_Restart, tr("Restart")},
        {Def_Hibernate, tr("Sleep")},
        {Def_Suspend, tr("Sleep")},
        {Def_UserDefined, tr("Custom Trigger")},
        {Def_Undefined, tr("Undefined")},
    };
    return names;
}

// A name without a translation entry comes back as it is: "Backup" stays "Backup", while
// "Hibernate" becomes the translation of "Sleep".
QString KxExecutableInfo::localizedName(const QString &name)
{
    const QString shown = localizedNames().value(name);
    return shown.isEmpty() ? name : shown;
}

// Numbers outside the known types take the default branch and read as "Undefined", so a program
// from an odd file still has something to show.
QString KxExecutableInfo::getTirggerDefaultName(KxDefs::TriggerTypes type)
{
    switch (type) {
    case KxDefs::TRG_Shutdown:
        return localizedName(Def_Shutdown);
    case KxDefs::TRG_Restart:
        return localizedName(Def_Restart);
    case KxDefs::TRG_Hibernate:
        return localizedName(Def_Hibernate);
    case KxDefs::TRG_Suspend:
        return localizedName(Def_Suspend);
    case KxDefs::TRG_UserDefined:
        return localizedName(Def_UserDefined);
    default:
        return localizedName(Def_Undefined);
    }
}

// Untranslated, for toString. An unknown number also reads as "TRG_Undefined", so the text does
// not reveal it.
QString KxExecutableInfo::triggerTypeToString(KxDefs::TriggerTypes type)
{
    switch (type) {
    case KxDefs::TRG_Shutdown:
        return QStringLiteral("TRG_Shutdown");
    case KxDefs::TRG_Restart:
        return QStringLiteral("TRG_Restart");
    case KxDefs::TRG_Hibernate:
        return QStringLiteral("TRG_Hibernate");
    case KxDefs::TRG_Suspend:
        return QStringLiteral("TRG_Suspend");
    case KxDefs::TRG_UserDefined:
        return QStringLiteral("TRG_UserDefined");
    default:
        return QStringLiteral("TRG_Undefined");
    }
}

KxExecutableInfo KxExecutableInfo::fromJsonObject(const QJsonObject &json)
{
    // Values of the wrong JSON type fall back to 0, "" and false: files written
    // by other tools must not make a record half-read.
    const auto text = [&json](const QString &key) {
        // No conversion: a name stored as the number 5 reads as an empty text, not "5".
        const QJsonValue value = json.value(key);
        return value.isString() ? value.toString() : QString();
    };
    const auto flag = [&json](const QString &key) {
        // Only a JSON true counts; 1 and "true" read as false.
        const QJsonValue value = json.value(key);
        return value.isBool() && value.toBool();
    };

    KxExecutableInfo info;
    // A missing key keeps the blank record's value. An unknown number is kept and written back by
    // toJsonObject, although its defaults are empty.
    if (json.contains(Json_Type))
        info.setType(static_cast<KxDefs::TriggerTypes>(json.value(Json_Type).toInt(0)));
    if (json.contains(Json_Name))
        info.setName(text(Json_Name));
    if (json.contains(Json_Path))
        info.setPath(text(Json_Path));
    if (json.contains(Json_Description))
        info.setDescription(text(Json_Description));
    if (json.contains(Json_InnerFunction))
        info.setInnerFunction(flag(Json_InnerFunction));
    if (json.contains(Json_Multiple))
        info.setMultiple(flag(Json_Multiple));
    if (json.contains(Json_Arguments))
        info.setArguments(text(Json_Arguments));
    if (json.contains(Json_WorkingDirectory))
        info.setWorkingDirectory(text(Json_WorkingDirectory));
    // Must follow the type, which decides the defaults. Silent, as nothing can be connected to
    // this local record yet.
    info.initializeDefaultValues(false);
    return info;
}

// Broken text, a top level that is no object and a missing key all give an empty list, just as a
// stored empty list does; the caller cannot tell them apart.
QList<KxExecutableInfo> KxExecutableInfo::listFromJsonString(const QString &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const QJsonObject top = document.object();
    if (!top.contains(Json_ExecutableInfo))
        return {};

    QList<KxExecutableInfo> list;
    const QJsonArray array = top.value(Json_ExecutableInfo).toArray();
    for (const QJsonValue &element : array) {
        // Other elements are skipped without failing the rest: {"executableInfo":[{"name":"a"},5]}
        // gives one record.
        if (element.isObject())
            list.append(fromJsonObject(element.toObject()));
    }
    return list;
}

// An empty list still gives {"executableInfo":[]}, unlike KxTimeInfo::extraData, which returns
// null bytes for no programs.
QString KxExecutableInfo::listToJsonString(const QList<KxExecutableInfo> &list)
{
    QJsonArray array;
    for (const KxExecutableInfo &info : list)
        array.append(info.toJsonObject());
    QJsonObject top;
    top.insert(Json_ExecutableInfo, array);
    // QJsonObject keeps its keys sorted, so the compact text has them in order.
    return QString::fromUtf8(QJsonDocument(top).toJson(QJsonDocument::Compact));
}
