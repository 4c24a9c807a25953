#include "core/base/month_date.h"

#include <cstdio>

namespace domora {

std::string formatDate(MonthDate date, DateForm form) {
    if (!date.isGiven())
        return {};
    char buf[32];
    const int year = date.year();
    switch (form) {
    case DateForm::DayMonthYear4:
        std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", date.day(), date.month(), year);
        break;
    case DateForm::MonthYear4:
        std::snprintf(buf, sizeof buf, "%02d/%04d", date.month(), year);
        break;
    case DateForm::DayMonthYear2:
        std::snprintf(buf, sizeof buf, "%02d.%02d.%02d", date.day(), date.month(), year % 100);
        break;
    case DateForm::MonthYear2:
        std::snprintf(buf, sizeof buf, "%02d/%02d", date.month(), year % 100);
        break;
    }
    return buf;
}

} // namespace domora
