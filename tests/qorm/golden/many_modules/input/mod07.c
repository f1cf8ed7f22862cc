/* module 7 */
#include <stdio.h>
// Computes integer totals over a struct pair by stacking static functions on one another. Each
// level contributes 41 plus the pair's two fields to what its callee returned, and passes n down
// unchanged. The chains end either in fn_07_00, which also brings in ::shared_total, state_7 and
// an external function, or in simpler functions such as fn_07_02 and fn_07_06. use_7 launches a
// selection of chains on one pair and discards what they return.
Late late_value_7;
// Read when c is set and never assigned in this module, so it stays 7. Being static, it cannot
// clash with a same-named variable elsewhere.
static int state_7 = 7;
char *names_7[] = { "a)", "b(", "/*" };
int proto_7(char *s = ")",
    int n);
// Takes the running subtotal from fn_07_00, which adds the returned value on top of that subtotal
// instead of replacing it.
int a_name_that_is_much_longer_than_forty_two_characters_7(int x);
static int fn_07_00(struct pair *p, int n)
{
    // 0x1F is 31, so the sum starts at 31 + 10 = 41. The L suffix makes the addition long before
    // it is converted back to int.
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_7;
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_7(sum);
    // c is cast to int before the addition, so a counter value outside the int range would not
    // survive intact.
    return sum + (int)c;
}

static int fn_07_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // Because fn_07_00 returns its own c within the total, shared_total and state_7 reach this
    // result although c here stays 0.
    sum += fn_07_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_03(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Shared by fn_07_18 and fn_07_23, so a change to its total or its printed line shows up in both.
static int fn_07_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_02(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_7;
    // Leaves c out of the printed number: with shared_total at 3, c is 3 + 7 = 10 and the caller
    // receives 10 more than was printed.
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_07_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_06(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Deepest chain in this module: fn_07_05, fn_07_03, then fn_07_00. With left 2 and right 5 each of
// the three upper levels adds 48, giving fn_07_00's result plus 144.
static int fn_07_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_05(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_7;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_07_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// Reaches fn_07_02 by way of fn_07_13, so neither shared_total nor state_7 takes part in this
// total.
static int fn_07_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_13(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_07(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_7;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_07_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_05(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_07_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_07_07(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

// fn_07_00 runs three times per call: directly with n 0, through fn_07_04 with n 4, and at the
// bottom of fn_07_12's chain with n 12.
int use_7(struct pair *p)
{
    fn_07_00(p, 0);
    fn_07_04(p, 4);
    fn_07_08(p, 8);
    fn_07_12(p, 12);
    fn_07_16(p, 16);
    fn_07_20(p, 20);
    return 0;
}
