// A window's controller over a temporary schedule file for the Quick Tests
// of the entry editor and the side panel's list: `kxcmgr`, `kxcmodel`,
// `trgManager`, `urlHistoryModel` and `kxcblanktimeinfo` published as a main
// window publishes them, "today" pinned to Wednesday 2024-05-15 at 12:00,
// and `fixture` for what the tests do in the window's place and check
// behind the documents' backs.
//
// The schedule (each start() makes it anew):
//   2024-05-15: all-day entry "<folders>/allday"; rows in start order
//     0 "early" 8:00-9:30 "<folders>/early", 1 "late" 10:00-11:00 (no folder),
//     2 trigger "noon" 12:00 (programs A, B), 3 trigger at 13:05 without a
//     name or programs;
//   2024-05-16: "whole" 8:00-24:00;
//   the Tuesday slot: "tuesday" 9:00-10:00.
// "<folders>" is a folder of the test holding the folders early, other and
// allday and the file "file.txt".
//
// The folder chooser is answered by the test (`folderAnswer`), and file
// addresses handed to the desktop are recorded instead of opened.

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QQmlEngine>
#include <QUrl>

#include "KxCalendarManager.h"
#include "KxCalendarModel.h"
#include "KxDateInfo.h"
#include "KxDateInfoContainer.h"
#include "KxDialogProvider.h"
#include "KxEditorFixture.h"
#include "KxExecutableInfo.h"
#include "KxQuickTest.h"
#include "KxTimeInfo.h"
#include "KxTimeModel.h"

namespace {

const QDate Today(2024, 5, 15);

// Answers the folder chooser with what the test set, and keeps every
// request.
class ScriptedFolders : public KxDialogProvider
{
public:
    QString getExistingDirectory(QWidget *, const QString &title, const QString &startFolder) override
    {
        titles.append(title);
        starts.append(startFolder);
        return answer;
    }
    void showWarning(QWidget *, const QString &text, const QString &informativeText) override
    {
        warnings.append(text + QLatin1Char('|') + informativeText);
    }

    QString answer;
    QStringList titles;
    QStringList starts;
    // Each warning as "text|informative text".
    QStringList warnings;
};

class Fixture : public KxTest::EditorFixture
{
    Q_OBJECT
    Q_PROPERTY(QString folders READ folders CONSTANT)
    Q_PROPERTY(QString folderAnswer READ folderAnswer WRITE setFolderAnswer)
    Q_PROPERTY(QStringList chooserStarts READ chooserStarts)
    Q_PROPERTY(QStringList chooserTitles READ chooserTitles)
    Q_PROPERTY(QStringList openedUrls READ openedUrls)
    Q_PROPERTY(QStringList warnings READ warnings)

public:
    explicit Fixture(QQmlEngine *engine)
        : EditorFixture(engine, Today)
    {
        KxDialogProvider::setInstance(&m_folders);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openFileUrl");
        start();
    }

    ~Fixture() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        KxDialogProvider::setInstance(nullptr);
    }

    QString folders() const { return m_dir.filePath(QStringLiteral("folders")); }
    QString folderAnswer() const { return m_folders.answer; }
    void setFolderAnswer(const QString &answer) { m_folders.answer = answer; }
    QStringList chooserStarts() const { return m_folders.starts; }
    QStringList chooserTitles() const { return m_folders.titles; }
    QStringList openedUrls() const { return m_openedUrls; }
    QStringList warnings() const { return m_folders.warnings; }
    // Takes the desktop's file browser away (the test platform has none)
    // or brings it back.
    Q_INVOKABLE void setFileBrowser(bool present)
    {
        if (present)
            QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openFileUrl");
        else
            QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }

    // A fresh schedule file and a fresh controller over it, published anew.
    Q_INVOKABLE bool start()
    {
        m_folders.answer.clear();
        m_folders.titles.clear();
        m_folders.starts.clear();
        m_folders.warnings.clear();
        m_openedUrls.clear();
        setFileBrowser(true);
        const QDir dir(folders());
        for (const QString &name : {QStringLiteral("early"), QStringLiteral("other"), QStringLiteral("allday")})
            dir.mkpath(name);
        QFile file(dir.filePath(QStringLiteral("file.txt")));
        if (file.open(QIODevice::WriteOnly))
            file.write("not a folder\n");
        file.close();

        const QString day = QStringLiteral("2024-05-15");
        const bool opened = rewrite(
            {{1, day, 1, QStringLiteral("early"), 480, 570, 1, dir.filePath(QStringLiteral("early"))},
             {2, day, 1, QStringLiteral("late"), 600, 660, 1, QString()},
             {3, day, 1, QStringLiteral("noon"), 720, 720, 2, QString(),
              KxTest::programsJson({QStringLiteral("A"), QStringLiteral("B")})},
             {4, day, 1, QString(), 785, 785, 2, QString(), QStringLiteral("{\"executableInfo\":[]}")},
             {5, day, 1, QString(), -1, -1, 1, dir.filePath(QStringLiteral("allday"))},
             {6, QStringLiteral("2024-05-16"), 1, QStringLiteral("whole"), 480, 1440, 1, QStringLiteral("/data/whole")},
             {7, QStringLiteral("2006-07-11"), 8, QStringLiteral("tuesday"), 540, 600, 1,
              QStringLiteral("/data/tuesday")}});
        KxTest::publishEditorWindow(m_engine->rootContext(), m_manager.get());
        KxTest::publish(m_engine->rootContext(), QStringLiteral("fixture"), this);
        const KxTimeModel *today = m_manager->getTimeModel(Today, KxDefs::DIT_Date);
        return opened && today && today->rowCount() == 4;
    }

