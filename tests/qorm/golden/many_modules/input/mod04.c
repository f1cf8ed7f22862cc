/* module 4 */
#include <stdio.h>
// Source text for the golden test's qorm run, in which Late names a struct type, while the modules
// before it use the same name for an int variable. The rest is a set of static functions that add
// a call's result and a pair's fields to a fixed start, each calling only functions defined above
// it. use_4 enters the set at six points and ignores what comes back. State is limited to state_4,
// which is only read, and ::shared_total from outside.
typedef struct late_tag { int a; } Late;
// Being at file scope without an initialiser, this starts with a equal to 0.
Late late_value_4;
static int state_4 = 4;
char *names_4[] = { "a)", "b(", "/*" };
int proto_4(char *s = ")",
    int n);
int a_name_that_is_much_longer_than_forty_two_characters_4(int x);
static int fn_04_00(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_4;
    // The trailing comment runs on to the next line, so the addition after it is live code and
    // must stay below the closing mark.
    printf("%d )\n", sum); /* a comment
       over two lines */
    sum += a_name_that_is_much_longer_than_forty_two_characters_4(sum);
    return sum + (int)c;
}

static int fn_04_01(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_02(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_03(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // (*p).left and p->right are two spellings of the same kind of member access; both need p to
    // be non-null.
    sum += fn_04_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_04(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_03(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_05(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_04(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_06(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_01(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_07(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_02(p, n - 0) + (*p).left + p->right;
    // Only the functions with this assignment return more than sum: here c is ::shared_total plus
    // 4, cast back to int on return.
    c = ::shared_total + state_4;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_04_08(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_02(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_09(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // Starts the deepest path in the module: fn_04_09, fn_04_05, fn_04_04, fn_04_03, fn_04_01.
    sum += fn_04_05(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_10(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_11(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_12(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // Shares fn_04_10 with fn_04_20, so that function runs twice for each call of use_4, with n as
    // 12 and then 20.
    sum += fn_04_10(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_13(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_14(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_4;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_04_15(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_14(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_16(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_17(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_00(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_18(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_12(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_19(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_08(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_20(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_10(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_21(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += fn_04_06(p, n - 0) + (*p).left + p->right;
    c = ::shared_total + state_4;
    printf("%d )\n", sum); /* a comment
       over two lines */
    return sum + (int)c;
}

static int fn_04_22(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    sum += printf(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

static int fn_04_23(struct pair *p, int n)
{
    int i, sum = 0x1F + 10L;  // tail
    counter_t c = 0;
    // fn_04_21 prints its own sum before returning, and its result, already including c, goes into
    // the sum here.
    sum += fn_04_21(p, n - 0) + (*p).left + p->right;
    return sum + (int)c;
}

int use_4(struct pair *p)
{
    // The second argument repeats the number in the function's name, and since n is passed on
    // unchanged it shows which entry a nested call came from.
    fn_04_00(p, 0);
    fn_04_04(p, 4);
    fn_04_08(p, 8);
    fn_04_12(p, 12);
    fn_04_16(p, 16);
    fn_04_20(p, 20);
    return 0;
}
