/* Defines level, which starts at zero; bump increments it and returns the new value. */
int level;
#include "b.h"
int bump(void)
{
    level++;
    return level;
}
