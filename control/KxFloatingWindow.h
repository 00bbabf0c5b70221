#pragma once

#include <QAnyStringView>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>

class QKeyEvent;
class QMouseEvent;

namespace QuilvaneControl {

class KxWindowManipulator;

// A frameless, transparent tool window floating over an application window.
// It shows one content document inside the library's floating base document
// (frame, shadow, title, close and transparency buttons), moves and resizes
// through its own manipulator, hands its keys to QML as plain numbers and,
// by default, deletes itself after it has closed. QML reaches it through the
// root context property "window".
class KxFloatingWindow : public QQuickView
{
    Q_OBJECT
    Q_PROPERTY(bool rootContentActivated READ rootContentActivated WRITE setRootContentActivated
                   NOTIFY rootContentActivatedChanged)
    Q_PROPERTY(bool deleteOnClose READ deleteOnClose WRITE setDeleteOnClose NOTIFY deleteOnCloseChanged)
    Q_PROPERTY(QQuickItem *rootItem READ rootItem WRITE setRootItem NOTIFY rootItemChanged)
    Q_PROPERTY(bool semiTransparentEnabled READ semiTransparentEnabled WRITE setSemiTransparentEnabled
                   NOTIFY semiTransparentEnabledChanged)

public:
    explicit KxFloatingWindow(QWindow *parent = nullptr);
    KxFloatingWindow(QQmlEngine *engine, QWindow *parent);
    // The source of these two forms is replaced by the base document; the
    // content comes through setContent().
    KxFloatingWindow(const QUrl &source, QWindow *parent = nullptr);
    KxFloatingWindow(QAnyStringView uri, QAnyStringView typeName, QWindow *parent = nullptr);
    ~KxFloatingWindow() override;

    bool rootContentActivated() const;
    void setRootContentActivated(bool activated);
    bool deleteOnClose() const { return m_deleteOnClose; }
    void setDeleteOnClose(bool deleteOnClose);
    QQuickItem *rootItem() const { return m_rootItem; }
    void setRootItem(QQuickItem *item);
    bool semiTransparentEnabled() const { return m_semiTransparentEnabled; }
    void setSemiTransparentEnabled(bool enabled);

    KxWindowManipulator *manipulator() const { return m_manipulator; }
    // Creates the document at `url` as the content of the base document.
    void setContent(const QUrl &url);
    QObject *content() const { return m_content; }

signals:
    void rootContentActivatedChanged();
    void rootItemChanged();
    void deleteOnCloseChanged();
    void keyPressed(int key, int modifirs);
    void keyReleased(int key, int modifirs);
    void rightButtonClicked(QPoint pos);
    void semiTransparentEnabledChanged();
    void closeRequested();

public slots:
    void closeWithAnimation();
    void onKeyPressed(QKeyEvent *event);
    void onKeyReleased(QKeyEvent *event);
    void onMouseReleased(QMouseEvent *event, bool inResizeArea = false);

private:
    void initialize();

    KxWindowManipulator *m_manipulator = nullptr;
    QPointer<QQuickItem> m_rootItem;
    bool m_deleteOnClose = true;
    bool m_semiTransparentEnabled = false;
    QPointer<QObject> m_content;
};

} // namespace QuilvaneControl
