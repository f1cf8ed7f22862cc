/* module 5 */
#include <stdio.h>
// Builds integer totals from a struct pair through layers of small static functions. Each starts
// from 41, adds both fields of the pair and the result of one callee, and returns the total, so a
// longer chain counts the same fields again at each level. A few also mix in ::shared_total and
// the file-local state_5 before returning. use_5 is the externally visible entry: it starts
// several chains with different n, drops their totals and returns 0.
Late late_value_5;
// Internal linkage keeps this private to the module. No function here writes it, so each read
// yields 5.
static int state_5 = 5;
char *names_5[] = { "a)", "b(", "/*" };
// The parenthesis in the default string does not close the parameter list, which runs on to n on
// the next line.
int proto_5(char *s = ")",
    int n);
int a_name_that_is_much_longer_than_forty_two_characters_5(int x);
// Base of the longest chains here. p is dereferenced without a check, so it must point to a valid
// pair.
static int fn_05_00(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    // The :: prefix picks the global shared_total. It is read before the long-named function runs,
    // so a change made by that call would not show in c.
    c = ::shared_total + state_5;
    // Prints the subtotal before the long-named function's result and c are added, so the printed
    // number can differ from the returned one.
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_5(sum);
    return sum + (int)c;
}

static int fn_05_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Two levels above fn_05_00. With left 1 and right 2 each level adds 41 + 1 + 2 = 44, so this
// returns fn_05_00's result plus 88.
static int fn_05_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_03(p, n - 0) + (*p).left + p->right;
    // fn_05_03 already carries the shared_total and state_5 that fn_05_00 added, so both count
    // twice in the value returned here.
    c = ::shared_total + state_5;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_05_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_12(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_10(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_5;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_05_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Goes through fn_05_17 and fn_05_01 to fn_05_00, adding 41 and the two fields three times on the
// way.
static int fn_05_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_17(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_09(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_08(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_5;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_05_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_05_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_05_12(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// fn_05_08 runs twice per call, directly with n 8 and again through fn_05_20 with n 20.
int use_5(struct pair *p)
{
    fn_05_00(p, 0);
    fn_05_04(p, 4);
    fn_05_08(p, 8);
    fn_05_12(p, 12);
    fn_05_16(p, 16);
    fn_05_20(p, 20);
    return 0;
}
