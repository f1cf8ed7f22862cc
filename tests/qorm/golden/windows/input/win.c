/* Registers a window class whose messages go to WndProc, then hands control to run_loop, whose
   result WinMain returns. */
LRESULT WndProc(HWND hwnd, UINT msg);
LRESULT AboutProc(HWND hwnd, UINT msg);

int WinMain(HINSTANCE inst)
{
    WNDCLASS wc;
    wc.lpfnWndProc = WndProc;
    wc.hInstance = inst;
    RegisterClass(&wc);
    return run_loop();
}

LRESULT WndProc(HWND hwnd, UINT msg)
{
    if (msg == WM_PAINT)
        paint(hwnd);
    return 0;
}

void register_about(void)
{
    WNDCLASS about;
    about.lpfnWndProc = AboutProc;
}
