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

} // namespace KxTest
