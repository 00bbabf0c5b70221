#include "KxTimeInfo.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaMethod>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QRandomGenerator>
#include <QTimer>
#include <QUuid>
#include <QVariantMap>

#include <cmath>

#include "KxDataInfoColumns.h"
#include "KxDateInfo.h"
#include "KxTimeModel.h"

namespace {

const QTime EndOfDay(23, 59, 59, 999);
constexpr double MinutesPerDay = 1440.0;
constexpr double SecondsPerDay = 86400.0;
constexpr int MillisecondsPerDay = 86400000;

// A time from a count of milliseconds since midnight, truncated toward zero.
// Negative values, and NaN from a careless caller, give an invalid time.
// Stored minutes hold seconds as sixtieths, which a double cannot hold
// exactly: 17:28:50 is stored as 1048.8333..., which times 60000 gives
// 62929999.99999999. The nudge (far below a millisecond, far above the
// rounding error of a day's milliseconds) keeps such a time from losing a
// second on every load and save.
QTime timeFromMilliseconds(double milliseconds)
{
    if (std::isnan(milliseconds))
        return {};
    const double truncated = std::trunc(milliseconds + 1e-6);
    if (truncated < 0.0)
        return {};
    if (truncated >= MillisecondsPerDay)
        return EndOfDay;
    return QTime::fromMSecsSinceStartOfDay(int(truncated));
}

// "H:mm", empty for an invalid time. Written out by hand: QTime::toString
// goes through the calendar's general formatter, which is slow enough to
// show when a schedule of thousands of entries loads.
QString hourMinute(const QTime &time)
{
    if (!time.isValid())
        return QString();
    QString text = QString::number(time.hour()) + QLatin1Char(':');
    if (time.minute() < 10)
        text += QLatin1Char('0');
    return text + QString::number(time.minute());
}

QDate parentModelDate(QObject *parent)
{
    if (const auto *model = qobject_cast<KxTimeModel *>(parent))
        return model->date();
    return {};
}

} // namespace

// ---------------------------------------------------------------------------
// Uuid registry

KxTimeInfo::Uuid *KxTimeInfo::Uuid::instance()
{
    // Never destroyed: entries may still be released while static objects are
    // torn down at exit.
    static Uuid *registry = new Uuid;
    return registry;
}

QString KxTimeInfo::Uuid::create()
{
    // A random (version 4) uuid from the global generator: QUuid::createUuid
    // asks the operating system for every one, a system call per entry,
    // which a large schedule pays several times per entry while it loads.
    QString uuid;
    do {
        quint32 words[4];
        QRandomGenerator::global()->fillRange(words);
        const QUuid value(words[0], quint16(words[1]), quint16((words[1] >> 16 & 0x0fff) | 0x4000),
                          uchar((words[2] & 0x3f) | 0x80), uchar(words[2] >> 8), uchar(words[2] >> 16),
                          uchar(words[2] >> 24), uchar(words[3]), uchar(words[3] >> 8), uchar(words[3] >> 16),
                          uchar(words[3] >> 24));
        uuid = value.toString(QUuid::WithoutBraces);
    } while (m_uuids.contains(uuid));
    m_uuids.insert(uuid, true);
    return uuid;
}

void KxTimeInfo::Uuid::unregister(const QString &uuid)
{
    if (!uuid.isEmpty())
        m_uuids.remove(uuid);
}

QString KxTimeInfo::getNewUuid()
{
    return Uuid::instance()->create();
}

void KxTimeInfo::unregisterUuid(const QString &uuid)
{
    Uuid::instance()->unregister(uuid);
}

// ---------------------------------------------------------------------------
// Construction and copying

KxTimeInfo::KxTimeInfo(QObject *parent)
    : QObject(parent)
    , m_date(parentModelDate(parent))
{
}

KxTimeInfo::KxTimeInfo(const QTime &from, const QTime &to, KxDefs::TimeInfoTypes type, QObject *parent)
    : QObject(parent)
    , m_uuid(getNewUuid())
    , m_date(parentModelDate(parent))
    , m_from(from)
    , m_to(to)
    , m_type(type)
{
}

