/* calc.h - shared declarations of the little calculator. */
#ifndef CALC_H
#define CALC_H

/* The calculator's files share one operand stack and one error count; with depth values held, the
   top is stack[depth - 1]. */
#define STACK_SIZE 64

typedef struct token {
    int kind;
    double value;
} Token;

extern int error_count;
extern double stack[STACK_SIZE];
extern int depth;

void push(double value);
double pop(void);
int next_token(const char **cursor, Token *out);
double evaluate(const char *text);
void report_error(const char *message);

#endif
