/*
 * Declares a bindable record describing a program to start, together with the factories for the
 * predefined kinds and the JSON and variant-map conversions. Eight fields are the record proper:
 * they are compared, copied and saved. Three more hold the defaults that an editor can go back to;
 * they follow from the type and are worked out again after a copy or a load. Changing the type
 * through its setter does not touch them, so code that does this calls initializeDefaultValues
 * when it needs matching defaults.
 */
#pragma once

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

#include "KxDefs.h"

// One program that a trigger entry starts at its minute: a predefined power
// action (shut down, restart, sleep) or a program of the user's choice.
//
// A QObject so that the trigger editor binds to its properties, and at the same
// time a value: entries keep their programs as QList<KxExecutableInfo>, and such
// lists travel in properties, signals, undo commands and clipboards. A copy has
// no parent; assignment copies the stored fields into the existing object.
class KxExecutableInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(KxDefs::TriggerTypes type READ type WRITE setType NOTIFY typeChanged FINAL)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged FINAL)
    Q_PROPERTY(bool innerFunction READ innerFunction WRITE setInnerFunction NOTIFY innerFunctionChanged FINAL)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged FINAL)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged FINAL)
    Q_PROPERTY(bool multiple READ multiple WRITE setMultiple NOTIFY multipleChanged FINAL)
    Q_PROPERTY(QString arguments READ arguments WRITE setArguments NOTIFY argumentsChanged FINAL)
    Q_PROPERTY(QString defaultPath READ defaultPath NOTIFY defaultPathChanged FINAL)
    Q_PROPERTY(QString defaultArguments READ defaultArguments NOTIFY defaultArgumentsChanged FINAL)
    Q_PROPERTY(QString workingDirectory READ workingDirectory WRITE setWorkingDirectory
                   NOTIFY workingDirectoryChanged FINAL)
    Q_PROPERTY(QString defaultWorkingDirectory READ defaultWorkingDirectory
                   WRITE setDefaultWorkingDirectory NOTIFY defaultWorkingDirectoryChanged FINAL)

