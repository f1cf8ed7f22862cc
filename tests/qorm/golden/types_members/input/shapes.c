/* area returns x * y * scale and leaves the unscaled product in origin.x. */
typedef unsigned int UINT;
struct point { int x; int y; };
struct point origin;

UINT area(struct point *p, UINT scale)
{
    UINT sum;
    sum = p->x * p->y;
    origin.x = sum;
    return sum * scale;
}
