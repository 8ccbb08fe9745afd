#pragma once
// The demo company-year of a new installation, made ready to post at once: the usual
// schedules, GST from 01/07/2017, GST tax categories of 5, 12 and 18 % with their accounts, a
// cash and a bank account, an agent DIRECT, a transport SELF, one book of each kind the menus
// open, two parties and a quality. Runs on the company connection (ctx().compcn) in one
// transaction, only for the company the first run itself made; a company-year made by the
// company screens gets none of it.
#include <QString>

bool seedDemoCompany(QString* why);