public:
    // Keys of the stored JSON form; the clipboard and the variant maps of an
    // entry reuse them.
    static inline const QString Json_ExecutableInfo = QStringLiteral("executableInfo");
    // These texts are the file format. After a change, fromJsonObject would no longer find the
    // values in existing files and would leave those fields blank, without an error.
    static inline const QString Json_Type = QStringLiteral("type");
    static inline const QString Json_Name = QStringLiteral("name");
    static inline const QString Json_Path = QStringLiteral("path");
    static inline const QString Json_Arguments = QStringLiteral("arguments");
    static inline const QString Json_WorkingDirectory = QStringLiteral("workingDirectory");
    static inline const QString Json_Description = QStringLiteral("description");
    static inline const QString Json_InnerFunction = QStringLiteral("innerFunction");
    static inline const QString Json_Multiple = QStringLiteral("multiple");

    // Internal names of the kinds, the keys of localizedNames().
    static inline const QString Def_Shutdown = QStringLiteral("Shutdown");
    // Looked up exactly, case included. They are not what the user sees: localizedName turns
    // "Hibernate" and "Suspend" into the same translated word.
    static inline const QString Def_Restart = QStringLiteral("Restart");
    static inline const QString Def_Hibernate = QStringLiteral("Hibernate");
    static inline const QString Def_Suspend = QStringLiteral("Suspend");
    static inline const QString Def_UserDefined = QStringLiteral("Custom Trigger");
    static inline const QString Def_Undefined = QStringLiteral("Undefined");

    using Builder = std::function<KxExecutableInfo()>;

    explicit KxExecutableInfo(QObject *parent = nullptr);
    // Written by hand because QObject forbids copying, while QList and QVariant need it. It is not
    // cheap: each copy builds a predefined entry to get its defaults and emits every signal.
    KxExecutableInfo(const KxExecutableInfo &other);
    KxExecutableInfo &operator=(const KxExecutableInfo &other);
    ~KxExecutableInfo() override;

    // Also the way to load a record into an object that views are bound to: the object stays the
    // same and every property is announced, even when nothing changed.
    void copyFrom(const KxExecutableInfo &other);

    // Equal when the eight stored fields are equal; the derived defaults do not count.
    bool isMatch(const KxExecutableInfo &other) const;
    // Lets whole lists be compared, as KxTimeInfo::setExecutableInfo does to skip a change that is
    // none.
    bool operator==(const KxExecutableInfo &other) const { return isMatch(other); }
    bool operator!=(const KxExecutableInfo &other) const { return !isMatch(other); }

    KxDefs::TriggerTypes type() const { return m_type; }
    // Each setter emits its signal only when the value differs, and none adjusts another field.
    void setType(KxDefs::TriggerTypes type);
    QString name() const { return m_name; }
    void setName(const QString &name);
    // True in the predefined power entries, false in a blank or custom one. Nothing in this class
    // acts on it; it is carried, compared and saved.
    bool innerFunction() const { return m_innerFunction; }
    void setInnerFunction(bool innerFunction);
    QString path() const { return m_path; }
    void setPath(const QString &path);
    QString description() const { return m_description; }
    void setDescription(const QString &description);
    QString arguments() const { return m_arguments; }
    void setArguments(const QString &arguments);
    QString workingDirectory() const { return m_workingDirectory; }
    void setWorkingDirectory(const QString &workingDirectory);
    // True in the predefined custom entry, false in the power entries and in a blank record. Like
    // innerFunction it is only carried here.
    bool multiple() const { return m_multiple; }
    void setMultiple(bool multiple);
    QString defaultPath() const { return m_defaultPath; }
    QString defaultArguments() const { return m_defaultArguments; }
    QString defaultWorkingDirectory() const { return m_defaultWorkingDirectory; }
    // Takes part in neither isMatch nor the saved form, so a value given here is lost with the
    // next save or copy.
    void setDefaultWorkingDirectory(const QString &defaultWorkingDirectory);

    // Returns the stored name without a lookup: the builders have translated it already, and a
    // name typed by the user is shown as typed. The static overload does the lookup.
    QString localizedName() const { return m_name; }

    // Derives the three defaults from the predefined entry of the current type.
    void initializeDefaultValues(bool emitSignals);
    // For use after fields were written without their setters, as copyFrom does.
    void forceEmitAllSignals();

    // Overwrites all stored fields, whereas the three calls after it each reset a single field to
    // its default.
    Q_INVOKABLE void applyWithPredefinedInfo(KxDefs::TriggerTypes type);
    Q_INVOKABLE void setPathAsDefault();
    Q_INVOKABLE void setArgumentsAsDefault();
    Q_INVOKABLE void setWorkingDirectoryAsDefault();

    QJsonObject toJsonObject() const;
    QVariantMap toVariantMap() const;
    QString toString(const QString &separator) const;

    // Returned by value; QMap shares its data, so the copy is cheap, and changing it does not
    // alter the predefined set.
    static QMap<KxDefs::TriggerTypes, Builder> predefinedList();
    // Builds a new record on every call, so the caller may change it freely.
    static KxExecutableInfo getInfo(KxDefs::TriggerTypes type);
    static KxExecutableInfo getUndefinedInfo();
    static KxExecutableInfo getShutdownInfo();
    static KxExecutableInfo getRestartInfo();
    static KxExecutableInfo getHibernateInfo();
    static KxExecutableInfo getSuspendInfo();
    static KxExecutableInfo getUserDefinedInfo();

    static QMap<QString, QString> localizedNames();
    static QString localizedName(const QString &name);
    static QString getTirggerDefaultName(KxDefs::TriggerTypes type);
    static QString triggerTypeToString(KxDefs::TriggerTypes type);

    // Does not fail: a missing or mistyped value leaves its field blank, and an empty object gives
    // a blank record.
    static KxExecutableInfo fromJsonObject(const QJsonObject &json);
    static QList<KxExecutableInfo> listFromJsonString(const QString &text);
    // Counterpart of listFromJsonString; a list written by one and read by the other compares
    // equal, provided each text is valid Unicode.
    static QString listToJsonString(const QList<KxExecutableInfo> &list);

signals:
    // The signals carry no value; a listener reads the property again.
    void typeChanged();
    void pathChanged();
    void nameChanged();
    void argumentsChanged();
    void innerFunctionChanged();
    void descriptionChanged();
    void multipleChanged();
    void defaultPathChanged();
    void defaultArgumentsChanged();
    void workingDirectoryChanged();
    void defaultWorkingDirectoryChanged();

private:
    static KxExecutableInfo makePowerEntry(KxDefs::TriggerTypes type, const QString &internalName,
                                           const QString &arguments, const QString &description);

    // The stored fields. A new one has to be added to copyFrom, isMatch, toJsonObject,
    // fromJsonObject, toVariantMap, toString and forceEmitAllSignals, and to
    // KxTimeInfo::setExecutableInfoFromVariant, or it is dropped on one of those ways.
    KxDefs::TriggerTypes m_type = KxDefs::TRG_Undefined;
    QString m_name;
    bool m_innerFunction = false;
    QString m_path;
    QString m_description;
    QString m_arguments;
    QString m_workingDirectory;
    bool m_multiple = false;
    // Derived from m_type, empty until initializeDefaultValues runs or a builder sets them.
    QString m_defaultPath;
    QString m_defaultArguments;
    QString m_defaultWorkingDirectory;
};

// Lets a record travel in a QVariant, which relies on the public default constructor, copy
// constructor and destructor.
Q_DECLARE_METATYPE(KxExecutableInfo)
