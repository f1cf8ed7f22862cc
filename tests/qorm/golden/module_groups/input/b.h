/* Declares level without storage; the definition is in a.c. */
extern int level;
