#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUrl>

#include <sys/resource.h>

// What every benchmark program reports the same way.
namespace KxBench {

// The largest resident set the process has had so far.
inline long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The largest resident set another process has had so far (0 when it has
// gone).
inline long peakResidentKiBOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// The bare baselines' document, one white rectangle, written into `dir`;
// an empty address when it cannot be written.
inline QUrl minimalDocument(const QTemporaryDir &dir)
{
    QFile file(dir.filePath(QStringLiteral("Minimal.qml")));
    if (!file.open(QIODevice::WriteOnly) || file.write("import QtQuick\nRectangle { color: \"white\" }\n") < 0)
        return {};
    return QUrl::fromLocalFile(file.fileName());
}

// Reports a step that could not run; the program's exit code.
inline int fail(QTextStream &out, const QString &what, const QString &why)
{
    out << "FAILED: " << what << ": " << why << Qt::endl;
    return 1;
}

} // namespace KxBench
