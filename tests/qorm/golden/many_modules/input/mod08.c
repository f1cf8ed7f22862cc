/* module 8 */
#include <stdio.h>
// Accumulates integer totals from a struct pair, with static functions calling earlier ones and
// adding their own share. Much of the module rests on fn_08_00, which folds in an external
// function's result along with ::shared_total and state_8, so changing it shifts the totals of
// many callers. Other chains rest on fn_08_03 or fn_08_05 and do not touch that shared state.
// use_8 runs six of the functions in a fixed order on the same pair, ignores their totals and
// returns 0.
Late late_value_8;
// Adds 8 each time c is recomputed, as nothing in the module changes it.
static int state_8 = 8;
char *names_8[] = { "a)", "b(", "/*" };
int proto_8(char *s = ")",
    int n);
int a_name_that_is_much_longer_than_forty_two_characters_8(int x);
// Adds the long-named function's result after printing and c last of all, so callers receive more
// terms than the printed line shows.
static int fn_08_00(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    // Replaces the initial 0 with a snapshot of the global counter plus 8. A later change to
    // shared_total does not alter the value about to be returned.
    c = ::shared_total + state_8;
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_8(sum);
    return sum + (int)c;
}

static int fn_08_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Sits between fn_08_15 and fn_08_04, so its share of 41 plus both fields is also part of
// fn_08_15's total.
static int fn_08_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_04(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_01(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_8;
    // Second formatted line of this chain: fn_08_00, reached through fn_08_01, has already printed
    // its own subtotal by now.
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_08_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_05(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_00(p, n - 0) + (*p).left + p->right;
    // fn_08_00 has added shared_total and state_8 once already. If shared_total stays at 2, each
    // function contributes 2 + 8 = 10, so 20 of the returned value comes from them.
    c = ::shared_total + state_8;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

// Three levels above fn_08_00, through fn_08_06 and fn_08_04. With left 3 and right 4 each level
// adds 48, so the result is fn_08_00's plus 144.
static int fn_08_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_06(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_03(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_04(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_08_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_8;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_08_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_20(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Follows fn_08_18 down to fn_08_03, a path on which c stays 0 at each level.
static int fn_08_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_08_18(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Four of the six calls end in fn_08_00, with n 0, 4, 12 and 20, so its subtotal line is printed
// four times per call. p goes on unchecked and must be valid.
int use_8(struct pair *p)
{
    fn_08_00(p, 0);
    fn_08_04(p, 4);
    fn_08_08(p, 8);
    fn_08_12(p, 12);
    fn_08_16(p, 16);
    fn_08_20(p, 20);
    return 0;
}
