/* types.h: shared by several modules */
#pragma once /* a comment opened after a pragma
   is not a comment: the rest of the line is dropped */
typedef unsigned long counter_t;
struct pair { int left; int right; };
extern int shared_total;
int helper_of_all(int value,
                  const char *why);
#define SQUARE(x) ((x) * (x))
