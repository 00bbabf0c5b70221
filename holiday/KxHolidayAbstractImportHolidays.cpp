#include "KxHolidayAbstractImportHolidays.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkRequest>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include "KxHolidayDatabase.h"

namespace KxHoliday {

Q_LOGGING_CATEGORY(lcHolidayImport, "kx.holiday.import", QtInfoMsg)

namespace {

const QByteArray UserAgent = QByteArrayLiteral("LvScheduler 1.0");
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

} // namespace

AbstractImportHolidays::AbstractImportHolidays(QObject *parent)
    : QObject(parent)
{
    connect(&m_networkAccessManager, &QNetworkAccessManager::finished, this,
            &AbstractImportHolidays::networkFinished);
    connect(&m_networkAccessManager, &QNetworkAccessManager::sslErrors, this,
            &AbstractImportHolidays::sslErrorOccurred);
}

AbstractImportHolidays::~AbstractImportHolidays()
{
    // A reply still running would report into a half-destroyed object while
    // the network access manager tears it down.
    m_networkAccessManager.disconnect(this);
    cancelDownload();
    m_downloadFile.reset(); // removes the temporary file
    qCDebug(lcHolidayImport) << "Destroyed: " << this;
}

void AbstractImportHolidays::moveToThread(QThread *thread)
{
    QObject::moveToThread(thread);
    m_networkAccessManager.moveToThread(thread);
}

QString AbstractImportHolidays::destinationProblem() const
{
    // Without a code the file would be "holidays_.db" and the table
    // "holidays__tbl": files and tables that no list shows and no one can
    // delete.
    if (QLocale::territoryToCode(m_territory).isEmpty())
        return tr("No country/region to import the holidays into is chosen, or it is not supported.");
    if (m_language == QLocale::C || QLocale::languageToCode(m_language, QLocale::AnyLanguageCode).isEmpty())
        return tr("No language to import the holidays into is chosen, or it is not supported.");
    return {};
}

void AbstractImportHolidays::start()
{
    if (m_finished)
        return;
    if (const QString problem = destinationProblem(); !problem.isEmpty()) {
        reportError(problem);
        return;
    }
    m_downloadFile.reset();
    m_temporaryFilePath.clear();
    if (m_enableFileDataImport) {
        QTimer::singleShot(1, this, [this] {
            if (!m_finished)
                storeDataFromFile();
        });
        emit started();
        return;
    }
    startDownload();
}

void AbstractImportHolidays::startDownload()
{
    // A private file with an unpredictable name: the shared temporary folder
    // must not let anyone plant or read the data under a guessable name.
    m_downloadFile = std::make_unique<QTemporaryFile>(QDir::tempPath()
                                                      + QStringLiteral("/kxholiday_tmp_XXXXXX"));
    if (!m_downloadFile->open()) {
        m_downloadFile.reset();
        reportError(tr("Unable to open the temporary file."));
        return;
    }
    m_temporaryFilePath = m_downloadFile->fileName();
    qCDebug(lcHolidayImport) << "Temporary file:" << m_temporaryFilePath;

    QNetworkRequest request(QUrl(m_url, QUrl::TolerantMode));
    request.setRawHeader(QByteArrayLiteral("User-Agent"), UserAgent);
    // Without it a server that accepts the connection and never answers
    // keeps the job, its thread and the window that waits for it forever.
    request.setTransferTimeout(m_transferTimeout);
    QNetworkReply *reply = m_networkAccessManager.get(request);
    m_reply = reply;

    connect(reply, &QNetworkReply::errorOccurred, this, [this, reply](QNetworkReply::NetworkError code) {
        if (m_finished || reply != m_reply)
            return;
        m_networkErrorDetail = reply->errorString();
        if (m_downloadFile)
            m_downloadFile->close();
        networkErrorOccurred(code);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (!m_finished && reply == m_reply)
            appendReceivedData();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (m_finished || reply != m_reply)
            return;
        if (m_downloadFile)
            m_downloadFile->close();
        storeDataFromFile();
    });
    emit started();
}

void AbstractImportHolidays::appendReceivedData()
{
    if (!m_downloadFile || !m_reply)
        return;
    const QByteArray data = m_reply->readAll();
    if (m_downloadFile->size() + data.size() > MAX_DATA_FILE_SIZE) {
        cancelDownload();
        reportError(tr("The downloaded file is too large."));
        return;
    }
    if (m_downloadFile->write(data) != data.size()) {
        cancelDownload();
        reportError(tr("Unable to write the downloaded file."));
    }
}

void AbstractImportHolidays::cancelDownload()
{
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    if (!reply)
        return;
    // Its own error and end, which abort() emits at once, are not ours to
    // report any more.
    reply->disconnect(this);
    // A reply that has failed is ending by itself: Qt delivers its error and
    // its end as two events, and aborting it between them would fail it a
    // second time (Qt only warns, but a cancellation would then be its
    // error). Whatever is left of it goes with the network access manager.
    if (reply->isFinished() || reply->error() != QNetworkReply::NoError)
        return;
    reply->abort();
}

QString AbstractImportHolidays::networkErrorText(QNetworkReply::NetworkError code) const
{
    QString text = tr("Network error occurred. (code: %1)").arg(static_cast<int>(code));
    // Only the transfer time-out cancels a reply that we did not abort.
    const QString detail = code == QNetworkReply::OperationCanceledError
                               ? tr("The server did not respond in time.")
                               : m_networkErrorDetail;
    if (!detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    return text;
}

void AbstractImportHolidays::networkErrorOccurred(QNetworkReply::NetworkError code)
{
    reportError(networkErrorText(code));
}

void AbstractImportHolidays::sslErrorOccurred(QNetworkReply *reply, const QList<QSslError> &errors)
{
    if (m_finished || reply != m_reply)
        return;
    // The errors are not ignored: the reply fails after this, unreported.
    QString message = tr("SSL error occurred.");
    for (const QSslError &error : errors)
        message += QLatin1Char('\n') + error.errorString();
    if (m_downloadFile)
        m_downloadFile->close();
    reportError(message);
}

void AbstractImportHolidays::networkFinished(QNetworkReply *reply)
{
    // The manager may report the end before the reply itself does, so the
    // reply stays ours until it is gone.
    reply->deleteLater();
}

void AbstractImportHolidays::abort()
{
    if (m_finished)
        return;
    cancelDownload();
    emit aborted();
    reportFinished();
}

void AbstractImportHolidays::reportError(const QString &message)
{
    if (m_finished)
        return;
    qCDebug(lcHolidayImport) << "Import failed:" << message;
    emit errorOccurred(message);
    reportFinished();
}

void AbstractImportHolidays::reportFinished()
{
    if (m_finished)
        return;
    m_finished = true;
    emit finished();
}

void AbstractImportHolidays::storeDataFromFile()
{
    m_processedDataCount = 0;
    m_holidays.clear();
    if (m_finished)
        return;

    // The data is read whole before the holiday file is touched, so that a
    // download or file that is no holiday list leaves no trace in it.
    const bool fromFile = m_enableFileDataImport;
    QFile importFile;
    QFile *dataFile = &importFile;
    if (fromFile) {
        importFile.setFileName(m_importFilePath);
    } else if (m_downloadFile) {
        m_downloadFile->close();
        dataFile = m_downloadFile.get();
    }
    if (!fromFile && !m_downloadFile) {
        reportError(tr("Unable to open the downloaded file."));
        return;
    }
    if (fromFile && !importFile.exists()) {
        reportError(tr("Unable to open the specified data file."));
        return;
    }
    const qint64 size = dataFile->size();
    if (size < 1) {
        reportError(fromFile ? tr("The specified data file is empty.") : tr("The downloaded file is empty."));
        return;
    }
    if (size > MAX_DATA_FILE_SIZE) {
        reportError(fromFile ? tr("The specified data file is too large.")
                             : tr("The downloaded file is too large."));
        return;
    }
    if (!dataFile->open(QIODevice::ReadOnly)) {
        reportError(fromFile ? tr("Unable to open the specified data file.")
                             : tr("Unable to open the downloaded file."));
        return;
    }
    m_holidays = readHolidays(*dataFile);
    dataFile->close();
    if (m_holidays.isEmpty()) {
        // Success with nothing stored would hide an error page or a moved
        // file behind "imported 0 records".
        reportError(fromFile ? tr("The specified data file contains no holidays.")
                             : tr("The downloaded file contains no holidays."));
        return;
    }

    // Checked again where the holiday file is first touched.
    if (const QString problem = destinationProblem(); !problem.isEmpty()) {
        reportError(problem);
        return;
    }

    Database database;
    // Under a locale without a language ("C") the file would otherwise get a
    // table for the pseudo-language "C".
    const QLocale::Language defaultLanguage = QLocale().language();
    if (defaultLanguage == QLocale::C || defaultLanguage == QLocale::AnyLanguage)
        database.setLanguage(m_language);
    database.setTerritory(m_territory);

    // A file that does not exist yet is created, given its tables and filled
    // in one transaction: one commit instead of one per table, index and
    // row of its set-up, and a failure leaves no half-made file behind. An
    // existing file is checked first, outside it, because bringing an old
    // schema up to date runs a transaction of its own.
    const bool newFile = !QFileInfo::exists(database.db().databaseName());
    QSqlDatabase db = database.db();
    if (newFile && (!database.openDatabase() || !db.transaction())) {
        reportError(database.lastError().isEmpty()
                        ? tr("Unable to store the holidays. %1").arg(db.lastError().text())
                        : database.lastError());
        return;
    }
    const auto failSetUp = [&] {
        if (newFile)
            db.rollback();
        reportError(database.lastError());
    };
    if (!database.verifyDatabase() || !database.openDatabase()) {
        failSetUp();
        return;
    }
    if (!database.hasHolidayTable(m_language) && !database.createHolidayTable(m_language, true)) {
        failSetUp();
        return;
    }

    const QString table = db.driver()->escapeIdentifier(Database::getHolidaysTableName(m_language),
                                                        QSqlDriver::TableName);
    const QString statement =
        m_overwrite ? QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:%2, :%3) ON CONFLICT(%2) DO UPDATE "
                                     "SET %3 = :%3, %4 = datetime('now', 'localtime')")
                          .arg(table, Database::Column::Date, Database::Column::Title,
                               Database::Column::Updated)
                    : QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) VALUES (:%2, :%3)")
                          .arg(table, Database::Column::Date, Database::Column::Title);

    // One transaction: the store lands whole or leaves the file as it was,
    // and a thousand rows do not cost a thousand commits.
    QString failure;
    if (!newFile && !db.transaction()) {
        reportError(tr("Unable to store the holidays. %1").arg(db.lastError().text()));
        return;
    }
    {
        QSqlQuery query(db);
        if (!query.prepare(statement)) {
            failure = query.lastError().text();
        } else {
            writeToTable(query);
            if (m_successfulRuns == 0)
                failure = query.lastError().text();
        }
    }
    if (failure.isEmpty() && !db.commit())
        failure = db.lastError().text();
    if (!failure.isEmpty()) {
        db.rollback();
        m_processedDataCount = 0;
        reportError(tr("Unable to store the holidays. %1").arg(failure));
        return;
    }
    emit completed(m_processedDataCount);
    reportFinished();
}

void AbstractImportHolidays::writeToTable(QSqlQuery &query)
{
    // The count the user reads is of the holidays the table now holds from
    // this file: a date the table keeps (delta) or that the file names twice
    // is one holiday, not two.
    QSet<QDate> stored;
    m_successfulRuns = 0;
    for (const Holiday &holiday : std::as_const(m_holidays)) {
        const QString date = holiday.date.toString(DateFormat);
        qCDebug(lcHolidayImport).noquote() << date << ":" << holiday.title;
        query.bindValue(QStringLiteral(":date"), date);
        query.bindValue(QStringLiteral(":title"), holiday.title);
        if (!query.exec())
            continue;
        ++m_successfulRuns;
        if (query.numRowsAffected() > 0)
            stored.insert(holiday.date);
    }
    m_processedDataCount = stored.size();
}

} // namespace KxHoliday
