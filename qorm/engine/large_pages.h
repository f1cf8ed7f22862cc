// Large memory pages for the symbol store. The scan looks names up in
// tables that soon outgrow the caches, at random places all through the
// run; on the system's small pages a good part of each lookup went to
// finding the page. So the heap is asked to grow in long steps, and each
// step is marked for large pages before the store fills it.
#pragma once

// Makes the heap grow in long steps from now on. Nothing changes in a
// process whose address space is limited, where a long step could fail
// when a short one would not, or where the system has no such pages.
void prepare_large_pages();

// Marks the heap grown since the last call for large pages: called between
// modules, so that the room a step added is marked before the next module
// touches most of it.
void advise_large_pages();