KxTimeInfo::KxTimeInfo(const QDate &date, const QTime &from, const QTime &to, KxDefs::TimeInfoTypes type,
                       KxDefs::DateInfoTypes dateType, QObject *parent)
    : QObject(parent)
    , m_uuid(getNewUuid())
    , m_date(date)
    , m_dateType(dateType)
    , m_from(from)
    , m_to(to)
    , m_type(type)
{
}

KxTimeInfo::KxTimeInfo(const QDate &date, double fromMinutes, double toMinutes, KxDefs::TimeInfoTypes type,
                       KxDefs::DateInfoTypes dateType, QObject *parent)
    : KxTimeInfo(date, getTimeFromMinutes(fromMinutes), getTimeFromMinutes(toMinutes), type, dateType, parent)
{
}

KxTimeInfo::KxTimeInfo(const KxTimeInfo &other)
    : QObject(nullptr)
    , m_uuid(getNewUuid())
{
    copyFrom(other);
}

KxTimeInfo &KxTimeInfo::operator=(const KxTimeInfo &other)
{
    copyFrom(other);
    return *this;
}

KxTimeInfo::~KxTimeInfo()
{
    unregisterUuid(m_uuid);
    const QPointer<KxTimeModel> boundModel = m_boundModel;
    if (boundModel)
        boundModel->onTimeInfoAboutToDelete(this);
    emit aboutToDelete(this);
    // What the model would hear from QObject::destroyed, which follows.
    if (boundModel)
        boundModel->onTimeInfoDestroyed(this);
}

void KxTimeInfo::copyFrom(const KxTimeInfo &other)
{
    if (this == &other)
        return;
    const QTime oldFrom = m_from;
    const QTime oldTo = m_to;

    // Silent: the copies are private values (undo records, clipboards, the
    // loader's rows) that nothing is bound to yet, and a signal per field
    // would cost every load and every undo step. Only the range text, which
    // is derived, announces itself. Identity (uuid, model, parent) stays.
    m_id = other.m_id;
    m_date = other.m_date;
    m_from = other.m_from;
    m_to = other.m_to;
    m_name = other.m_name;
    m_url = other.m_url;
    m_selected = other.m_selected;
    m_isDefault = other.m_isDefault;
    m_type = other.m_type;
    m_executableInfo = other.programs();
    m_pendingExtra = QByteArray();
    m_dateType = other.m_dateType;
    updateTimeRangeText(oldFrom, oldTo);
}

void KxTimeInfo::init()
{
    setSelected(false);
    updateTimeRangeText(m_from, m_to);
}

// ---------------------------------------------------------------------------
// Conversions

double KxTimeInfo::timeToMinutes(const QTime &time)
{
    if (time == EndOfDay)
        return MinutesPerDay;
    // An invalid time reads with Qt's -1 for hour, minute and second.
    return time.hour() * 60.0 + time.minute() + time.second() / 60.0;
}

double KxTimeInfo::timeToSeconds(const QTime &time)
{
    if (time == EndOfDay)
        return SecondsPerDay;
    return time.hour() * 3600.0 + time.minute() * 60.0 + time.second();
}

QTime KxTimeInfo::getTimeFromMinutes(double minutes)
{
    if (minutes >= MinutesPerDay)
        return EndOfDay;
    return timeFromMilliseconds(minutes * 60.0 * 1000.0);
}

QTime KxTimeInfo::getTimeFromSeconds(double seconds)
{
    if (seconds >= SecondsPerDay)
        return EndOfDay;
    return timeFromMilliseconds(seconds * 1000.0);
}

QString KxTimeInfo::timeRangeTextOf(const QTime &from, const QTime &to)
{
    // The end of the day is held as 23:59:59.999 but means 24:00.
    const QString end = (to.isValid() && to >= QTime(23, 59, 59)) ? QStringLiteral("24:00") : hourMinute(to);
    return hourMinute(from) + QLatin1String(" - ") + end;
}

// ---------------------------------------------------------------------------
// Plain setters

void KxTimeInfo::setDate(const QDate &date)
{
    if (m_date == date)
        return;
    m_date = date;
    emit dateChanged(m_date);
}

