/* module 10 */
#include <stdio.h>
// Derives integer totals from a struct pair by passing it down chains of static functions and
// adding 41 and both fields on the way back up. One group of chains ends in fn_10_00, which brings
// in ::shared_total, state_10 and an external function; another runs through fn_10_11 to fn_10_05
// without them. fn_10_07 adds the shared values itself above a simpler callee. use_10 triggers six
// of these functions for one pair and keeps none of the totals.
Late late_value_10;
// Each module has its own numbered copy with internal linkage. This one holds 10 throughout, since
// the code here just reads it.
static int state_10 = 10;
char *names_10[] = { "a)", "b(", "/*" };
int proto_10(char *s = ")",
    int n);
// Declared ahead of fn_10_00 because C++ needs the declaration in sight before the call there.
int a_name_that_is_much_longer_than_forty_two_characters_10(int x);
static int fn_10_00(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    // Qualified with :: so that lookup goes straight to global scope. With shared_total at 4, c
    // becomes 4 + 10 = 14.
    c = ::shared_total + state_10;
    // The subtotal must be printed at this point to keep the output the same: the next statement
    // changes sum.
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_10(sum);
    return sum + (int)c;
}

static int fn_10_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Adds its share on top of fn_10_01, which has done the same on top of fn_10_00, so left and right
// are counted at all three levels.
static int fn_10_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_03(p, n - 0) + (*p).left + p->right;
    // The callee fn_10_03 leaves shared_total and state_10 out, so they enter this total once,
    // here.
    c = ::shared_total + state_10;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_10_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_03(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Gets fn_10_07's full return value, including the c that its printed line leaves out.
static int fn_10_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_07(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Common step for fn_10_15 and fn_10_16, so an edit here changes both, and fn_10_19 as well
// through fn_10_16.
static int fn_10_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_05(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_10;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_10_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_11(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_11(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_13(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Passes through fn_10_16 and fn_10_11 to fn_10_05. With left 5 and right 4 each of the three
// upper levels adds 50, so the result is fn_10_05's plus 150.
static int fn_10_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_16(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_10;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

// Reaches fn_10_00 by way of fn_10_06, and so prints that function's subtotal line as a side
// effect.
static int fn_10_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_10_06(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_10_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// fn_10_00 runs twice per call, first with n 0 and then with n 4 at the end of fn_10_04's chain.
// The return value is a constant 0 and says nothing about the totals.
int use_10(struct pair *p)
{
    fn_10_00(p, 0);
    fn_10_04(p, 4);
    fn_10_08(p, 8);
    fn_10_12(p, 12);
    fn_10_16(p, 16);
    fn_10_20(p, 20);
    return 0;
}
