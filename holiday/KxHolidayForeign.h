#pragma once

#include <QObject>
#include <QtQml/qqml.h>

#include "KxHolidayCountryListModel.h"
#include "KxHolidayLanguageListModel.h"
#include "KxHolidayListModel.h"
#include "KxHolidayLocaleListModel.h"

// The holiday store's models as the pages meet them (context properties and
// results of the facade), made known to the QML tools without registering
// any of them as a creatable type.
struct KxHolidayCountryListModelForeign
{
    Q_GADGET
    QML_FOREIGN(KxHoliday::CountryListModel)
    QML_ANONYMOUS
};

struct KxHolidayLanguageListModelForeign
{
    Q_GADGET
    QML_FOREIGN(KxHoliday::LanguageListModel)
    QML_ANONYMOUS
};

struct KxHolidayListModelForeign
{
    Q_GADGET
    QML_FOREIGN(KxHoliday::HolidayListModel)
    QML_ANONYMOUS
};

struct KxHolidayLocaleListModelForeign
{
    Q_GADGET
    QML_FOREIGN(KxHoliday::LocaleListModel)
    QML_ANONYMOUS
};
