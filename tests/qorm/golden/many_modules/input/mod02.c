/* module 2 */
#include <stdio.h>
// Source text for the golden test's qorm run, in which most of the work is a graph of static
// functions sharing one shape. Each takes a pair and a number, hands both on to a call, and adds
// the result and the pair's fields to a fixed start. The graph runs strictly from higher to lower
// numbers, so every path ends at a function that calls no other fn_02 function. use_2 starts six
// of these paths, some of which meet again in fn_02_00.
int Late;
int use_late_2(void) { return Late + 1; }
// Internal linkage keeps this apart from the other modules' state; the functions below only read
// it, so it stays 2.
static int state_2 = 2;
char *names_2[] = { "a)", "b(", "/*" };
// A default argument holding a bracket, in a prototype split over two lines: the list closes after
// int n, not inside the string.
int proto_2(char *s = ")",
    int n);
// The name is 54 characters long, so it goes past the forty-two it mentions by twelve.
int a_name_that_is_much_longer_than_forty_two_characters_2(int x);
static int fn_02_00(struct pair *p, int n)
{
    // 0x1F is 31 and 10L is 10, so sum starts at 41.
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    // Replaces the zero that c started with; the other value comes from outside this file through
    // the global scope.
    c = ::shared_total + state_2;
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_2(sum);
    return sum + (int)c;
}

static int fn_02_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_02_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_02_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_02_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // Passes through fn_02_03 to fn_02_00, and n - 0 hands n on unchanged at each level.
    sum += fn_02_03(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_02_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_2;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_02_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // The longest path in the module: fn_02_08, fn_02_04, fn_02_03, fn_02_00, four functions deep.
    sum += fn_02_04(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_02_05(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_02_05(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // fn_02_07 is one of the functions that print, so each call of this one also writes a line
    // with that callee's sum.
    sum += fn_02_07(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_2;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_02_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_02_13(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_02_07(p, n - 0) + (*p).left + p->right;
    // c is still 0 here, so the result is just sum.
    return sum + (int)c;
}

static int fn_02_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_02_06(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_2;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_02_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_02_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

int use_2(struct pair *p)
{
    // One call of use_2 runs fn_02_00 four times: directly here, then below fn_02_04, fn_02_08 and
    // fn_02_20, with n as 0, 4, 8 and 20.
    fn_02_00(p, 0);
    fn_02_04(p, 4);
    fn_02_08(p, 8);
    fn_02_12(p, 12);
    fn_02_16(p, 16);
    fn_02_20(p, 20);
    return 0;
}
