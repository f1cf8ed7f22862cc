/* module 3 */
#include "types.h" /* opens nothing
int after_include_3;
#include <stdio.h>
int Late;
int use_late_3(void) { return Late + 1; }
static int state_3 = 3;
char *names_3[] = { "a)", "b(", "/*" };
int proto_3(char *s = ")",
    int n);
int a_name_that_is_much_longer_than_forty_two_characters_3(int x);
static int fn_03_00(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_3;
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_3(sum);
    return sum + (int)c;
}

static int fn_03_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_03(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_3;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_03_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_09(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_09(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_3;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_03_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_07(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_07(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_09(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_03_15(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_3;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_03_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_03_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

int use_3(struct pair *p)
{
    fn_03_00(p, 0);
    fn_03_04(p, 4);
    fn_03_08(p, 8);
    fn_03_12(p, 12);
    fn_03_16(p, 16);
    fn_03_20(p, 20);
    return 0;
}
