#pragma once

#include <QAction>
#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QQuickWidget>
#include <QRect>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>

#include "KxCalendarHost.h"
#include "KxDefs.h"

class KxCalendarManager;
class KxMenuHandler;
class KxWindowConfig;
class QActionGroup;
class QMenu;
class QMenuBar;
class QQmlApplicationEngine;

// The window of one schedule file: its own QML engine with the calendar
// controller of the file, the menu bar with the map of its actions, the
// QML view that shows the root document, and the window's stored layout.
// Created hidden by KxWindowManager; deleted once it has closed.
class KxMainWindow : public QMainWindow, public KxCalendarHost
{
    Q_OBJECT
    Q_PROPERTY(QObject *mainQmlItem READ mainQmlItem WRITE setMainQmlItem NOTIFY mainQmlItemChanged)

public:
    // An empty path stands for the default schedule file.
    explicit KxMainWindow(const QString &path, QWidget *parent = nullptr);
    ~KxMainWindow() override;

    // The file the window was created for; its settings are that file's.
    QString scheduleUrl() const { return m_schedulePath; }
    // The file the controller shows now ("Open..." and "Save As..." switch it).
    QString currentSchedulePath() const;

    KxCalendarManager *controller() const { return m_controller; }
    QQmlApplicationEngine *engine() const { return m_engine; }
    QQuickWidget *view() const { return m_view; }
    KxMenuHandler *menuHandler() const { return m_menuHandler; }
    QMenuBar *widgetMenuBar() const { return m_menuBar; }
    QMap<KxDefs::Actions, QAction *> *menuActions() { return &m_actions; }
    // The action of `id`; null for an id without one.
    QAction *menuAction(KxDefs::Actions id) const { return m_actions.value(id); }
    QSharedPointer<KxWindowConfig> windowConfig() const { return m_windowConfig; }
    // Whether the settings of the window's file existed before the window.
    bool hasStoredSettings() const { return m_settingsStored; }

    // The root item of the root document, written by the document itself.
    QObject *mainQmlItem() const { return m_mainQmlItem; }
    void setMainQmlItem(QObject *item);

    // The Window menu's entries, for the QML main menu.
    Q_INVOKABLE QList<QAction *> getWindowMenuActions();
    // The window's name in Window menus: the file name (the full path after
    // "Save As...") with the unsaved-changes marker, never cut at a " - "
    // inside the name.
    QString windowMenuName() const;
    // Whether the window's title shows the unsaved-changes marker.
    bool hasUnsavedChanges() const { return m_titleMarked; }

    // While a question of the window or of its controller waits for its
    // answer, or the controller is busy (a schedule loading), no command of
    // the window runs: every action is disabled (shortcuts, the widget menus
    // and every QML menu that mirrors them), the Delete key does nothing,
    // and a command already on its way when the block began is dropped.
    bool commandsBlocked() const;

    // A hidden, frameless, translucent widget centred on the window, to
    // parent a native file dialog; the caller shows it and deletes it later.
    QWidget *createDummyWidgetForFileDialog();
    // The folder where file dialogs start at first: Lumivarta/schedule in
    // the user's documents folder, made when missing (as far as it can be).
    QString getDefaultScheduleDirPath() const;
    // Runs the save dialog, proposing the first free name "schedule.lvkep",
    // "schedule1.lvkep"... ("schedule_new..." with `newSuffix`) in the last
    // folder. False, with `path` emptied, when the user cancels.
    bool getNewScheduleFilePath(QString *path, bool newSuffix);
    // The folder the next file dialog starts in; empty until one needs it.
    QString lastFolder() const { return m_lastFolder; }
    // The address "Read Manual..." opens for the default locale.
    static QUrl manualUrl();

    // KxCalendarHost
    int mainWindowCount() const override;
    QWidget *createDialogParent() override { return createDummyWidgetForFileDialog(); }
    bool saveScheduleAs() override { return runSaveAs(); }

