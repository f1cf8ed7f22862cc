/*
 * Sums add(i, 2 * i) for i from 0 to 9; with util.c's add it prints 145.
 */
#include "defs.h"

int total = 0;

static int helper(int n)
{
    return TWICE(n);
}

int main(void)
{
    int i;
    for (i = 0; i < LIMIT; i++)
        total += add(i, helper(i));
    printf("%d\n", total);
    return 0;
}
