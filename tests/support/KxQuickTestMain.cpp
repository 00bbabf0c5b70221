// Entry point of every Qt Quick Test program made with kx_add_quick_test().
// Each engine imports the project's QML modules from the compiled-in
// resources, as the program's engines do, and runs the hooks the test's own
// sources registered (KxQuickTest.h).

#include <QQmlEngine>
#include <QtQuickTest/quicktest.h>

#include "KxQuickTest.h"

namespace {

class Setup : public QObject
{
    Q_OBJECT

public slots:
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        for (KxQuickTest::EngineHook hook : KxQuickTest::engineHooks())
            hook(engine);
    }
};

} // namespace

int main(int argc, char **argv)
{
    Setup setup;
    return quick_test_main_with_setup(argc, argv, KX_QUICK_TEST_NAME, KX_QUICK_TEST_DIR, &setup);
}

#include "KxQuickTestMain.moc"
