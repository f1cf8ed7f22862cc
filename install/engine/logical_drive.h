// The logical-drive switch of a one-floppy machine, where A: and B: are one
// physical drive: making the letter about to be used the drive's owner keeps
// DOS from stopping to ask for a disk swap.
#pragma once

// drive 1 = A, 2 = B. Nothing happens on a machine whose drive A has no
// second letter.
void select_logical_drive(int drive);
