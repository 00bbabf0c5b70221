#pragma once

// Small helpers shared by the test programs: real files, the sqlite3 tool,
// and data folders that never touch the user's own.

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

#include <csignal>

#include <sys/resource.h>

namespace KxTest {

// While it lives, every write of this process that would make a file longer
// than `bytes` fails (EFBIG), as writes fail on a full disk; the limit holds
// for root too, which no file mode or read-only folder stops.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Past the limit the kernel sends SIGXFSZ, which would end the test.
        m_formerHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_former);
        rlimit limit = m_former;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_former);
        std::signal(SIGXFSZ, m_formerHandler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;
    bool isSet() const { return m_set; }

private:
    rlimit m_former = {};
    void (*m_formerHandler)(int) = SIG_DFL;
    bool m_set = false;
};

// Redirects every standard location into a throw-away folder (~/.qttest).
inline void useTestDataFolders()
{
    QStandardPaths::setTestModeEnabled(true);
}

inline QByteArray fileChecksum(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result().toHex();
}

// Runs the sqlite3 command-line tool on `path` and returns its output with
// one line per row ("|" between columns). Fails the test when it cannot run.
inline QString sqlite3(const QString &path, const QString &sql)
{
    QProcess process;
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), path, sql});
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning("sqlite3 failed: %s", process.readAllStandardError().constData());
        return QStringLiteral("<sqlite3 failed>");
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

inline QStringList sqlite3Lines(const QString &path, const QString &sql)
{
    return sqlite3(path, sql).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline QString fixturePath(const QString &relative)
{
    return QStringLiteral(KX_FIXTURES_DIR "/") + relative;
}

} // namespace KxTest
