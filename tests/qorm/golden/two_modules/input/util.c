/*
 * Makes add return a + b + 1 through a static helper separate from main.c's.
 */
#include "defs.h"

static int helper(k)
int k;
{
    return k + 1;
}

int add(a, b)
int a, b;
{
    return helper(a) + b;
}