    Q_INVOKABLE KxDateInfo *slot(const QDate &date, int kind = KxDefs::DIT_Date) const
    {
        return m_manager->getDateInfo(date, KxDefs::DateInfoTypes(kind));
    }

    // The entry at `row` of the slot of `date` (a date slot unless `kind`
    // says otherwise), in start order.
    Q_INVOKABLE KxTimeInfo *entry(const QDate &date, int row, int kind = KxDefs::DIT_Date) const
    {
        const KxTimeModel *model = m_manager->getTimeModel(date, KxDefs::DateInfoTypes(kind));
        return model ? model->getTimeInfo(qsizetype(row)) : nullptr;
    }

    // A timed entry made at `minutes` of `date` as the window's "new entry"
    // makes it (one undo step): an hour long, or up to the next entry when
    // that comes sooner; null where the time is not free.
    Q_INVOKABLE KxTimeInfo *newEntry(const QDate &date, int minutes, const QString &name) const
    {
        return m_manager->getCalendarModel()->createNewTimeInfo(QDateTime(date, QTime(0, 0).addSecs(minutes * 60)),
                                                                KxDefs::TIT_Url, name);
    }

    // The names of today's entries in list order ("-" for none).
    Q_INVOKABLE QStringList names(const QDate &date) const
    {
        QStringList list;
        if (const KxTimeModel *model = m_manager->getTimeModel(date, KxDefs::DIT_Date)) {
            for (const KxTimeInfo *each : model->timeList())
                list.append(each->name().isEmpty() ? QStringLiteral("-") : each->name());
        }
        return list;
    }

    // The selection as the main view reads it: the `selected` role of each
    // row of the slot's entry model, and the main-view model's all-day
    // selection role of the slot's row.
    Q_INVOKABLE QVariantList selectedRoles(const QDate &date) const
    {
        QVariantList roles;
        if (const KxTimeModel *model = m_manager->getTimeModel(date, KxDefs::DIT_Date)) {
            for (int row = 0; row < model->rowCount(); ++row)
                roles.append(model->data(model->index(row), KxTimeModel::SelectedRole));
        }
        return roles;
    }
    Q_INVOKABLE bool allDaySelectedRole(const QDate &date) const
    {
        KxCalendarModel *model = m_manager->getCalendarModel();
        const QModelIndex index = model->index(int(model->indexOf(date)));
        return model->data(index, KxCalendarModel::DefaultTimeInfoSelectedRole).toBool();
    }

    Q_INVOKABLE void setPrograms(KxTimeInfo *entry, const QStringList &names) const
    {
        QList<KxExecutableInfo> list;
        for (const QString &name : names) {
            if (name.startsWith(QLatin1Char('<'))) {
                list.append(KxExecutableInfo::getRestartInfo());
                list.last().setName(QString());
                continue;
            }
            KxExecutableInfo info = KxExecutableInfo::getUserDefinedInfo();
            info.setName(name);
            list.append(info);
        }
        // As an edit of the trigger list does it: the entry's row reports it.
        if (entry)
            entry->changeExecutableInfo(list, false);
    }

    // Row `name` of the schedule file as "start|end|url", read with sqlite3;
    // an all-day row by "" and its date.
    Q_INVOKABLE QString storedRow(const QString &name, const QString &date = QString()) const
    {
        const QString where = date.isEmpty() ? QStringLiteral("name = '%1'").arg(name)
                                             : QStringLiteral("start_time = -1 AND date = '%1'").arg(date);
        return KxTest::sqlite3(m_path, QStringLiteral("SELECT start_time, end_time, url FROM schedule_tbl WHERE ")
                                           + where)
            .trimmed();
    }
    Q_INVOKABLE QStringList storedProgramNames(const QString &name) const
    {
        return KxTest::storedProgramNames(m_path, QStringLiteral("name = '%1'").arg(name));
    }
    Q_INVOKABLE int storedRowCount(const QString &date) const
    {
        return KxTest::sqlite3(m_path, QStringLiteral("SELECT count(*) FROM schedule_tbl WHERE date = '%1'").arg(date))
            .trimmed()
            .toInt();
    }

    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    Q_INVOKABLE bool removeFolder(const QString &path) const { return QDir(path).removeRecursively(); }
    Q_INVOKABLE bool isModified() const { return m_manager->isModified(); }
    Q_INVOKABLE QVariantMap lastActivated() const { return m_manager->lastActivatedItemRecord(); }
    Q_INVOKABLE bool contextMenuRequesting() const { return m_manager->contextMenuRequesting(); }
    Q_INVOKABLE void setContextMenuRequesting(bool requesting) { m_manager->setContextMenuRequesting(requesting); }
    Q_INVOKABLE QDate focusedDate() const { return m_manager->getFocusedDate(); }
    Q_INVOKABLE QDate dateContainerFocusedDate() const
    {
        return m_manager->getDateInfoContainer(KxDefs::DIT_Date)->focusedDate();
    }
    Q_INVOKABLE int selectedDateCount() const
    {
        return int(m_manager->getDateInfoContainer(KxDefs::DIT_Date)->selectedDateInfoObjects().size());
    }

public slots:
    void openFileUrl(const QUrl &url) { m_openedUrls.append(url.toString()); }

private:
    ScriptedFolders m_folders;
    QStringList m_openedUrls;
};

const bool registered = KxQuickTest::addEngineHook([](QQmlEngine *engine) { new Fixture(engine); });

} // namespace

#include "EditorWindowHook.moc"
