// The date clipboard ("application/yelk-dateinfo") as a paste meets it:
// arbitrary bytes pasted over one to three selected days of the date slots
// and over the day-of-week slots of a real controller, then taken back.

#include <QCborStreamReader>

#include "KxDateInfoContainer.h"
#include "KxFuzzController.h"
#include "KxUtils.h"

namespace {

void pasteInto(KxCalendarManager *manager, KxDefs::DateInfoTypes kind, const QDate &first, int days,
               const QByteArray &bytes)
{
    KxDateInfoContainer *container = manager->getDateInfoContainer(kind);
    container->clearSelections();
    container->selectRange(first, first.addDays(days - 1));
    (void)container->pasteDateInfos(bytes, true);
    KxFuzz::undoEverything(manager);
}

} // namespace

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
        (void)KxUtils::getValueFromCbor(reader);
    }
    KxCalendarManager *manager = KxFuzz::controller();
    const int days = 1 + int(size % 3);
    pasteInto(manager, KxDefs::DIT_Date, KxFuzz::Today, days, bytes);
    // Monday 2006-07-10 is the first day-of-week slot.
    pasteInto(manager, KxDefs::DIT_DayOfWeek, QDate(2006, 7, 10), days, bytes);
    return 0;
}
