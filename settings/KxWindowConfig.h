/*
 * Keeps one window's layout as observable properties that QML and C++ can read, bind to and
 * change. Every property pairs a plain getter with a setter that announces a changed value through
 * the property's own signal. The pane fields can also travel together: extra() packs them into a
 * text and setExtra() unpacks it through the same setters, so a restore raises the same signals as
 * single edits. A new object starts with usable defaults, and a restore replaces only the fields
 * it can read.
 */
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include "KxDefs.h"

// The menu signals pass only pointers to it, so a declaration is enough and users of this header
// are spared the include.
class QAction;

// The stored layout of the main window of one schedule file: geometry and
// window state (columns of their own in the settings file) and the pane
// layout, which travels as one compact JSON text (extra()).
class KxWindowConfig : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qsizetype internalId READ internalId WRITE setInternalId NOTIFY internalIdChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
    Q_PROPERTY(QDateTime updateTime READ updateTime WRITE setUpdateTime NOTIFY updateTimeChanged)
    Q_PROPERTY(double left READ left WRITE setLeft NOTIFY leftChanged)
    Q_PROPERTY(double top READ top WRITE setTop NOTIFY topChanged)
    Q_PROPERTY(double width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(double height READ height WRITE setHeight NOTIFY heightChanged)
    Q_PROPERTY(int state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(KxDefs::ViewTypes viewType READ viewType WRITE setViewType NOTIFY viewTypeChanged)
    Q_PROPERTY(bool monthViewCollapsed READ monthViewCollapsed WRITE setMonthViewCollapsed NOTIFY monthViewCollapsedChanged)
    Q_PROPERTY(double monthViewWidth READ monthViewWidth WRITE setMonthViewWidth NOTIFY monthViewWidthChanged)
    Q_PROPERTY(double sideViewWidth READ sideViewWidth WRITE setSideViewWidth NOTIFY sideViewWidthChanged)
    Q_PROPERTY(double sideViewCollapsed READ sideViewCollapsed WRITE setSideViewCollapsed NOTIFY sideViewCollapsedChanged)
    Q_PROPERTY(int sideViewPosition READ sideViewPosition WRITE setSideViewPosition NOTIFY sideViewPositionChanged)
    Q_PROPERTY(bool mainViewHorizontalFlickEnabled READ mainViewHorizontalFlickEnabled
                   WRITE setMainViewHorizontalFlickEnabled NOTIFY mainViewHorizontalFlickEnabledChanged)

public:
    // Sets the update time to the current time; the other fields start from the initializers
    // below. No signal is emitted for these first values.
    explicit KxWindowConfig(QObject *parent = nullptr);

    qsizetype internalId() const { return m_internalId; }
    QString url() const { return m_url; }
    QDateTime updateTime() const { return m_updateTime; }
    double left() const { return m_left; }
    double top() const { return m_top; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    int state() const { return m_state; }
    KxDefs::ViewTypes viewType() const { return m_viewType; }
    bool monthViewCollapsed() const { return m_monthViewCollapsed; }
    double monthViewWidth() const { return m_monthViewWidth; }
    double sideViewWidth() const { return m_sideViewWidth; }
    double sideViewCollapsed() const { return m_sideViewCollapsed; }
    int sideViewPosition() const { return m_sideViewPosition; }
    bool mainViewHorizontalFlickEnabled() const { return m_mainViewHorizontalFlickEnabled; }

    // The setters store first and emit afterwards, and do neither when the value equals the stored
    // one. Setting a property from a slot of its own signal therefore ends as soon as the value
    // settles.
    void setInternalId(qsizetype id);
    void setUrl(const QString &url);
    void setUpdateTime(const QDateTime &time);
    // The setters taking a double ignore differences in the last digits, so a getter may return a
    // number minutely different from the one just passed in.
    void setLeft(double left);
    void setTop(double top);
    void setWidth(double width);
    void setHeight(double height);
    void setState(int state);
    void setViewType(KxDefs::ViewTypes type);
    void setMonthViewCollapsed(bool collapsed);
    void setMonthViewWidth(double width);
    void setSideViewWidth(double width);
    // Takes a double, unlike the bool of the month view, and stores values between 0 and 1 as
    // given; only setExtra() narrows them to 0 or 1.
    void setSideViewCollapsed(double collapsed);
    void setSideViewPosition(int position);
    void setMainViewHorizontalFlickEnabled(bool enabled);

    // The pane layout as compact JSON with sorted keys; all seven keys always.
    QString extra() const;
    // Applies a pane layout written by extra(). Unreadable text changes
    // nothing; keys that are missing or do not convert keep their value.
    void setExtra(const QString &extra);

signals:
    void internalIdChanged();
    void urlChanged();
    void updateTimeChanged();
    void leftChanged();
    void topChanged();
    void widthChanged();
    void heightChanged();
    void stateChanged();
    void viewTypeChanged();
    void monthViewCollapsedChanged();
    void monthViewWidthChanged();
    void sideViewWidthChanged();
    void sideViewCollapsedChanged();
    void sideViewPositionChanged();
    void mainViewHorizontalFlickEnabledChanged();
    void menuActionAddedToWindowMenu(QAction *action);
    void menuActionRemovedFromWindowMenu(QAction *action);

private:
    // Stays -1 until an id is set; setting 0 is a change and emits the signal.
    qsizetype m_internalId = -1;
    QString m_url;
    // Has no initializer here because the constructor fills it; a constructor added later must do
    // so too, or the time starts out null.
    QDateTime m_updateTime;
    double m_left = 0;
    double m_top = 0;
    double m_width = 1280;
    double m_height = 768;
    int m_state = 0;
    KxDefs::ViewTypes m_viewType = KxDefs::View_Week;
    bool m_monthViewCollapsed = false;
    double m_monthViewWidth = 200;
    // A pane text without this key leaves the width as it is, so on a new object it remains 200.
    double m_sideViewWidth = 200;
    double m_sideViewCollapsed = 0;
    int m_sideViewPosition = 0;
    bool m_mainViewHorizontalFlickEnabled = true;
};
