#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include "KxMenuManager.h"

using QuilvaneControl::KxMenuManager;

namespace {

// Stands in for a menu: what the manager asks of one is its first item.
class FakeMenu : public QObject
{
    Q_OBJECT

public:
    QQuickItem *first = nullptr;
    Q_INVOKABLE QQuickItem *itemAt(int index) const { return index == 0 ? first : nullptr; }
};

} // namespace

// Window corrections for menus: which window belongs to a menu, enlarging
// only, rounding, and never touching a host window.
class TestKxMenuManager : public QObject
{
    Q_OBJECT

private slots:
    void adjustMenuSize_data();
    void adjustMenuSize();
    void hostWindowsAreLeftAlone();
    void menusWithoutWindow();
};

void TestKxMenuManager::adjustMenuSize_data()
{
    QTest::addColumn<QSize>("before");
    QTest::addColumn<QSizeF>("wanted");
    QTest::addColumn<QSize>("after");
    QTest::newRow("halves round away from zero") << QSize(100, 60) << QSizeF(120.5, 80.5) << QSize(121, 81);
    QTest::newRow("one dimension short sets both") << QSize(200, 50) << QSizeF(150, 80) << QSize(150, 80);
    QTest::newRow("both fit") << QSize(200, 90) << QSizeF(150, 80) << QSize(200, 90);
    QTest::newRow("equal") << QSize(150, 80) << QSizeF(149.6, 80.4) << QSize(150, 80);
}

void TestKxMenuManager::adjustMenuSize()
{
    QFETCH(QSize, before);
    QFETCH(QSizeF, wanted);
    QFETCH(QSize, after);
    QQuickWindow popup;
    popup.setFlags(Qt::Popup);
    popup.resize(before);
    QQuickItem item(popup.contentItem());
    FakeMenu menu;
    menu.first = &item;

    KxMenuManager manager;
    QCOMPARE(manager.getMenuWindow(&menu), &popup);
    manager.adjustMenuSize(&menu, wanted);
    QCOMPARE(popup.size(), after);
}

void TestKxMenuManager::hostWindowsAreLeftAlone()
{
    // A menu drawn inside its host window's scene finds the host window.
    QQuickWindow host;
    host.resize(300, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QQuickWindow other;
    other.resize(100, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QQuickItem item(host.contentItem());
    FakeMenu menu;
    menu.first = &item;

    KxMenuManager manager;
    QCOMPARE(manager.getMenuWindow(&menu), &host);
    manager.adjustMenuSize(&menu, QSizeF(800, 600));
    QCOMPARE(host.size(), QSize(300, 200));
    QVERIFY(!KxMenuManager::isOwnMenuWindow(&host));
    manager.raiseWindow(&menu);
    QCOMPARE(host.size(), QSize(300, 200));
}

void TestKxMenuManager::menusWithoutWindow()
{
    // Nothing is ever reported, also for objects that are no menu.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    KxMenuManager manager;
    FakeMenu empty;
    QObject notAMenu;
    QQuickItem loose;
    FakeMenu windowless;
    windowless.first = &loose;
    for (QObject *menu : {static_cast<QObject *>(nullptr), static_cast<QObject *>(&empty), &notAMenu,
                          static_cast<QObject *>(&windowless)}) {
        QCOMPARE(manager.getMenuWindow(menu), nullptr);
        manager.adjustMenuSize(menu, QSizeF(10, 10));
        manager.raiseWindow(menu);
    }
}

QTEST_MAIN(TestKxMenuManager)
#include "tst_kxmenumanager.moc"
