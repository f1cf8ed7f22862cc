// Logical drive selection through the DOS drive map calls.
#include "install/engine/logical_drive.h"

#include "host/dos_machine.h"

void select_logical_drive(int drive) {
    if (dos_get_logical_drive_map(1) == 0) return;
    dos_set_logical_drive_map(drive);
}
