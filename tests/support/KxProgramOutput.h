#pragma once

// The error channel of the real program under test: passed on to the test's
// own line by line, with the warnings of the QML engine and of Qt Quick kept
// aside, so that a test of the real program fails on them as the Quick Tests
// do (kx_add_quick_test).

#include <QByteArray>
#include <QByteArrayList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <cstdio>
#include <functional>

namespace KxTest {

// Qt 6.4's warning that its list view cancelled the column it was making in
// the background only after a reset of its model to no rows (the main
// view's switch of slot kinds resets it to no rows, then to the new kind's;
// so does another file opened). The view's reset asks the delegate model to
// cancel the pending column once the model has already reported no rows;
// the delegate model refuses the row as out of range and lets the column be
// made to its end, then drops it, as the view never asked for it again. The
// main view's Quick Test "slot switch while a column is being made" shows
// that the view then shows the right columns. Only that form of the line,
// with no rows left, is this case.
inline bool isCancelAfterReset(const QString &line)
{
    static const QRegularExpression cancelAfterReset(
        QStringLiteral("^DelegateModel::cancel: index out range \\d+ 0\\s*$"));
    return cancelAfterReset.match(line).hasMatch();
}

// Whether a line the program wrote to its error channel comes from the QML
// engine or Qt Quick: a binding loop, a script error (TypeError,
// ReferenceError, "Cannot read property"), an assignment of the wrong type,
// a document that did not load, a delegate model out of step with its
// view, or the output of console.log/warn. Qt prints such lines with the
// document and line ("qrc:/.../X.qml:12:5: ..."), with the document alone
// (an object lost while it was made in the background: "qrc:/.../X.qml:
// Object or context destroyed during incubation") or with "QML <type>:" in
// front. The one warning of Qt's own above is left out.
inline bool isQmlWarning(const QByteArray &line)
{
    if (isCancelAfterReset(QString::fromUtf8(line)))
        return false;
    static const QRegularExpression pattern(QStringLiteral(
        "\\.qml:(\\d+|\\s)|\\bQML [A-Za-z]|^(qml|js|qt\\.qml[.a-z]*|qt\\.quick[.a-z]*): |Binding loop detected|"
        "\\b(Type|Reference|Syntax|Range)Error\\b|Cannot read property|Cannot assign|Unable to assign|"
        "DelegateModel|\\bQQml[A-Za-z]*|\\bQQuick[A-Za-z]*"));
    return pattern.match(QString::fromUtf8(line)).hasMatch();
}

class ProgramOutput
{
public:
    ProgramOutput() = default;
    ~ProgramOutput()
    {
        QObject::disconnect(m_readConnection);
        QObject::disconnect(m_endConnection);
    }
    ProgramOutput(const ProgramOutput &) = delete;
    ProgramOutput &operator=(const ProgramOutput &) = delete;

    // Reads the error channel of `program`, which is about to start, up to
    // its end (KxTest::endProgram() included). `take` sees each whole line
    // first and keeps the lines it answers true for to itself (neither
    // passed on nor checked).
    void watch(QProcess *program, std::function<bool(const QByteArray &)> take = {})
    {
        QObject::disconnect(m_readConnection);
        QObject::disconnect(m_endConnection);
        m_program = program;
        m_take = std::move(take);
        m_pending.clear();
        program->setProcessChannelMode(QProcess::SeparateChannels);
        m_readConnection =
            QObject::connect(program, &QProcess::readyReadStandardError, program, [this] { read(); });
        m_endConnection = QObject::connect(program, &QProcess::finished, program, [this] { read(); });
    }

    // Reads what the program has written so far (and, once it has ended,
    // its last line without an end).
    void read()
    {
        if (!m_program)
            return;
        m_pending += m_program->readAllStandardError();
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            handle(m_pending.left(end + 1));
            m_pending.remove(0, end + 1);
        }
        if (m_program->state() == QProcess::NotRunning && !m_pending.isEmpty()) {
            handle(m_pending + '\n');
            m_pending.clear();
        }
    }

    // The QML warnings among the lines read since the last call, of every
    // program watched meanwhile, one a line; empty when there were none.
    QByteArray takeQmlWarnings()
    {
        const QByteArray warnings = m_qmlWarnings.join();
        m_qmlWarnings.clear();
        return warnings;
    }

private:
    void handle(const QByteArray &line)
    {
        if (m_take && m_take(line))
            return;
        fputs(line.constData(), stderr);
        if (isQmlWarning(line))
            m_qmlWarnings.append(line);
    }

    QPointer<QProcess> m_program;
    std::function<bool(const QByteArray &)> m_take;
    QMetaObject::Connection m_readConnection;
    QMetaObject::Connection m_endConnection;
    QByteArray m_pending;
    QByteArrayList m_qmlWarnings;
};

} // namespace KxTest
