#pragma once

#include <QQuickView>

class KxLicenseTextModel;

// The licence-text window: every licence text the program ships, one below
// the other under its file name, each read when its entry first shows. An
// application-modal dialog that deletes itself, its model and the reads
// still under way once closed.
class KxLicenseView : public QQuickView
{
    Q_OBJECT

public:
    explicit KxLicenseView(QWindow *parent = nullptr);
    ~KxLicenseView() override;

    // What "Details..." does: a new view without a parent, shown. The
    // caller keeps no pointer; the view is gone after it closes.
    static KxLicenseView *showNew();

    KxLicenseTextModel *licenseModel() const { return m_model; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void init();

    KxLicenseTextModel *m_model = nullptr;
};
