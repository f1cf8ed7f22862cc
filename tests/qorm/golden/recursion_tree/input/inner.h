/* Gives a source file that includes this header a file-scope inner_value, initially zero. */
int inner_value;
