#pragma once
// Main schedules ("Schedule Groups of Income Tax"): the list with its details and alternate
// main schedule, and the entry screen.
#include "schedulebase.h"

class masmsch : public ScheduleListBase {
    Q_OBJECT
public:
    explicit masmsch(QWidget* parent = nullptr);
};

class masmschadd : public ScheduleEntryBase {
    Q_OBJECT
public:
    explicit masmschadd(QWidget* parent = nullptr);

protected:
    void collect(ValueBag& bag) const override;
};
