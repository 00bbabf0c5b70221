// The time-entry clipboard ("application/yelk-timeinfo") as a paste meets
// it: the decoder over arbitrary bytes, then what it decoded prepared and
// pasted into a day of a real controller, and taken back.

#include <QCborStreamReader>

#include "KxCommand.h"
#include "KxFuzzController.h"
#include "KxTimeInfoManipurator.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    KxFuzz::controller();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QCborStreamReader reader(bytes);
        (void)KxCalendarManager::getValueFromCbor(reader);
    }
    const QVariant value = KxCalendarManager::decodeTimeInfoClipboard(bytes);
    if (!value.isValid())
        return 0;

    KxCalendarManager *manager = KxFuzz::controller();
    KxDateInfo *slot = manager->getDateInfo(KxFuzz::Today, KxDefs::DIT_Date);
    KxTimeInfoManipurator paste(slot->timeModel());
    bool overlapped = false;
    // The pressed minute and the kind of paste vary with the input.
    const double minutes = double(size % 1441);
    const bool asIs = size % 2 == 1;
    if (paste.setPastingValues(value, minutes, &overlapped, asIs))
        manager->pushUndoCommand(new KxCommand::PasteTimeInfo(paste));
    KxFuzz::undoEverything(manager);
    return 0;
}