void KxTimeInfo::setName(const QString &name)
{
    if (m_name == name)
        return;
    m_name = name;
    emit nameChanged(m_name);
}

void KxTimeInfo::setUrl(const QString &url)
{
    const QString converted = QDir::fromNativeSeparators(url);
    if (m_url == converted)
        return;
    m_url = converted;
    emit urlChanged(m_url);
    emit nativePathChanged(nativePath());
}

QString KxTimeInfo::nativePath() const
{
    return QDir::toNativeSeparators(m_url);
}

QString KxTimeInfo::timeRangeText() const
{
    if (m_rangeTextPending) {
        m_timeRangeText = timeRangeTextOf(m_from, m_to);
        m_rangeTextPending = false;
    }
    return m_timeRangeText;
}

void KxTimeInfo::setTimeRangeText(const QString &text)
{
    if (timeRangeText() == text)
        return;
    m_timeRangeText = text;
    emit timeRangeTextChanged(m_timeRangeText);
}

KxTimeModel *KxTimeInfo::getModel() const
{
    return m_model;
}

void KxTimeInfo::setModel(KxTimeModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    emit modelChanged();
}

void KxTimeInfo::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    if (m_boundModel)
        m_boundModel->onTimeInfoSelectedChanged(m_selected);
    emit selectedChanged(m_selected);
}

void KxTimeInfo::setIsDefault(bool isDefault)
{
    if (m_isDefault == isDefault)
        return;
    m_isDefault = isDefault;
    emit isDefaultChanged();
}

void KxTimeInfo::setType(KxDefs::TimeInfoTypes type)
{
    if (m_type == type)
        return;
    m_type = type;
    emit typeChanged();
}

void KxTimeInfo::setDateType(KxDefs::DateInfoTypes dateType)
{
    if (m_dateType == dateType)
        return;
    m_dateType = dateType;
    emit dateTypeChanged();
}

// Called once the times may have changed from oldFrom and oldTo; the text
// becomes that of the current times. Nobody listening means nobody can tell
// when it is made, so it is left to the first read.
void KxTimeInfo::updateTimeRangeText(const QTime &oldFrom, const QTime &oldTo)
{
    if (!isSignalConnected(QMetaMethod::fromSignal(&KxTimeInfo::timeRangeTextChanged))) {
        m_rangeTextPending = true;
        return;
    }
    const QString old = m_rangeTextPending ? timeRangeTextOf(oldFrom, oldTo) : m_timeRangeText;
    m_timeRangeText = timeRangeTextOf(m_from, m_to);
    m_rangeTextPending = false;
    if (m_timeRangeText != old)
        emit timeRangeTextChanged(m_timeRangeText);
}

// ---------------------------------------------------------------------------
// Start and end

void KxTimeInfo::setFrom(const QTime &time)
{
    if (time == m_from)
        return;
    // A data-folder entry keeps at least 60 whole seconds; secsTo gives 0 for
    // an invalid end, so such an entry refuses every start.
    if (m_type == KxDefs::TIT_Url && time.secsTo(m_to) <= 59)
        return;
    const QTime oldFrom = m_from;
    m_from = time;
    emit fromChanged(m_from);
    emit fromTimeMinutesChanged(fromTimeToMinutes());
    updateTimeRangeText(oldFrom, m_to);
}

void KxTimeInfo::setTo(const QTime &time)
{
    if (time == m_to)
        return;
    if (m_type == KxDefs::TIT_Url && m_from.secsTo(time) <= 59)
        return;
    const QTime oldTo = m_to;
    m_to = time;
    emit toChanged(m_to);
    emit toTimeMinutesChanged(toTimeToMinutes());
    updateTimeRangeText(m_from, oldTo);
}

void KxTimeInfo::setRange(const QTime &from, const QTime &to)
{
    if (from.secsTo(to) < 60)
        return;
    const QTime oldFrom = m_from;
    const QTime oldTo = m_to;
    bool changed = false;
    if (from != m_from) {
        m_from = from;
        emit fromChanged(m_from);
        emit fromTimeMinutesChanged(fromTimeToMinutes());
        changed = true;
    }
    if (to != m_to) {
        m_to = to;
        emit toChanged(m_to);
        emit toTimeMinutesChanged(toTimeToMinutes());
        changed = true;
    }
    if (changed)
        updateTimeRangeText(oldFrom, oldTo);
}

