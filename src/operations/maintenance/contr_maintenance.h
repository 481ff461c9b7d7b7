#pragma once

// The maintenance controller: the small operations of the master-data and
// utilities windows. Each group has its own header; this one gathers them.

#include "operations/maintenance/contr_maintenance_audit.h"
#include "operations/maintenance/contr_maintenance_backup.h"
#include "operations/maintenance/contr_maintenance_bizlines.h"
#include "operations/maintenance/contr_maintenance_checks.h"
#include "operations/maintenance/contr_maintenance_lookups.h"
#include "operations/maintenance/contr_maintenance_people.h"
#include "operations/maintenance/contr_maintenance_sql.h"
#include "operations/maintenance/contr_maintenance_templates.h"
