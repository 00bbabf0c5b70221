#pragma once

// QuilvaneControl::KxUtils. The header carries another name than the class
// because the schedule library has a KxUtils.h of its own, and a library that
// sees both include folders must get the one it asks for.

#include <QDate>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include "KxNameWithValue.h"
#include "KxWindowManipulator.h"

namespace QuilvaneControl {

// Small services for QML (singleton KxUtils, one instance per engine): path
// separators and checks with a readable reason, window and desktop geometry,
// the mouse position, a registry that follows the window of chosen items,
// localized date names for the date selector, and a time stamp.
class KxUtils : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(KxUtils)
    QML_SINGLETON
    // Read right after a failed isDirectory() or isFile(); never bound to.
    Q_PROPERTY(QString lastError READ lastError CONSTANT)

public:
    explicit KxUtils(QObject *parent = nullptr);
    ~KxUtils() override;

    QString lastError() const { return m_lastError; }
    void clearLastError();
    void setLastError(const QString &error);

    Q_INVOKABLE QString toNativeSepalators(const QString &path) const;
    Q_INVOKABLE QString fromNativeSepalators(const QString &path) const;
    Q_INVOKABLE bool isDirectory(const QString &path);
    Q_INVOKABLE bool isFile(const QString &path);
    Q_INVOKABLE QRect windowGeometry(QQuickItem *item) const;
    Q_INVOKABLE QRect desktopGeometry() const;
    // A new manipulator without parent: a QML caller's engine owns it.
    Q_INVOKABLE QuilvaneControl::KxWindowManipulator *createWindowManipulator() const;
    // A local-file URL gives its local path; any other text comes back as it is.
    Q_INVOKABLE QString urlToLocalPath(const QString &url) const;
    Q_INVOKABLE bool registerItemForWindow(QQuickItem *item);
    Q_INVOKABLE void unregisterItermForWindow(QQuickItem *item);
    // Scene position of the top-left corner of the active focus item in the
    // window of a registered item; (0, 0) without one.
    Q_INVOKABLE QPointF focusedItemPosition(QQuickItem *item) const;
    Q_INVOKABLE QPointF mousePos() const;
    Q_INVOKABLE QStringList monthFullNames(const QLocale &locale) const;
    Q_INVOKABLE QStringList monthFullNames() const;
    Q_INVOKABLE QStringList monthShortNames(const QLocale &locale) const;
    Q_INVOKABLE QStringList monthShortNames() const;
    // New parentless objects, one per year of the range; free them with removeAll().
    Q_INVOKABLE QList<QuilvaneControl::KxNameWithValue *> yearFullNames(
        const QDate &fromDate, const QDate &toDate, const QLocale &locale) const;
    Q_INVOKABLE QList<QuilvaneControl::KxNameWithValue *> yearFullNames(
        const QDate &fromDate, const QDate &toDate) const;
    // New parentless objects, one per day of the month of `date`.
    Q_INVOKABLE QList<QuilvaneControl::KxNameWithValue *> dayOfMonthFullNames(
        const QDate &date, const QLocale &locale) const;
    Q_INVOKABLE QList<QuilvaneControl::KxNameWithValue *> dayOfMonthFullNames(const QDate &date) const;
    Q_INVOKABLE void removeAll(const QList<QuilvaneControl::KxNameWithValue *> &list) const;
    // "Y", "M" and "D" in the order of the "/"-separated parts of the
    // locale's short date format.
    Q_INVOKABLE QStringList datePartsOrder(const QLocale &locale) const;
    Q_INVOKABLE QStringList datePartsOrder() const;
    // The same for a short date format given as text; empty parts are skipped.
    static QStringList datePartsOrderOf(const QString &shortDateFormat);
    Q_INVOKABLE qlonglong timeStamp() const;

signals:
    void itemWindowGeometryChanged(QQuickItem *item, QRect geometry);

private:
    bool checkPath(const QString &path, bool wantDirectory);

    QString m_lastError;
    // Every registered item with the window it was last seen in (none while
    // it is in no window); owns neither.
    QMap<QQuickItem *, QPointer<QQuickWindow>> m_itemWindows;
};

} // namespace QuilvaneControl
