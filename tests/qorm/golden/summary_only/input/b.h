/* Declares level only; its storage must come from a source file. */
extern int level;
