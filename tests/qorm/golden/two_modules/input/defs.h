/* Gives both modules the loop bound, the doubling macro, total and add. */
#define LIMIT 10
#define TWICE(x) ((x) * 2)
extern int total;
int add(int a, int b);
