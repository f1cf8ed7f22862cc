/*
 * Shows direct recursion in fact, where fact(5) is 120, and mutual recursion of ping and pong,
 * which ends when pong gets 0.
 */
#include "prog.h"

int fact(int n)
{
    if (n < 2)
        return 1;
    return n * fact(n - 1);
}

int ping(int n);

int pong(int n)
{
    return n ? ping(n - 1) : 0;
}

int ping(int n)
{
    return pong(n) + log_it(n);
}

int main(void)
{
    return fact(5) + ping(3) + later();
}

void later(void);
