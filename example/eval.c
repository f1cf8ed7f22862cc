/* eval.c - cuts an expression into tokens and evaluates it. */
#include <ctype.h>
#include <stdlib.h>
#include "calc.h"

/* Evaluates postfix text token by token: numbers are pushed, an operator pops two operands and
   pushes its result, and the value on top at the end is returned. */
enum { NUMBER, OPERATOR, END };

int next_token(const char **cursor, Token *out)
{
    const char *p = *cursor;
    char *end;

    while (isspace((unsigned char)*p))
        p++;
    if (*p == '\0') {
        out->kind = END;
        return 0;
    }
    if (isdigit((unsigned char)*p) || *p == '.') {
        /* strtod sets end just past the number, where the next call resumes. */
        out->value = strtod(p, &end);
        out->kind = NUMBER;
        *cursor = end;
        return 1;
    }
    out->kind = OPERATOR;
    out->value = *p;
    *cursor = p + 1;
    return 1;
}

static double apply(int op, double left, double right)
{
    switch (op) {
    case '+': return left + right;
    case '-': return left - right;
    case '*': return left * right;
    case '/':
        if (right == 0.0) {
            report_error("division by zero");
            return 0.0;
        }
        return left / right;
    }
    report_error("unknown operator");
    return 0.0;
}

double evaluate(const char *text)
{
    Token token;
    double right;

    /* Drops whatever an earlier expression left on the stack. */
    depth = 0;
    while (next_token(&text, &token)) {
        if (token.kind == NUMBER) {
            push(token.value);
        } else {
            /* The right operand was pushed last and comes off first: 7 2 - pops 2, then 7, and
               pushes 5. */
            right = pop();
            push(apply((int)token.value, pop(), right));
        }
    }
    return pop();
}
