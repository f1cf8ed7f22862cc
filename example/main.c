/* main.c - a reverse Polish calculator that reads one expression a line. */
#include <stdio.h>
#include <string.h>
#include "calc.h"

/* Evaluates standard input line by line, printing results while no error has been counted; the
   count covers the whole input and decides the exit status. */
int error_count = 0;
static char line[256];

static void strip_newline(char *text)
{
    char *end = strchr(text, '\n');
    /* The last line may end without a newline. */
    if (end)
        *end = '\0';
}

int main(int argc, char *argv[])
{
    int lines = 0;
    double result;

    while (fgets(line, sizeof line, stdin) != NULL) {
        strip_newline(line);
        lines = lines + 1;
        result = evaluate(line);
        if (error_count == 0)
            printf("%g\n", result);
    }
    if (argc > 1 && strcmp(argv[1], "-v") == 0)
        printf("%d lines\n", lines);
    return error_count != 0;
}
