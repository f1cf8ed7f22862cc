/* Input for the report: main calls Zeta, which returns global alpha. */
int alpha;

int Zeta(void)
{
    return alpha;
}

int main(void)
{
    return Zeta() + alpha(2);
}
