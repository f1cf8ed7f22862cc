/*
 * Declares fact and passes on inner.h, so includers also get inner_value.
 */
#include "inner.h"
#include "nowhere.h"
int fact(int n);
