#pragma once

#include <QString>
#include <QTextStream>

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

// Reports a step that could not run; the program's exit code.
inline int fail(QTextStream &out, const QString &what, const QString &why)
{
    out << "FAILED: " << what << ": " << why << Qt::endl;
    return 1;
}

} // namespace KxBench
