/* Stores the result of start in shared and exits with what finish returns for it. */
extern int shared;

int main(void)
{
    shared = start();
    return finish(shared);
}

int finish(int v);
