#pragma once

#include <QQuickView>
#include <QString>

// The about window: the product's logo, name and version, a short notice of
// the licences that apply, a button that opens the licence texts and the
// rights holder's line that opens the product's web page. An
// application-modal dialog that deletes itself once closed.
class KxAboutView : public QQuickView
{
    Q_OBJECT
    Q_PROPERTY(QString shortLicenseText READ shortLicense CONSTANT)
    Q_PROPERTY(QString versionText READ version CONSTANT)
    Q_PROPERTY(QString copyrightText READ copyright CONSTANT)

public:
    explicit KxAboutView(QWindow *parent = nullptr);
    ~KxAboutView() override;

    // What the About command does: a new view without a parent, shown. The
    // caller keeps no pointer; the view is gone after it closes.
    static KxAboutView *showNew();

    QString shortLicense() const;
    QString version() const;
    QString copyright() const;

    Q_INVOKABLE void openDetails();
    Q_INVOKABLE void openWeb();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void init();
};
