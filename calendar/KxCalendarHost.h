#pragma once

class QWidget;

// What a calendar controller needs of the main window that shows it. The
// main window implements it and hands itself to KxCalendarManager::setHost;
// without a host (tests, tools) the controller behaves as the only window
// and has no parent for its dialogs.
class KxCalendarHost
{
public:
    virtual ~KxCalendarHost() = default;

    // The open main windows, the one being set up included.
    virtual int mainWindowCount() const = 0;
    // A frameless widget centred on the main window, to parent file and
    // folder dialogs; the caller shows it and deletes it later.
    virtual QWidget *createDialogParent() = 0;
    // Runs the window's "Save As...": asks for a name and saves the schedule
    // under it. True once it is saved there.
    virtual bool saveScheduleAs() = 0;
};
