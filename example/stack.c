/* stack.c - the operand stack. */
#include <stdio.h>
#include "calc.h"

/* Keeps the operands in a fixed array; push and pop report a full or empty stack and return, so
   evaluation continues. */
double stack[STACK_SIZE];
int depth = 0;

void push(double value)
{
    if (depth >= STACK_SIZE) {
        report_error("stack full");
        return;
    }
    stack[depth] = value;
    depth++;
}

double pop(void)
{
    if (depth <= 0) {
        report_error("stack empty");
        return 0.0;
    }
    depth--;
    return stack[depth];
}

void report_error(const char *message)
{
    error_count++;
    fprintf(stderr, "calc: %s\n", message);
}
