#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class QThread;

// The licence texts the licence-text window lists: one row per file of the
// licence folder, the program's own licence first. A text is read the first
// time it is asked for, on a thread of its own, and kept once it arrives.
class KxLicenseTextModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Roles { TitleRole = Qt::UserRole + 1, TextRole };

    explicit KxLicenseTextModel(QObject *parent = nullptr);
    // Waits for the reads still under way and frees their threads: a file
    // read is short, and no thread may outlive the model's window.
    ~KxLicenseTextModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The file names of the rows, fixed for the process at their first use.
    QStringList licenseNames() const;
    // The row's text once it has arrived; else a null string, and the read
    // starts unless it is under way already.
    QString licenseText(int row) const;
    void readLicense(int row);

    // Reads started and not yet over, their threads included.
    int readsUnderWay() const { return int(m_threads.size()); }

    // The rows for a default locale of this name: the program's own
    // licence in Japanese for a name beginning with "ja_" (any case), else
    // in English, then the libraries' licences.
    static QStringList licenseNamesFor(const QString &localeName);
    // The libraries besides Qt whose licences the rows hold, as the about
    // window names them.
    static QStringList furtherLibraryNames();

signals:
    void licenseReadingErrorOccurred(QString name, QString msg);

private:
    void onLicenseRead(const QString &name, const QString &text);
    void onLicenseError(const QString &name, const QString &errorText);
    void onThreadFinished(QThread *thread);

    QMap<int, QString> m_texts;
    // Rows whose text is on its way: asking again starts no second read.
    QSet<int> m_reading;
    QList<QThread *> m_threads;
};
