// The run's report settings, at their defaults until the driver fills them.
#include "qorm/report/report_settings.h"

ReportSettings report_settings;
