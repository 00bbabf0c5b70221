#pragma once

// The real program under test, started beside the test: its error channel
// read through a ProgramOutput, so that its QML warnings fail the test, and
// what became of it told for the test's messages.
//
//     std::unique_ptr<QProcess> program;
//     KxTest::ProgramOutput output;
//     KX_STEP(KxTest::startProgram(program, output, QStringLiteral(KX_PROGRAM), arguments,
//                                  KxTest::programEnvironment(dir, zone), dir.path()));
//     ...
//     QVERIFY2(KxTest::isRunning(program), qPrintable(KxTest::programEnd(program)));
//     ...
//     KxTest::endProgram(program);   // KxProgramDisplay.h
//     QVERIFY(output.takeQmlWarnings().isEmpty());

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

#include "KxProgramOutput.h"

namespace KxTest {

// Starts `executable` with `arguments` in `environment` and the working
// folder `folder` as a new `program`. Each line of its error channel goes
// through `output` (and first to `take`, as ProgramOutput::watch says); its
// standard output is dropped. Fails the test when the program does not
// start.
inline void startProgram(std::unique_ptr<QProcess> &program, ProgramOutput &output, const QString &executable,
                         const QStringList &arguments, const QProcessEnvironment &environment, const QString &folder,
                         std::function<bool(const QByteArray &)> take = {})
{
    program = std::make_unique<QProcess>();
    program->setProcessEnvironment(environment);
    program->setWorkingDirectory(folder);
    output.watch(program.get(), std::move(take));
    program->setStandardOutputFile(QProcess::nullDevice());
    program->start(executable, arguments);
    QVERIFY2(program->waitForStarted(10000), qPrintable(QStringLiteral("%1 does not start: %2")
                                                            .arg(executable, program->errorString())));
}

inline bool isRunning(const std::unique_ptr<QProcess> &program)
{
    return program && program->state() == QProcess::Running;
}

// What became of the program, for a failure message: "the program runs" or
// how it ended.
inline QString programEnd(const std::unique_ptr<QProcess> &program)
{
    if (isRunning(program))
        return QStringLiteral("the program runs");
    if (!program)
        return QStringLiteral("the program was not started");
    return QStringLiteral("the program ended (%1, code %2)")
        .arg(program->exitStatus() == QProcess::CrashExit ? QStringLiteral("crashed") : QStringLiteral("exited"))
        .arg(program->exitCode());
}

// What the program says of its state on chosen logging categories (turned
// on with QT_LOGGING_RULES), a line each as "kx.app.editor: entry editor opened", so that
// a test acts once the program is in the state where the action must work
// and waits for the state it leads to, never acting again.
//
//     KxTest::ProgramLog log({"kx.app.editor"});
//     KxTest::startProgram(..., [&](const QByteArray &line) { return log.take(line); });
class ProgramLog
{
public:
    explicit ProgramLog(QByteArrayList categories)
        : m_categories(std::move(categories))
    {
    }

    // Keeps `line` when it is one of the categories'.
    bool take(const QByteArray &line)
    {
        for (const QByteArray &category : std::as_const(m_categories)) {
            const qsizetype at = line.indexOf(category + ": ");
            if (at >= 0) {
                m_lines.append(QString::fromUtf8(line.mid(at)).trimmed());
                return true;
            }
        }
        return false;
    }

    qsizetype size() const { return m_lines.size(); }
    void clear() { m_lines.clear(); }

    // Whether the program has said `line` since its `from`th line.
    bool said(const QString &line, qsizetype from = 0) const { return m_lines.indexOf(line, from) >= 0; }

    // The first line since the program's `from`th that starts with
    // `start`; empty when there is none.
    QString lineStartingWith(const QString &start, qsizetype from = 0) const
    {
        for (qsizetype i = from; i < m_lines.size(); ++i) {
            if (m_lines.at(i).startsWith(start))
                return m_lines.at(i);
        }
        return {};
    }

    bool saidStartingWith(const QString &start, qsizetype from = 0) const
    {
        return !lineStartingWith(start, from).isEmpty();
    }

    // Waits up to `timeout` ms for a line since the `from`th that starts
    // with `start` (the program's output is read as the event loop runs),
    // and returns it; empty when none came.
    QString waitForLineStartingWith(const QString &start, qsizetype from, int timeout) const
    {
        QString found;
        static_cast<void>(QTest::qWaitFor([&] { return !(found = lineStartingWith(start, from)).isEmpty(); }, timeout));
        return found;
    }

    const QStringList &lines() const { return m_lines; }

    // Which of `lines` the program has said last; empty when none.
    QString lastOf(const QStringList &lines) const
    {
        for (qsizetype i = m_lines.size() - 1; i >= 0; --i) {
            if (lines.contains(m_lines.at(i)))
                return m_lines.at(i);
        }
        return {};
    }

    // What the program has said since its `from`th line, for a failure
    // message.
    QString since(qsizetype from) const { return m_lines.mid(from).join(QStringLiteral("; ")); }

private:
    QByteArrayList m_categories;
    QStringList m_lines;
};

// The logging rules under which the program says what windowTakesKeys()
// and the editors' lines ("kx.app.editor: entry editor opened", "... closed",
// the same of the "trigger property editor") read.
inline QString windowStateRules()
{
    return QStringLiteral("kx.app.window.debug=true;kx.app.editor.debug=true");
}

// Whether the main window of the schedule file named `name` is the active
// window, as the program says: keys go to it (and to its editors).
inline bool windowActive(const ProgramLog &log, const QString &name)
{
    const QString window = QStringLiteral("kx.app.window: ") + name;
    return log.lastOf({window + QStringLiteral(" active"), window + QStringLiteral(" inactive")})
           == window + QStringLiteral(" active");
}

// Whether the main window of the schedule file named `name` takes its keys,
// as the program says: its file loaded, the window active, its commands
// enabled. A key sent before is lost, as it would be for a user.
inline bool windowTakesKeys(const ProgramLog &log, const QString &name)
{
    const QString window = QStringLiteral("kx.app.window: ") + name;
    return log.said(window + QStringLiteral(" ready")) && windowActive(log, name)
           && log.lastOf({window + QStringLiteral(" commands disabled"), window + QStringLiteral(" commands enabled")})
                  != window + QStringLiteral(" commands disabled");
}

} // namespace KxTest
