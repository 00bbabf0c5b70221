#pragma once

#include <QDate>
#include <QFile>
#include <QList>
#include <QLocale>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslError>
#include <QString>

#include <memory>

class QSqlQuery;
class QTemporaryFile;
class QThread;

namespace KxHoliday {

// Debug output of the importers ("kx.holiday.import"); off unless enabled
// through QT_LOGGING_RULES, as a full import writes one line per holiday.
Q_DECLARE_LOGGING_CATEGORY(lcHolidayImport)

// Base of every holiday importer. One object runs one job: it brings a batch
// of holidays (a date and a name each) into the holiday table of one
// territory and language, from a web source downloaded to a temporary file or
// from a file the user chose. Subclasses read one file format
// (`readHolidays`); the base downloads, opens the holiday file and stores.
//
// A job reports `started`, then `completed(count)` or `errorOccurred(text)`,
// then exactly one `finished` (`abort` ends it with `aborted`, `finished`).
// Nothing is reported after the first `finished`. Importers run on a worker
// thread of their own and are deleted after `finished`.
class AbstractImportHolidays : public QObject
{
    Q_OBJECT

public:
    // One holiday as a reader found it.
    struct Holiday
    {
        QDate date;
        QString title;
    };
    using Holidays = QList<Holiday>;

    // A download that stays silent this long is given up.
    static constexpr int DEFAULT_TRANSFER_TIMEOUT_MS = 30000;
    // Upper bound of a downloaded or imported data file: the published lists
    // are a few hundred kilobytes; anything far bigger is not a holiday list
    // and would only be read into memory.
    static constexpr qint64 MAX_DATA_FILE_SIZE = 16 * 1024 * 1024;

    explicit AbstractImportHolidays(QObject *parent = nullptr);
    ~AbstractImportHolidays() override;

    QLocale::Country territory() const { return m_territory; }
    void setTerritory(const QLocale::Country &territory) { m_territory = territory; }
    QLocale::Language language() const { return m_language; }
    void setLanguage(const QLocale::Language &language) { m_language = language; }
    QString url() const { return m_url; }
    void setUrl(const QString &url) { m_url = url; }
    QString importFilePath() const { return m_importFilePath; }
    void setImportFilePath(const QString &path) { m_importFilePath = path; }
    bool overwrite() const { return m_overwrite; }
    void setOverwrite(bool overwrite) { m_overwrite = overwrite; }
    bool enableFileDataImport() const { return m_enableFileDataImport; }
    void setEnableFileDataImport(bool enable) { m_enableFileDataImport = enable; }
    qsizetype processedDataCount() const { return m_processedDataCount; }
    int transferTimeout() const { return m_transferTimeout; }
    void setTransferTimeout(int msecs) { m_transferTimeout = msecs; }

    // The file a download is written to; empty before the download starts.
    // Removed when the importer is destroyed.
    QString temporaryFilePath() const { return m_temporaryFilePath; }

    // True once the job has emitted `finished`.
    bool hasFinished() const { return m_finished; }

    // Why the job has nowhere to store: a territory or a language that is
    // missing or unknown (an empty or unknown code chosen by the user). Empty
    // when both name a holiday file and a table.
    QString destinationProblem() const;

    // Moves the importer together with its network access manager, which has
    // no parent and so would not follow by itself.
    void moveToThread(QThread *thread);

public slots:
    virtual void start() = 0;
    // Ends the job at once: a download in progress is cancelled and whatever
    // it reports afterwards is ignored. Does nothing after `finished`.
    virtual void abort() = 0;

signals:
    void started();
    void aborted();
    void errorOccurred(const QString &message);
    void completed(qsizetype processedDataCount);
    void finished();

protected slots:
    virtual void networkErrorOccurred(QNetworkReply::NetworkError code);
    virtual void sslErrorOccurred(QNetworkReply *reply, const QList<QSslError> &errors);
    virtual void networkFinished(QNetworkReply *reply);

protected:
    virtual void storeDataFromFile();
    // Reads every holiday of the open data file. Lines or events that are
    // not usable are skipped; the order is the file's.
    virtual Holidays readHolidays(QFile &file) = 0;
    // Runs the prepared insert statement once per holiday read, counting the
    // dates it stored.
    virtual void writeToTable(QSqlQuery &query);
    virtual bool checkDbFile() { return false; }
    virtual bool createDbFile() { return false; }

    // Report helpers that keep the one-`finished` rule: after the first
    // `finished` they do nothing.
    void reportError(const QString &message);
    void reportFinished();

    QNetworkAccessManager m_networkAccessManager;

private:
    void startDownload();
    void appendReceivedData();
    void cancelDownload();
    QString networkErrorText(QNetworkReply::NetworkError code) const;

    bool m_overwrite = false;
    QLocale::Country m_territory = QLocale::AnyTerritory;
    QLocale::Language m_language = QLocale::AnyLanguage;
    QString m_url;
    QString m_importFilePath;
    bool m_enableFileDataImport = false;
    // Holidays stored by the last store, each date once.
    qsizetype m_processedDataCount = 0;
    // Runs of the insert statement that did not fail, stored or ignored.
    qsizetype m_successfulRuns = 0;
    int m_transferTimeout = DEFAULT_TRANSFER_TIMEOUT_MS;

    std::unique_ptr<QTemporaryFile> m_downloadFile;
    QString m_temporaryFilePath;
    QPointer<QNetworkReply> m_reply;
    QString m_networkErrorDetail;
    Holidays m_holidays;
    bool m_finished = false;
};

} // namespace KxHoliday