void KxTimeInfo::setRange(double from, double to)
{
    setRange(getTimeFromMinutes(from), getTimeFromMinutes(to));
}

qsizetype KxTimeInfo::indexInModel() const
{
    return m_model ? m_model->getIndex(this) : -1;
}

void KxTimeInfo::setFromTimeFromMinutes(double minutes)
{
    const double current = fromTimeToMinutes();
    const qsizetype index = indexInModel();
    const double target = index >= 0 ? m_model->correctFromMinutes(index, minutes) : minutes;
    if (target == current)
        return;
    setFrom(getTimeFromMinutes(target));
    // Told also when setFrom refused, so a view that moved the block ahead of
    // the entry snaps back to the stored value.
    if (m_model)
        m_model->onTimeInfoFromMinutesChanged(this);
}

void KxTimeInfo::setToTimeFromMinutes(double minutes)
{
    const double current = toTimeToMinutes();
    const qsizetype index = indexInModel();
    const double target = index >= 0 ? m_model->correctToMinutes(index, minutes) : minutes;
    if (target == current)
        return;
    setTo(getTimeFromMinutes(target));
    if (m_model)
        m_model->onTimeInfoToMinutesChanged(this);
}

void KxTimeInfo::setFromTimeFromMinutesNotCorrect(double minutes)
{
    setFrom(getTimeFromMinutes(minutes));
}

void KxTimeInfo::setToTimeFromMinutesNotCorrect(double minutes)
{
    setTo(getTimeFromMinutes(minutes));
}

void KxTimeInfo::setFromTimeToSeconds(double seconds)
{
    setFrom(getTimeFromSeconds(seconds));
}

void KxTimeInfo::setToTimeToSeconds(double seconds)
{
    setTo(getTimeFromSeconds(seconds));
}

double KxTimeInfo::correctFromTimeMinutes(double minutes) const
{
    const qsizetype index = indexInModel();
    return index >= 0 ? m_model->correctFromMinutes(index, minutes) : minutes;
}

double KxTimeInfo::correctToTimeMinutes(double minutes) const
{
    const qsizetype index = indexInModel();
    return index >= 0 ? m_model->correctToMinutes(index, minutes) : minutes;
}

QString KxTimeInfo::yearMonthDayWeekShortName() const
{
    // The QObject parent decides, not the model field: an all-day entry is
    // a child of its slot, a timed entry of its slot's model.
    if (const auto *model = qobject_cast<KxTimeModel *>(parent()))
        return model->yearMonthDayWeekShortName();
    if (const auto *slot = qobject_cast<KxDateInfo *>(parent()))
        return slot->yearMonthDayWeekShortName();
    return {};
}

void KxTimeInfo::renameWithUndo(const QString &newName)
{
    if (m_model)
        m_model->renameTimeInfoWithUndo(this, newName);
}

void KxTimeInfo::changeUrlWithUndo(const QString &newUrl)
{
    const QString url = QDir::fromNativeSeparators(newUrl);
    if (m_model) {
        m_model->changeUrlTimeInfoWithUndo(this, url);
        return;
    }
    if (auto *slot = qobject_cast<KxDateInfo *>(parent()))
        slot->changeDefaultTimeInfoUrlWithUndo(url);
}

void KxTimeInfo::changeFromTimeWithUndo(double newTimeMinutes)
{
    if (m_model)
        m_model->changeFromTimeTimeInfoWithUndo(this, newTimeMinutes);
}

void KxTimeInfo::changeToTimeWithUndo(double newTimeMinutes)
{
    if (m_model)
        m_model->changeToTimeTimeInfoWithUndo(this, newTimeMinutes);
}

void KxTimeInfo::changeFromTime(double newTimeMinutes, bool withCorrection)
{
    if (m_model)
        m_model->changeFromTimeTimeInfo(this, newTimeMinutes, withCorrection);
}

