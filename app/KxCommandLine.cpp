#include "KxCommandLine.h"

using namespace Qt::StringLiterals;

namespace KxCommandLine {

Arguments _cmdArgs;

namespace {

bool isLocaleSwitch(const QString &argument)
{
    return argument.compare("--locale"_L1, Qt::CaseInsensitive) == 0
        || argument.compare("-lc"_L1, Qt::CaseInsensitive) == 0;
}

// Shells and launchers leave quotes around paths with spaces; one pair (or
// a mismatched pair) is taken off, nothing else.
QString stripQuotes(QString argument)
{
    if (argument.startsWith(u'"') || argument.startsWith(u'\''))
        argument.remove(0, 1);
    if (argument.endsWith(u'"') || argument.endsWith(u'\''))
        argument.chop(1);
    return argument;
}

} // namespace

Arguments parse(const QList<QString> &arguments)
{
    Arguments result;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (isLocaleSwitch(argument)) {
            // The value is consumed whatever it is; one that looks like an
            // option is no locale name.
            if (++i < arguments.size() && !arguments.at(i).startsWith(u'-'))
                result.localeName = arguments.at(i);
            continue;
        }
        result.paths.append(stripQuotes(argument));
    }
    return result;
}

void parseCommandLine(const QList<QString> &arguments)
{
    _cmdArgs = parse(arguments);
}

} // namespace KxCommandLine
