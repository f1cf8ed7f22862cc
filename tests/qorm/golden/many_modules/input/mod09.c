/* module 9 */
#include "types.h" /* opens nothing
int after_include_9;
#include <stdio.h>
Late late_value_9;
static int state_9 = 9;
char *names_9[] = { "a)", "b(", "/*" };
int proto_9(char *s = ")",
    int n);
int a_name_that_is_much_longer_than_forty_two_characters_9(int x);
static int fn_09_00(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_9;
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_9(sum);
    return sum + (int)c;
}

static int fn_09_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_00(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_9;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_09_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_08(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_9;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_09_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_10(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_03(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_17(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_13(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_03(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_9;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_09_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_08(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_09_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_09_05(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

int use_9(struct pair *p)
{
    fn_09_00(p, 0);
    fn_09_04(p, 4);
    fn_09_08(p, 8);
    fn_09_12(p, 12);
    fn_09_16(p, 16);
    fn_09_20(p, 20);
    return 0;
}