void KxTimeInfo::changeToTime(double newTimeMinutes, bool withCorrection)
{
    if (m_model)
        m_model->changeToTimeTimeInfo(this, newTimeMinutes, withCorrection);
}

void KxTimeInfo::changeTriggerTimeWithUndo(double newTimeMinutes)
{
    if (m_model)
        m_model->changeTriggerTimeWithUndo(this, newTimeMinutes);
}

void KxTimeInfo::changeExecutableInfo(const QList<KxExecutableInfo> &infos, bool undoable)
{
    if (m_model)
        m_model->changeExecutableInfoTimeInfo(this, infos, undoable);
    else
        setExecutableInfo(infos);
}

void KxTimeInfo::showTimeItemEditor()
{
    emit requestShowTimeItemEditor();
}

void KxTimeInfo::deleteLatorWithPreSignal()
{
    if (m_boundModel)
        m_boundModel->onTimeInfoAboutToDelete(this);
    emit aboutToDelete(this);
    QTimer::singleShot(1, this, [this] { deleteLater(); });
}

// ---------------------------------------------------------------------------
// Trigger programs

const QList<KxExecutableInfo> &KxTimeInfo::programs() const
{
    if (!m_pendingExtra.isNull()) {
        parsePrograms(m_pendingExtra, &m_executableInfo);
        m_pendingExtra = QByteArray();
    }
    return m_executableInfo;
}

// The programs of an "extra" text; false, leaving `programs` alone, when it
// is no JSON object with an "executableInfo" array.
bool KxTimeInfo::parsePrograms(const QByteArray &bytes, QList<KxExecutableInfo> *programs)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    const QJsonValue value = document.object().value(KxExecutableInfo::Json_ExecutableInfo);
    if (!value.isArray())
        return false;
    QList<KxExecutableInfo> read;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &element : array) {
        if (element.isObject())
            read.append(KxExecutableInfo::fromJsonObject(element.toObject()));
    }
    *programs = read;
    return true;
}

void KxTimeInfo::setExecutableInfo(const QList<KxExecutableInfo> &list)
{
    if (programs() == list)
        return;
    m_executableInfo = list;
    emit executableInfoChanged(m_executableInfo);
}

void KxTimeInfo::setExecutableInfoFromVariant(const QVariantList &list)
{
    QList<KxExecutableInfo> programs;
    for (const QVariant &element : list) {
        const QVariantMap map = element.toMap();
        if (map.isEmpty())
            continue;
        KxExecutableInfo info;
        // The type goes first; the texts given then replace its defaults,
        // empty ones included.
        info.setType(static_cast<KxDefs::TriggerTypes>(map.value(KxExecutableInfo::Json_Type, 0).toInt()));
        info.setInnerFunction(map.value(KxExecutableInfo::Json_InnerFunction, false).toBool());
        info.setMultiple(map.value(KxExecutableInfo::Json_Multiple, false).toBool());
        info.setName(map.value(KxExecutableInfo::Json_Name).toString());
        info.setPath(map.value(KxExecutableInfo::Json_Path).toString());
        info.setArguments(map.value(KxExecutableInfo::Json_Arguments).toString());
        info.setWorkingDirectory(map.value(KxExecutableInfo::Json_WorkingDirectory).toString());
        info.setDescription(map.value(KxExecutableInfo::Json_Description).toString());
        programs.append(info);
    }
    setExecutableInfo(programs);
}

QString KxTimeInfo::execNamesString() const
{
    QStringList names;
    for (const KxExecutableInfo &info : programs()) {
        if (!info.name().isEmpty())
            names.append(QStringLiteral("[%1]").arg(info.name()));
        else
            names.append(QStringLiteral("<%1>").arg(KxExecutableInfo::getTirggerDefaultName(info.type())));
    }
    return names.join(QStringLiteral(" ,"));
}

QByteArray KxTimeInfo::extraData() const
{
    // No programs are stored as NULL.
    if (programs().isEmpty())
        return {};
    QJsonArray array;
    for (const KxExecutableInfo &info : m_executableInfo)
        array.append(info.toJsonObject());
    QJsonObject top;
    top.insert(KxExecutableInfo::Json_ExecutableInfo, array);
    return QJsonDocument(top).toJson(QJsonDocument::Compact);
}

