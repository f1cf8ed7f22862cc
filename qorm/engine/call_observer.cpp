// The one watcher of the run, none unless a report form asks.
#include "qorm/engine/call_observer.h"

CallObserver call_observer = nullptr;