    // Where a window stored with the frame geometry `stored` opens: on the
    // available area that holds the largest part of it (the first area, the
    // primary screen's, when none holds any), no larger than that area and
    // moved inside it. A size that is not valid becomes the area's size.
    static QRect placeOnScreens(const QRect &stored, const QList<QRect> &availableAreas);

signals:
    void windowCreated();
    void initialized();
    void windowShown();
    void windowStateChanged(Qt::WindowStates newState, Qt::WindowStates oldState);
    void windowMoved(QPoint newPos, QPoint oldPos);
    void windowResized(QSize newSize, QSize oldSize);
    void windowActivationChanged(bool activation);
    void schedulePathChanged(QString path);
    void closed();
    void deleteKeyPressed();
    void altKeyPressed();
    void altKeyReleased();
    void shiftKeyPressed();
    void shiftKeyReleased();
    void mainQmlItemChanged();

public slots:
    void setMenuBarEnabled(bool enabled);
    void onCanMainUndoChanged(bool enabled);
    void onRemoveAllProceededChanged(bool proceeded);
    void showNormalMessage(QString text, QString informativeText = QString());
    void onSchedulePathChanged(QString path);
    void onQuickWidgetStatusChanged(QQuickWidget::Status status);
    // Deletes the root document and lets the scene graph free what it drew.
    void releaseDocument();
    void onShowContextMenu(QPoint pos);
    void onWindowShown();
    void onWindowMoved(QPoint newPos, QPoint oldPos);
    void onWindowResized(QSize newSize, QSize oldSize);
    void onWindowStateChanged(Qt::WindowStates newState, Qt::WindowStates oldState);
    void onWindowClosed();
    void onWindowListAppended(const KxMainWindow *window);
    void onWindowListRemoved(const KxMainWindow *window);
    void onWindowListTitleChanged(const KxMainWindow *window);
    void onWindowListActivationChanged(const KxMainWindow *window);

    // Menu commands.
    void createNewScheduleFile();
    void openFile(bool newWindow = false);
    void openFileWithNewWindow() { openFile(true); }
    void openDefaultSchedule();
    void saveAs();
    // "Save As..." itself: the name asked for, the schedule saved under it;
    // true once it is.
    bool runSaveAs();
    // An ordinary close request, which the window may refuse.
    void closeWindow() { close(); }
    // The close request of "Quit": a question about unsaved changes names
    // the file, since several windows may ask one after another.
    void closeForQuit();
    void showManual();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The menu bar, its menus and the action map; the Window menu lists
    // the windows already open (KxMainWindowMenus.cpp).
    void createMenuBar();
    void createFileMenu();
    void createEditMenu();
    void createViewMenu();
    void createWindowMenu();
    void createHelpMenu();
    QAction *addMenuAction(QMenu *menu, KxDefs::Actions id, const QString &text,
                           const QList<QKeySequence> &shortcuts = {}, bool enabled = true);
    // Runs `command` 200 ms later, once the menu that triggered it has
    // closed, unless a question has opened meanwhile.
    void runAfterMenu(std::function<void()> command);
    void updateCommandsEnabled();
    void setControllerAsking(bool asking);
    // The window's own questions and error boxes. A question while another
    // is open is refused: it answers as if cancelled. `title`, when given,
    // is the box's window title.
    QMessageBox::StandardButton ask(const QString &text, const QString &informativeText,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton,
                                    const QString &title = QString());
    // A warning with an OK button.
    void showWarning(const QString &text, const QString &informativeText);
    void showError(const QString &title, const QString &text, const QString &informativeText = QString());
    // "Confirm Save" before this window switches to another file. `then`
    // runs at once when nothing is unsaved, 200 ms after a discard or a
    // successful save, and not at all after Cancel or a failed save.
    void confirmSaveBeforeSwitch(std::function<void()> then);
    void runOpenDialog(bool newWindow);
    void switchToDefaultSchedule();
    // The about window opens here.
    void openAboutWindow();
    // The title from its name, the marker and what follows " - ".
    void updateTitle();
    // Ties the docking and horizontal-flick actions to the window settings.
    void bindMenuActionAndWindowConfig();
    void setUpWindowSettings();
    void startDeferred();
    // Whether the window may close now, after asking about unsaved changes.
    bool confirmClose();

    KxCalendarManager *m_controller = nullptr;
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWidget *m_view = nullptr;
    QMenuBar *m_menuBar = nullptr;
    QMap<KxDefs::Actions, QAction *> m_actions;
    QMenu *m_windowMenu = nullptr;
    QMap<const KxMainWindow *, QAction *> m_windowActions;
    QString m_schedulePath;
    QSharedPointer<KxWindowConfig> m_windowConfig;
    bool m_settingsStored = false;
    bool m_firstShow = true;
    QString m_lastFolder;
    KxMenuHandler *m_menuHandler = nullptr;
    QPointer<QObject> m_mainQmlItem;
    bool m_closed = false;
    bool m_closingForQuit = false;
    // Every command of the window, disabled as one while commands are blocked.
    QActionGroup *m_commandGroup = nullptr;
    int m_questionsOpen = 0;
    bool m_controllerAsking = false;
    // The title: its name (a file name or a whole path), the marker while
    // the window has unsaved changes, and " - " with the product name.
    QString m_titleName;
    QString m_titleSuffix;
    bool m_titleMarked = false;
};
