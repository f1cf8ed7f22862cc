/* module 1 */
#include <stdio.h>
// Source text for the golden test's qorm run: small static functions that call one another, with
// brackets and comment marks placed inside strings. Each fn_01 function starts from a fixed sum,
// adds a call's result and two fields of the pair, and returns the total as an int. Calls among
// them go only to functions defined higher up, so they need no forward declarations and cannot
// recurse. use_1 enters at every fourth function, and every seventh one, from fn_01_00 on, also
// brings in ::shared_total and state_1.
int Late;
// Late is a plain int here and starts at zero, so this returns 1 until something assigns it;
// mod04.c makes the same name a typedef.
int use_late_1(void) { return Late + 1; }
static int state_1 = 1;
char *names_1[] = { "a)", "b(", "/*" };
// The quoted ) does not end the parameter list; the real one follows int n on the next line.
int proto_1(char *s = ")",
    int n);
int a_name_that_is_much_longer_than_forty_two_characters_1(int x);
static int fn_01_00(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_1;
    // The printed sum does not yet hold the value of the long-named call, which is added only
    // after the comment closes.
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_1(sum);
    return sum + (int)c;
}

static int fn_01_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_01_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_01_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // fn_01_01 ends this chain, and fn_01_19 adds one more level by calling fn_01_05.
    sum += fn_01_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_01_04(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_1;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_01_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_01_08(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // With left 1 and right 2, if fn_01_01 returns r, this makes sum 41 + r + 3, so 44 + r.
    sum += fn_01_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_01_08(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // Three levels run from here: fn_01_14, fn_01_02, fn_01_01, each adding its own 41 and the
    // pair's fields.
    sum += fn_01_02(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_1;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_01_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_01_06(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_01_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_01_05(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_01_06(p, n - 0) + (*p).left + p->right;
    // state_1 is 1 and is not written in this file, so c becomes ::shared_total plus 1.
    c = ::shared_total + state_1;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_01_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_01_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

int use_1(struct pair *p)
{
    // The results are dropped, so use_1 returns 0 whatever the calls give; p must point to a real
    // pair, since each callee reads its fields.
    fn_01_00(p, 0);
    fn_01_04(p, 4);
    fn_01_08(p, 8);
    fn_01_12(p, 12);
    fn_01_16(p, 16);
    fn_01_20(p, 20);
    return 0;
}
