/* module 11 */
#include <stdio.h>
Late late_value_11;
// Four functions below add this to shared_total to form c. Nothing here writes it, so it adds 11
// each time.
static int state_11 = 11;
char *names_11[] = { "a)", "b(", "/*" };
int proto_11(char *s = ")",
    int n);
int a_name_that_is_much_longer_than_forty_two_characters_11(int x);
// Sets the pattern of the fn_11 functions: sum starts at 31 + 10 = 41, takes in a call's result
// and both members of p, and is returned with c added. A call to another fn_11 function goes to a
// lower number, so definitions precede their uses and the chains cannot recurse. p is dereferenced
// unchecked and must point to a pair.
static int fn_11_00(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    // With shared_total at 5, c becomes 16. It is read before the long-named function runs, so a
    // change made there is not counted.
    c = ::shared_total + state_11;
    // Shows sum before the long-named function's result and c go in, so it need not equal the
    // return value.
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_11(sum);
    return sum + (int)c;
}

static int fn_11_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // c stays 0, so for a pair of 1 and 2 the result is fn_11_00's plus 41 + 3 = 44.
    sum += fn_11_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_11_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // Two levels stand above fn_11_00 on this path, each adding 44 for a pair of 1 and 2, so 88 in
    // all.
    sum += fn_11_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_11_03(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_11_00(p, n - 0) + (*p).left + p->right;
    // Must follow the call: c then includes whatever the chain below did to shared_total.
    c = ::shared_total + state_11;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_11_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_11_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_11_07(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // The path runs through fn_11_09 and fn_11_07 to fn_11_00, so fn_11_00 prints its sum line
    // before fn_11_07 prints its own.
    sum += fn_11_09(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // Goes down through 06, 03 and 02, none of which reads shared_total.
    sum += fn_11_06(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_11_08(p, n - 0) + (*p).left + p->right;
    // The path through 08 and 01 ends in fn_11_00, whose own c is already inside sum, so
    // shared_total + 11 enters the result here once more.
    c = ::shared_total + state_11;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_11_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_11_07(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_11_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_11_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_11;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_11_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_11_08(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_11_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

int main(void)
{
    // One pair serves all twelve calls in order, so what one of them writes to it is seen by the
    // next.
    struct pair p = { 1, 2 };
    shared_total += use_0(&p);
    shared_total += use_1(&p);
    shared_total += use_2(&p);
    shared_total += use_3(&p);
    shared_total += use_4(&p);
    shared_total += use_5(&p);
    shared_total += use_6(&p);
    shared_total += use_7(&p);
    shared_total += use_8(&p);
    shared_total += use_9(&p);
    shared_total += use_10(&p);
    shared_total += use_11(&p);
    return 0;
}
// Enters at every fourth function, passing its number as n. fn_11_08 leads through fn_11_01 to
// fn_11_00, which therefore runs twice.
int use_11(struct pair *p)
{
    fn_11_00(p, 0);
    fn_11_04(p, 4);
    fn_11_08(p, 8);
    fn_11_12(p, 12);
    fn_11_16(p, 16);
    fn_11_20(p, 20);
    // The results above are dropped and main adds this 0 to shared_total, so those calls matter
    // only for their side effects.
    return 0;
}
