#pragma once

#include <QList>
#include <QString>

// The program's command line: "--locale" or "-lc" (any case) followed by a
// locale name, and schedule-file paths.
namespace KxCommandLine {

struct Arguments
{
    // The value of the last locale switch; empty when there was none.
    QString localeName;
    // Every other argument with its quotes stripped, in command-line order.
    QList<QString> paths;
};

// The record of the process, filled once by parseCommandLine.
extern Arguments _cmdArgs;

// Fills _cmdArgs from the application's argument list; the first element
// (the program) is skipped.
void parseCommandLine(const QList<QString> &arguments);
// The same rules, into a record of the caller's.
Arguments parse(const QList<QString> &arguments);

} // namespace KxCommandLine
