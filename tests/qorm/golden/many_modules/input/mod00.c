/* module 0 */
#include "types.h" /* opens nothing
int after_include_0;
#include <stdio.h>
int Late;
int use_late_0(void) { return Late + 1; }
static int state_0 = 0;
char *names_0[] = { "a)", "b(", "/*" };
int proto_0(char *s = ")",
    int n);
int a_name_that_is_much_longer_than_forty_two_characters_0(int x);
static int fn_00_00(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_0;
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_0(sum);
    return sum + (int)c;
}

static int fn_00_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_04(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_0;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_00_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_07(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_03(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_0;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_00_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_09(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_10(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_17(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_15(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_0;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_00_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_10(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_00_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_00_18(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

int use_0(struct pair *p)
{
    fn_00_00(p, 0);
    fn_00_04(p, 4);
    fn_00_08(p, 8);
    fn_00_12(p, 12);
    fn_00_16(p, 16);
    fn_00_20(p, 20);
    return 0;
}
