// The one watcher of the run, none unless a report form asks.
#include "qorm/engine/block_observer.h"

BlockObserver block_observer = nullptr;
