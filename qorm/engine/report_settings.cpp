// The run's report settings, at their defaults until the setup fills them.
#include "qorm/engine/report_settings.h"

ReportSettings report_settings;
