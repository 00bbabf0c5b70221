#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QLocale>
#include <QMap>

namespace KxHoliday {

// Every territory, or every language, of Qt's locale data, in the order of
// Qt's enumeration values, with English and translated names and codes; the
// choosers of the holiday editor offer them. Also the home of the
// translatable territory and language name tables.
class LocaleListModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Types { Countries = 0, Languages = 1 };

    enum Roles {
        DataRole = Qt::UserRole + 1,
        NameRole,
        DisplayNameRole,
        CodeRole,
    };

    explicit LocaleListModel(QObject *parent = nullptr);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    using QObject::parent;

    int count() const;

    // Type-ahead: the next row after `currentIndex` whose English name starts
    // with `str` (ignoring case), wrapping to the first; -1 when none does.
    Q_INVOKABLE int getIndexStartsWith(const QString &str, int currentIndex = 0) const;

    QList<QLocale::Territory> countries() const { return m_countries; }
    QList<QLocale::Language> languages() const { return m_languages; }
    Types type() const { return m_type; }
    // Chosen once before a view reads the model; announces nothing.
    void setType(Types type) { m_type = type; }

    // Built and translated anew on every call, so that a change of the
    // installed catalogues shows at once.
    static QMap<QLocale::Territory, QString> countryNames();
    static QMap<QLocale::Language, QString> languageNames();

private:
    QString englishName(int row) const;

    QList<QLocale::Territory> m_countries;
    QList<QLocale::Language> m_languages;
    Types m_type = Countries;
};

} // namespace KxHoliday
