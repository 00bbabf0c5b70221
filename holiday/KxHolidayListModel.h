#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QLocale>
#include <QSharedPointer>

#include <set>

namespace KxHoliday {

class Database;

// The holidays of one territory in one language, in date order, read from
// the holiday file whenever a view asks (nothing is cached), with a selection
// of row numbers and an anchor for range selection.
class HolidayListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(qsizetype selectionCount READ selectionCount NOTIFY selectionCountChanged FINAL)
    Q_PROPERTY(qlonglong length READ length NOTIFY lengthChanged FINAL)

public:
    enum Roles {
        DateRole = Qt::UserRole + 1,
        TitleRole,
        SubTitleRole,
        UpdateTimeRole,
        SelectedRole,
    };

    explicit HolidayListModel(QObject *parent = nullptr);
    ~HolidayListModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using QObject::parent;

    Q_INVOKABLE QString localDateString(const QString &dateStr) const;
    Q_INVOKABLE void setSelected(qlonglong index, bool selected);
    Q_INVOKABLE void setSelectedAll(bool selected);
    Q_INVOKABLE void toggleSelected(qsizetype index, Qt::KeyboardModifier modKey);
    Q_INVOKABLE void updateTitle(qsizetype index, const QString &title);
    // Writes the title of the holiday on a date ("yyyy-MM-dd"). Unlike
    // updateTitle it names the holiday by its date, which stays put while
    // rows move, and reports a failure, a holiday gone meanwhile included.
    bool updateTitleByDate(const QString &dateStr, const QString &title, QString *errorMessage = nullptr);
    Q_INVOKABLE bool dateExists(const QString &dateStr) const;
    Q_INVOKABLE bool addHoliday(const QDate &date, const QString &title, QString *errorMessage = nullptr);
    Q_INVOKABLE qlonglong getDateIndex(const QString &dateStr) const;
    Q_INVOKABLE void selectNearToday();
    Q_INVOKABLE void deleteHolidays();
    Q_INVOKABLE void clearSelections();
    Q_INVOKABLE void reload();

    // Switches to another file and table; resets the model.
    void setLocale(const QLocale::Language &language, const QLocale::Country &territory);
    bool matchesLocale(QLocale::Language language, QLocale::Country territory) const;
    qsizetype selectionCount() const { return qsizetype(m_selection.size()); }
    qlonglong length() const;

signals:
    void holidayAdded(const QString &date, qlonglong index);
    void holidaySelected(const QString &date, qlonglong index);
    void selectionCountChanged(qsizetype count);
    void deletionFailed(const QString &msg);
    void lengthChanged();

private:
    struct Holiday
    {
        qlonglong id = 0;
        QString date;
        QString title;
        QString subTitle;
        QString updated;
    };

    Holiday readRow(qlonglong row) const;
    QString tableName() const;
    bool open() const;
    void resetClearingSelection();
    // Reports the `selected` role of rows first..last, limited to the rows
    // that exist.
    void reportSelection(qlonglong first, qlonglong last);

    QLocale::Country m_territory = QLocale::AnyTerritory;
    QLocale::Language m_language = QLocale::AnyLanguage;
    QSharedPointer<Database> m_database;
    std::set<qint64> m_selection;
    qint64 m_anchor = 0;
};

} // namespace KxHoliday
