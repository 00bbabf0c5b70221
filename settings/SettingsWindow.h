#pragma once

#include "KxQuickView.h"

class KxConfigManager;

namespace YelkScheduler {

// The application-modal settings window: a category list and a stack of
// pages (the document KxConfig of the module WoptCommon). Its engine gets
// the settings store as "appConfig" and the window's own helper object as
// "configManager"; the holiday pages add their models to the same engine.
class SettingsWindow : public QuilvaneControl::KxQuickView
{
    Q_OBJECT

public:
    // Builds the window, loads its document and shows it.
    explicit SettingsWindow(QWindow *parent = nullptr);

    bool deleteOnClosed() const { return m_deleteOnClosed; }
    void setDeleteOnClosed(bool deleteOnClosed) { m_deleteOnClosed = deleteOnClosed; }
    KxConfigManager *configManager() const { return m_configManager; }

private:
    void onClosed();

    KxConfigManager *m_configManager = nullptr;
    bool m_deleteOnClosed = false;
};

} // namespace YelkScheduler