void KxTimeInfo::setExtra(const QByteArray &bytes)
{
    QList<KxExecutableInfo> read;
    if (parsePrograms(bytes, &read))
        setExecutableInfo(read);
}

void KxTimeInfo::setExtra(const QString &text)
{
    // The stored form is UTF-8 JSON; Latin-1 would mangle every program name
    // or path outside that range.
    setExtra(text.toUtf8());
}

// ---------------------------------------------------------------------------
// Reading a stored row

KxTimeInfo::StoredColumns KxTimeInfo::StoredColumns::of(const QSqlRecord &record)
{
    using namespace KxDataInfoColumns;
    StoredColumns columns;
    columns.date = record.indexOf(Col_Date);
    columns.dateType = record.indexOf(Col_DateType);
    columns.startTime = record.indexOf(Col_StartTime);
    columns.endTime = record.indexOf(Col_EndTime);
    columns.extra = record.indexOf(Col_Extra);
    columns.name = record.indexOf(Col_Name);
    columns.url = record.indexOf(Col_Url);
    columns.type = record.indexOf(Col_Type);
    columns.id = record.indexOf(Col_Id);
    return columns;
}

KxTimeInfo KxTimeInfo::createTimeInfoByQuery(QSqlQuery &query)
{
    KxTimeInfo result;
    result.readStoredRow(query, StoredColumns::of(query.record()));
    return result;
}

bool KxTimeInfo::readStoredRow(const QSqlQuery &query, const StoredColumns &columns)
{
    // A missing column reads as an invalid value, as reading it by name does.
    const auto value = [&query](int column) { return column < 0 ? QVariant() : query.value(column); };

    const QVariant dateValue = value(columns.date);
    QDate date;
    if (dateValue.typeId() != QMetaType::QString || !KxDataInfoColumns::readStoredDate(dateValue.toString(), &date))
        date = dateValue.toDate();
    if (!date.isValid())
        return false;

    bool ok = false;
    int dateType = value(columns.dateType).toInt(&ok);
    if (!ok)
        dateType = KxDefs::DIT_Date;

    bool startOk = false;
    bool endOk = false;
    const double start = value(columns.startTime).toDouble(&startOk);
    const double end = value(columns.endTime).toDouble(&endOk);
    if (!startOk || !endOk)
        return false;

    const QVariant extra = value(columns.extra);
    const int type = value(columns.type).toInt();

    // Minutes as the minutes constructor takes them: the -1 of an all-day
    // row becomes an invalid time.
    m_date = date;
    m_from = getTimeFromMinutes(start);
    m_to = getTimeFromMinutes(end);
    m_type = static_cast<KxDefs::TimeInfoTypes>(type);
    m_dateType = static_cast<KxDefs::DateInfoTypes>(dateType);
    m_rangeTextPending = true;
    m_name = value(columns.name).toString();
    m_url = QDir::fromNativeSeparators(value(columns.url).toString());
    if (start < 0.0)
        m_isDefault = true;
    // Most rows carry no programs; parsing their empty text would only fail.
    // The entry is fresh, with no programs and no listener: what setExtra
    // would read is read when first asked for.
    if (!extra.isNull())
        m_pendingExtra = extra.toByteArray();

    const qint64 id = value(columns.id).toLongLong(&ok);
    if (ok)
        m_id = id;
    return true;
}

// ---------------------------------------------------------------------------
// Ordering and matching

int KxTimeInfo::compare(const KxTimeInfo &other) const
{
    // QTime orders by its millisecond value, an invalid time (-1) first.
    if (m_from < other.m_from)
        return -1;
    if (m_from > other.m_from)
        return 1;
    return 0;
}

bool KxTimeInfo::isMatch(const KxTimeInfo &other) const
{
    return m_from == other.m_from && m_to == other.m_to && m_name == other.m_name && m_url == other.m_url
        && m_type == other.m_type && m_dateType == other.m_dateType
        && programs() == other.programs();
}
